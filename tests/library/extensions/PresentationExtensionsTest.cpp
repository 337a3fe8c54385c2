/*
 * Checks the small helpers around animators, images, canvases and particle systems against real
 * engine components. Each test builds the few objects it needs, calls the helper and reads the
 * result back from the component or compares it with a value worked out from the engine's own
 * camera. Animation time moves only through explicit Update calls, so the state of a cross-fade is
 * known at each check.
 */
#include <gmock/gmock.h>
#include "EngineFixture.h"
#include "ParsedJson.h"
#include "library/extensions/Animators.h"
#include "library/extensions/Canvas.h"
#include "library/extensions/Images.h"
#include "library/extensions/ParticleSystems.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Platform;
namespace Extensions = Vornkit::Assembly::Miscellaneous::ExtensionMethods;

class PresentationExtensionsTest : public TestSupport::EngineFixture {};

TEST_F(PresentationExtensionsTest, AnimatorChecksTellPlayingFromTransitioning) {
    // Two states joined by one transition that fades for half a second once the trigger is set.
    // Name and tag differ in each state, so a helper that mixed them up would fail.
    auto controller = AnimatorController::Parse(*TestSupport::ParsedJson(R"({
        "parameters": [{"name": "go", "type": "Trigger"}],
        "states": [{"name": "Idle", "tag": "Rest"}, {"name": "Run", "tag": "Move"}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "go"}], "duration": 0.5}]})"),
                                                "Test.json");
    auto& animator = CreateObject("Figure").AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_TRUE(Extensions::Animators::IsPlayingAnimation(animator, "Idle"));
    EXPECT_TRUE(Extensions::Animators::IsPlayingAnimationTag(animator, "Rest"));
    EXPECT_FALSE(Extensions::Animators::IsTransitioningToAnimation(animator, "Run"));

    animator.SetTrigger("go");
    // Takes the trigger and leaves the fade unfinished, since 0.1 is less than its 0.5 seconds. In
    // between, Idle no longer counts as playing and Run counts only as the target.
    animator.Update(0.1f);
    EXPECT_FALSE(Extensions::Animators::IsPlayingAnimation(animator, "Idle")) << "not while a cross-fade runs";
    EXPECT_TRUE(Extensions::Animators::IsTransitioningToAnimation(animator, "Run"));
    EXPECT_TRUE(Extensions::Animators::IsTransitioningToAnimationTag(animator, "Move"));
    EXPECT_FALSE(Extensions::Animators::IsTransitioningToAnimationTag(animator, "Rest"));
    // The updates now add up to 0.6 seconds, past the end of the fade, so Run changes from target
    // to playing state.
    animator.Update(0.5f);
    EXPECT_TRUE(Extensions::Animators::IsPlayingAnimation(animator, "Run"));
    EXPECT_FALSE(Extensions::Animators::IsTransitioningToAnimation(animator, "Run"));
}

TEST_F(PresentationExtensionsTest, ImageAlphaAndWorldToCanvas) {
    auto& canvasObject = CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Platform::Canvas>();
    auto& image = CreateObject("Image", &canvasObject).AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Extensions::Images::SetAlpha(image, 0.25f);
    // Only the fourth component may differ from the colour set above.
    EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));

    EXPECT_THROW(Extensions::Canvas::WorldToCanvas(canvas, {0, 0, 5}), std::logic_error) << "no camera at all";
    auto& cameraObject = CreateObject("Main Camera");
    // The next conversion passes no camera, so it depends on this tag to find one.
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    const Vector2 size = canvas.GetRectTransform().Size();
    // With a zero width, the expected x offset below would be zero too and would prove nothing
    // about scaling.
    ASSERT_GT(size.x, 0.0f);
    EXPECT_LT(glm::length(Extensions::Canvas::WorldToCanvas(canvas, {0, 0, 5})), 1e-3f)
        << "straight ahead is the centre";

    // Viewport coordinates run from 0 to 1 with the centre at 0.5, while canvas positions are
    // measured from the centre. So 0.75 - 0.5 gives a quarter of the width to the right, and 0.25
    // - 0.5 a quarter of the height downwards.
    const Vector3 world = camera.ViewportToWorldPoint({0.75f, 0.25f, 5.0f});
    const Vector2 onCanvas = Extensions::Canvas::WorldToCanvas(canvas, world, &camera);
    EXPECT_NEAR(onCanvas.x, 0.25f * size.x, 1e-2f);
    EXPECT_NEAR(onCanvas.y, -0.25f * size.y, 1e-2f);
}

TEST_F(PresentationExtensionsTest, EmissionToggleReachesEveryParticleSystemBelow) {
    auto& root = CreateObject("Effect");
    auto& top = root.AddComponent<ParticleSystem>();
    auto& hidden = CreateObject("Hidden", &root);
    // The parent, Hidden, has no particle system of its own and is switched off, so the helper
    // must pass through both gaps to reach this one.
    auto& deep = CreateObject("Deep", &hidden).AddComponent<ParticleSystem>();
    hidden.SetActive(false);
    // Lies outside the tree of Effect and must keep emitting.
    auto& sibling = CreateObject("Sibling").AddComponent<ParticleSystem>();

    Extensions::ParticleSystems::ToggleEmissionRecursive(top, false);
    EXPECT_FALSE(top.EmissionEnabled());
    EXPECT_FALSE(deep.EmissionEnabled()) << "inactive ones too";
    EXPECT_TRUE(sibling.EmissionEnabled());
    Extensions::ParticleSystems::ToggleEmissionRecursive(top, true);
    EXPECT_TRUE(deep.EmissionEnabled());
}

} // namespace
