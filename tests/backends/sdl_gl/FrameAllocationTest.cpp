/*
 * Checks that drawing a scene which no longer changes makes no heap allocation. The test builds
 * one scene out of many kinds of drawable, renders it a few times so that everything cached gets
 * built, and then counts allocations over further frames. The warm-up has to come before the
 * count, or the caches' first build would be counted too.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "DisplayRequirement.h"
#include "WindowFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SkyGradient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace WindowTests {
namespace {

using namespace Platform;

class FrameAllocationTest : public WindowFixture {
protected:
    // A null parent leaves the text outside the canvas, where it is drawn in the world; the test
    // uses both kinds.
    Text& AddText(SceneObject* parent, const char* name, const char* content, float size) {
        SceneObject& object = CreateObject(name, parent);
        auto& text = object.AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(size);
        RectTransform::Require(object).SetSizeDelta({400.0f, 120.0f});
        return text;
    }
};

// A frame of a settled scene draws from what earlier frames built (meshes, atlases, batches): the
// heap is left alone, so a phone's frame never waits on the allocator or fragments it over a session.
TEST_F(FrameAllocationTest, ASettledSceneOfMeshesShadowsSkyAndTextsDrawsWithoutTouchingTheHeap) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    Camera& camera = AddCamera();
    SkyGradient sky;
    sky.top = {0.2f, 0.4f, 1.0f, 1.0f};
    sky.bottom = {1.0f, 0.8f, 0.2f, 1.0f};
    camera.SetSky(sky);
    AddLight({0.3f, -1.0f, 0.5f}, 1.0f, {0.3f, 0.3f, 0.3f, 1.0f});
    AddBox("Ground", {0.0f, -3.0f, 0.0f}, {20.0f, 0.2f, 20.0f}, {0.3f, 0.7f, 0.3f, 1.0f});
    AddBox("Crate", {0.0f, -1.0f, 0.0f}, Vector3(1.0f), {0.8f, 0.5f, 0.2f, 1.0f});
    AddBox("Glass", {2.0f, -1.0f, 0.0f}, Vector3(1.0f), {0.2f, 0.4f, 1.0f, 0.5f});
    AddText(nullptr, "Money Label", "$120", 1.0f).Owner().GetTransform().SetPosition({0.0f, 1.0f, 0.0f});

    SceneObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    SceneObject& panel = CreateObject("Panel", &canvas);
    panel.AddComponent<Image>().SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    RectTransform::Require(panel).SetSizeDelta({200.0f, 100.0f});
    AddText(&canvas, "Level Label", "Level 12", 40.0f);

    Render(3);
    // Guards against an empty picture: a scene that drew next to nothing would leave the heap
    // alone for the wrong reason.
    ASSERT_GT(Renderer().LastFrameStats().drawCalls, 4);
    // Counting starts here, after the warm-up. The frames are run with Step because Render also
    // hands back a Screenshot, whose pixels need memory of their own.
    const BenchSupport::AllocationScope frames;
    Step(10);
    EXPECT_EQ(frames.Count(), 0u);
}

} // namespace
} // namespace WindowTests
