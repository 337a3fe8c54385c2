#pragma once

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "library/screens/ShowHideEases.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// Slides the element in from one side of the screen and out to a side, along its anchored x.
class HorizontalScreenElementAnimator : public Abstract::AbstractBasicTweenScreenElementAnimator {
public:
    static constexpr const char* Title = "Horizontal Move";

    enum class Directions { Left = 0, Right = 1 };

    Directions ShowFrom() const { return showFrom_; }
    Directions HideTo() const { return hideTo_; }
    void SetDirections(Directions showFrom, Directions hideTo);
    const ShowHideEases& Eases() const { return eases_; }
    void SetEases(const ShowHideEases& eases) { eases_ = eases; }
    const Platform::Vector3& DefaultPosition() const { return defaultPosition_; }

    // The anchored position just off the screen on that side, for the element's current size:
    // left: (-width, y); right: (screen width in pixels + width, y).
    Platform::Vector2 PositionOf(Directions direction);

    void ReadFields(Platform::FieldReader& fields);

protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

private:
    Directions showFrom_ = Directions::Left;
    ShowHideEases eases_{Platform::Ease::OutBack, Platform::Ease::InBack};
    Directions hideTo_ = Directions::Right;
    Platform::Vector3 defaultPosition_{0.0f};
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
