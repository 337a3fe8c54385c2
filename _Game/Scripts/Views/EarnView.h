#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
class Animator;
class Camera;
class Text;
} // namespace Platform

namespace Tossmark {

class CharacterView;
class Settings;

// The short floating text over a player that announces each result: the amount earned ("+{0}",
// in playerEarnMoneyColor) or "Next Step" (in playerEarnNextStepColor), played by its animator's
// "play" trigger (the text's appear-and-fade animation). A player standing near the screen's edge
// would have its text cut off there, so while it shows the text is moved, each late frame after
// the animator and the camera: in front of its figure (it floats over the chest, below the money
// label, clear of the table's values), just far enough to lie whole inside the main camera's
// picture, and, where it would cover a money label or the earn text of a player beside it (one
// earlier in the scene), down below them.
//
// Scene data: references "text" (the Text) and "animator" (left out: the Animator on this object).
// Injected: Settings. Either missing throws std::runtime_error naming the object when it is created.
class EarnView final : public Platform::Component, public Platform::Injectable {
public:
    static constexpr const char* NextStepText = "Next Step";

    // Announces an earned amount: "+" and the amount in plain decimal digits.
    void Show(int value);
    // Announces a next-step result.
    void ShowNextStep();

    Platform::Text& GetText() const;

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Play();
    void PlaceOnScreen();
    void BringInFrontOfFigure(const Platform::Camera& camera);
    void StayClearOfOtherLabels(const Platform::Camera& camera, Platform::Rect box);
    void FindOtherLabels();
    // Moves the text down past every one of `obstacles` that its screen `box` covers.
    void MoveBelow(const Platform::Camera& camera, const std::vector<Platform::Rect>& obstacles, Platform::Rect box);

    std::shared_ptr<Settings> settings_;
    Platform::Ref<Platform::Text> text_;
    Platform::Ref<Platform::Animator> animator_;
    // Where the animator last put the text, and where this view then moved it.
    Platform::Vector3 animatedAt_{0.0f};
    Platform::Vector3 placedAt_{0.0f};
    // The figures whose money labels this text keeps clear of, and the earn texts placed before it
    // in a frame; found as the text starts to play.
    std::vector<Platform::Ref<CharacterView>> figures_;
    std::vector<Platform::Ref<EarnView>> earlierViews_;
    std::vector<Platform::Rect> obstacles_;
};

} // namespace Tossmark
