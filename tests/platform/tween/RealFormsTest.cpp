/*
 * Runs the ready-made tween forms on the real UI and material types and checks that they move
 * their own property and leave neighbouring values alone. The fixture makes linear the default
 * ease, so after half the duration a value is halfway, which is what the expected numbers rely on.
 */
#include "TweenTestSupport.h"

#include <memory>

#include "platform/render/Material.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Platform::Color;
using Platform::Ease;
using Platform::Tween;
using Platform::Vector2;
using Platform::Vector3;
namespace PropertyTweens = Platform::PropertyTweens;
namespace TransformTweens = Platform::TransformTweens;

// The ready-made forms on the engine's own UI and render types.
class RealFormsTest : public TweenTests::TweenFixture {
protected:
    RealFormsTest() { Tweens().SetDefaultEase(Ease::Linear); }
};

TEST_F(RealFormsTest, UiAndMaterialFormsDriveTheRealTypes) {
    auto& element = CreateObject("Element");
    auto& rect = element.UseTransform<Platform::RectTransform>();
    auto& image = element.AddComponent<Platform::Image>();
    auto& group = element.AddComponent<Platform::CanvasGroup>();
    auto material = std::make_shared<Platform::Material>();
    image.SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    rect.SetAnchoredPosition({0, 40});

    PropertyTweens::AnchorPosX(rect, 100.0f, 1.0f);
    // From replaces the start value, so x runs from 100 to 300 and is at 200 after half a second.
    PropertyTweens::SizeDelta(rect, {300, 200}, 1.0f).From(Vector2(100, 0));
    PropertyTweens::FillAmount(image, 0.0f, 1.0f);
    PropertyTweens::Fade(image, 0.0f, 1.0f);
    PropertyTweens::Fade(group, 0.0f, 1.0f);
    // The material is a shared object and not a component, so the tween system is passed in
    // explicitly.
    PropertyTweens::Fade(Tweens(), material, 0.0f, 1.0f);
    Step(5, 0.1f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 40.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 1e-3f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(image.GetColor().r, 0.5f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(material->GetColor().a, 0.5f, 1e-5f);
    StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(rect.SizeDelta(), Vector2(300, 200));
    EXPECT_EQ(material->GetColor(), Color::White().WithAlpha(0.0f));
}

TEST_F(RealFormsTest, KillingTheTweensOfARectTransformStopsItsSlideAndItsScaleLoop) {
    auto& rect = CreateObject("Element").UseTransform<Platform::RectTransform>();
    Tween slide = PropertyTweens::AnchorPosX(rect, 500.0f, 1.0f);
    Tween idle = TransformTweens::Scale(rect, 1.5f, 0.5f).SetLoops(-1, Platform::LoopType::Yoyo);
    Step(2, 0.1f);
    EXPECT_EQ(Tweens().Kill(&rect), 2);
    EXPECT_FALSE(slide.IsActive());
    EXPECT_FALSE(idle.IsActive());
    const Vector3 scale = rect.LocalScale();
    // Five more steps would carry a live loop to 0.2 s into its way back, at 0.6 of the way
    // instead of the 0.4 where it was killed.
    Step(5, 0.1f);
    EXPECT_EQ(rect.LocalScale(), scale);
}

} // namespace
