/*
 * Checks that a click made through the game camera on the first level selects the object a person
 * would expect. Each test picks a world point, projects it to the screen, turns that screen point
 * back into a ray and compares what the picker selects with the expected owner. The level comes
 * from the shared rig, which loads it before each test, so camera, table and players stand where
 * the running game puts them.
 */
#include <string>

#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/ScenePicker.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace LevelTests {
namespace {

// Clicks through the game's camera on the real first level, as the editor's scene view picks.
class LevelPickingTest : public LevelWorld {
protected:
    void SetUp() override {
        Rig().Load(0);
        Rig().Step(2);
    }
    Platform::SceneObject* SelectionAt(const Platform::Vector2& screen) {
        const Platform::Camera& camera = Rig().Camera().Camera();
        return picker_.Pick(Rig().Level().Owner().GetScene(), camera.ScreenPointToRay(screen)).selection;
    }
    // Where the middle of what `object` draws lands on the screen.
    Platform::Vector2 ScreenOfDrawn(const Platform::SceneObject& object) {
        const auto* renderer = object.GetComponentInChildren<Platform::MeshRenderer>();
        EXPECT_NE(renderer, nullptr) << object.Name();
        // EXPECT_NE records a failure but lets the code go on, so the object's own position stands
        // in when there is no renderer, and nothing null is dereferenced.
        const Platform::Vector3 centre = renderer ? renderer->WorldBounds().center : object.GetTransform().Position();
        return Platform::Vector2(Rig().Camera().Camera().WorldToScreenPoint(centre));
    }

    Platform::ScenePicker picker_;
};

// Where zones overlap, the click selects the zone the game scores there.
TEST_F(LevelPickingTest, AClickOnEachZoneOfTheTableSelectsTheZoneTheGameScoresThere) {
    const Tossmark::TableView& table = *Rig().Level().Table();
    // Stops here when the table has too few zones, because the loop below would pass without
    // checking anything on an empty list.
    ASSERT_GE(table.ValueModels().size(), 3u);
    for (const auto& zone : table.ValueModels()) {
        Platform::SceneObject& object = zone->Owner();
        SCOPED_TRACE(object.Name());
        const Platform::Bounds quad = object.GetComponentInChildren<Platform::MeshRenderer>()->WorldBounds();
        int clicks = 0;
        // The 5 x 5 grid lies at sixths of the quad, so no point falls on an edge: a quad from x =
        // 0 to x = 6 is tried at 1, 2, 3, 4 and 5.
        for (int i = 1; i < 6; ++i) {
            for (int j = 1; j < 6; ++j) {
                const Platform::Vector3 point(quad.Min().x + quad.Size().x * static_cast<float>(i) / 6.0f,
                                              quad.center.y,
                                              quad.Min().z + quad.Size().z * static_cast<float>(j) / 6.0f);
                // Where another zone covers this one, the game scores the other, so the point says
                // nothing about this zone and is skipped.
                if (table.GetValue(point).Get() != zone.Get()) continue;
                ++clicks;
                const auto screen = Platform::Vector2(Rig().Camera().Camera().WorldToScreenPoint(point));
                Platform::SceneObject* selected = SelectionAt(screen);
                ASSERT_NE(selected, nullptr);
                EXPECT_EQ(selected->Name(), object.Name()) << "at " << point.x << ", " << point.z;
            }
        }
        // A zone with every point skipped would otherwise pass without one click.
        EXPECT_GT(clicks, 0) << "the zone is covered everywhere";
    }
}

TEST_F(LevelPickingTest, PlayersTheShownBottleAndTheTableArePickedWholeAndTheSkyIsNothing) {
    Platform::SceneObject& human = Rig().Human().Owner();
    // The click lands on a part deep inside the character, yet the selection must be the player
    // object at the top.
    EXPECT_EQ(SelectionAt(ScreenOfDrawn(*human.Find("Character/Body/Torso"))), &human);
    for (auto* computer : Rig().Computers()) {
        Platform::SceneObject& owner = computer->Owner();
        EXPECT_EQ(SelectionAt(ScreenOfDrawn(*owner.Find("Character/Body/Head/Face"))), &owner) << owner.Name();
    }

    Platform::SceneObject& table = Rig().Level().Table()->Owner();
    Platform::SceneObject* bottles = table.Find("Bottles");
    ASSERT_NE(bottles, nullptr);
    int shown = 0;
    for (const auto& bottle : bottles->Children()) {
        if (!bottle->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_EQ(SelectionAt(ScreenOfDrawn(*bottle->Find("Label"))), bottle.get()) << bottle->Name();
    }
    // Exactly one bottle may be active; this also proves that the loop did not skip them all.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(SelectionAt(ScreenOfDrawn(*table.Find("Legs/Leg 1"))), &table);

    const Platform::Rect screen = Rig().Camera().Camera().PixelRect();
    // Screen y grows upwards, so this is the middle of the top edge, two pixels in: (540, 1918)
    // for a 1080 x 1920 rectangle.
    EXPECT_EQ(SelectionAt({screen.width * 0.5f, screen.height - 2.0f}), nullptr) << "the sky";
}

} // namespace
} // namespace LevelTests
