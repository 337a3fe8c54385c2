#pragma once

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "library/screens/ShowHideEases.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class Canvas;
class CanvasScaler;
} // namespace Platform

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// Slides the element in from above or below and out, along its anchored y; measured against the
// reference resolution of the scaler of the nearest canvas above it (initialisation fails without
// one).
class VerticalScreenElementAnimator : public Abstract::AbstractBasicTweenScreenElementAnimator {
public:
    static constexpr const char* Title = "Vertical Move";

    enum class Directions { Up = 0, Down = 1 };

    Directions ShowFrom() const { return showFrom_; }
    Directions HideTo() const { return hideTo_; }
    void SetDirections(Directions showFrom, Directions hideTo);
    const ShowHideEases& Eases() const { return eases_; }
    void SetEases(const ShowHideEases& eases) { eases_ = eases; }
    const Platform::Vector3& DefaultPosition() const { return defaultPosition_; }
    // The canvas scaler's reference resolution (width, height).
    Platform::Vector2 ScreenSize() const;

    // Up: (x, height); down: (x, -reference height - height), for the element's current size.
    Platform::Vector2 PositionOf(Directions direction);

    void ReadFields(Platform::FieldReader& fields);

protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

private:
    Directions showFrom_ = Directions::Up;
    ShowHideEases eases_{Platform::Ease::OutBack, Platform::Ease::InBack};
    Directions hideTo_ = Directions::Down;
    Platform::Vector3 defaultPosition_{0.0f};
    Platform::Ref<Platform::Canvas> canvas_;
    Platform::Ref<Platform::CanvasScaler> canvasScaler_;
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
