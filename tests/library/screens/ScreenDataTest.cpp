/*
 * Builds a two-element screen from JSON text and plays it, to show that values written in the data
 * reach the live components and their timing. The fixture registers the component types under the
 * names the data uses, then Build parses the text, assembles the hierarchy under the canvas and
 * creates its components. One test compares settings, references and defaults before it runs the
 * show to its end; the other spoils one easing name and reads the resulting error text.
 */
#include <gtest/gtest.h>

#include "ParsedJson.h"
#include "ScreenFixture.h"
#include "library/feedback/FeedbackTypes.h"
#include "library/screens/FadeScreenElementAnimator.h"
#include "library/screens/ScaleIdleAnimation.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "library/screens/ScreenTypes.h"
#include "platform/core/BuiltHierarchy.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/SceneBuilder.h"

namespace {

using namespace Vornkit::Assembly::Screens;

// A screen with a fading title (with a pause after it) and a popping play button that breathes.
constexpr const char* kScreen = R"({
  "name": "Main", "active": false, "transform": {"type": "RectTransform"},
  "components": [{"type": "ScreenController", "fields": {
    "hideInReverseOrder": false,
    "screenElementControllers": [{"ref": "Main/Title"}, {"ref": "Main/Play"}]}}],
  "children": [
    {"name": "Title", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Image"},
      {"type": "ScreenElementController", "fields": {"animationDuration": 0.2, "animatorType": {"name": "Fade"},
                                                     "hasDelay": true, "delayShow": 0.1}},
      {"type": "FadeScreenElementAnimator", "fields": {"fade": [0, 0.5], "easeShow": "Linear"}}]},
    {"name": "Play", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Image"},
      {"type": "ScreenElementController", "fields": {"animationDuration": 0.3}},
      {"type": "ScaleScreenElementAnimator", "fields": {"idleAnimationType": "Scale",
                                                        "idleAnimation": {"ref": "Main/Play"}}},
      {"type": "ScaleIdleAnimation", "fields": {"sizeMultiplier": 1.2}}]}]
})";

class ScreenDataTest : public ScreensTest::ScreenFixture {
protected:
    ScreenDataTest() {
        auto& registry = Platform::ComponentRegistry::Of(GetEngine());
        registry.RegisterTransform<Platform::RectTransform>("RectTransform");
        registry.Register<Platform::Image>("Image");
        ScreenTypes::Register(GetEngine());
        Vornkit::Assembly::Feedback::FeedbackTypes::Register(GetEngine());
    }

    // The text must have a root named "Main", since the returned object is looked up by that name
    // under the canvas.
    Platform::SceneObject& Build(const std::string& text) {
        const auto document = TestSupport::ParsedJson(text);
        Platform::SceneBuilder builder(GetEngine());
        // No file is read here: "Main.json" is the label under which errors report this text, and
        // the refusal test searches for it.
        const Platform::BuiltHierarchy built =
            builder.BuildTemplate(*document, GetScene(), &CanvasObject(), "Main.json");
        Platform::SceneBuilder::Create(GetEngine(), built);
        return *CanvasObject().Find("Main");
    }
};

TEST_F(ScreenDataTest, AScreenReadFromDataPlaysAsAuthored) {
    Platform::SceneObject& object = Build(kScreen);
    auto& screen = *object.GetComponent<Controller::ScreenController>();
    ASSERT_EQ(screen.ScreenElementControllers().size(), 2u);
    EXPECT_FALSE(screen.HideInReverseOrder());
    // The root is authored with "active": false, so the screen starts hidden and the later
    // Toggle(true) has a real show to play.
    EXPECT_FALSE(screen.IsShowing());
    auto* title = object.Find("Title")->GetComponent<Controller::ScreenElementController>();
    EXPECT_EQ(title->GetAnimatorType().Name(), "Fade");
    auto* fade = dynamic_cast<Animators::Implementations::FadeScreenElementAnimator*>(title->ScreenElementAnimator());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Fade(), Platform::Vector2(0.0f, 0.5f));
    EXPECT_EQ(fade->Eases().show, Platform::Ease::Linear);
    // The data gives only easeShow, so this is the value a fade keeps when easeHide is left out.
    EXPECT_EQ(fade->Eases().hide, Platform::Ease::InQuad);
    auto* play = object.Find("Play")->GetComponent<Animators::Implementations::ScaleScreenElementAnimator>();
    auto* idle = object.Find("Play")->GetComponent<Animations::Implementations::ScaleIdleAnimation>();
    // The reference in the data names just the object "Main/Play", which also carries an image and
    // two other components; the field has to pick the idle animation among them.
    EXPECT_EQ(play->IdleAnimation(), idle);
    EXPECT_FLOAT_EQ(idle->SizeMultiplier(), 1.2f);

    EXPECT_NEAR(StepUntilSettled(screen.Toggle(true)), 0.6, 1e-4); // 0.2 + 0.1 pause + 0.3
    // The show ends at the upper "fade" value of the data, 0.5, so the alpha is taken from the
    // animator's range.
    EXPECT_FLOAT_EQ(object.Find("Title")->GetComponent<Platform::Image>()->GetColor().a, 0.5f);
    EXPECT_TRUE(idle->IsPlaying());
}

TEST_F(ScreenDataTest, AnUnknownEasingIsRefusedWithItsPath) {
    std::string document = kScreen;
    const std::string authored = R"("easeShow": "Linear")";
    // The searched text must match kScreen to the space. If it did not, find would give npos and
    // replace would throw here, before the try block, failing the test.
    document.replace(document.find(authored), authored.size(), R"("easeShow": "Wobbly")");
    try {
        Build(document);
        FAIL() << "no error";
    } catch (const Platform::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find("Main.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("easeShow"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("unknown easing 'Wobbly'"), std::string::npos) << error.what();
    }
}

} // namespace
