/*
 * Shoots rays into a scene and checks which object is hit, how far away, and which object a click
 * should select for it. Boxes are hit by their mesh's triangles and colliders by their shapes,
 * both under the object's pose, and the nearest hit wins. A separate step then climbs from the hit
 * object to the one to select, and the picker can be given another rule for that step.
 */
#include <functional>

#include "EditorSceneFixture.h"
#include "platform/di/Context.h"
#include "platform/editor/ScenePicker.h"
#include "platform/math/Euler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"

namespace EditorTests {
namespace {

using Platform::Ray;
using Platform::SceneObject;
using Platform::ScenePicker;
using Platform::Vector3;

// Holds a picker with the default selection rule; a test that wants another rule builds its own.
class ScenePickerTest : public EditorSceneFixture {
protected:
    ScenePicker::Hit Pick(const Ray& ray) { return picker_.Pick(GetScene(), ray); }
    // A ray along +z from (x, 0, 0).
    static Ray Ahead(float x) { return Ray({x, 0, 0}, {0, 0, 1}); }

    ScenePicker picker_;
};

TEST_F(ScenePickerTest, TheNearestDrawnObjectIsHitAndARayThatMissesEverythingHitsNothing) {
    // The farther box is added first and the one nearest in depth stands off to the side, so
    // neither creation order nor depth alone gives the right answer.
    AddBox("Far", {0, 0, 10});
    SceneObject& near = AddBox("Near", {0, 0, 5});
    AddBox("Aside", {3, 0, 2});

    const ScenePicker::Hit hit = Pick(Ahead(0));
    EXPECT_EQ(hit.object, &near);
    EXPECT_EQ(hit.selection, &near);
    // The box is 1 unit deep around z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.point, {0, 0, 4.5f});

    // At x = 1.7 the ray passes between the near box, which ends at 0.5, and the one at the side,
    // which begins at 2.5.
    const ScenePicker::Hit miss = Pick(Ahead(1.7f));
    EXPECT_EQ(miss.object, nullptr);
    EXPECT_EQ(miss.selection, nullptr);
}

TEST_F(ScenePickerTest, ATurnedMeshIsHitWhereItsTrianglesAreNotWhereItsBoxIs) {
    // A long thin slab across the diagonal: its world box covers the whole square, the slab does not.
    SceneObject& slab = AddBox("Slab", {0, 0, 0}, {4, 1, 0.2f});
    // Turned by 45 degrees, the slab's world box reaches about 1.48 in x and z, so both rays at
    // 1.2 fall inside it. The slab itself runs through (1.2, -1.2) and misses (1.2, 1.2).
    slab.GetTransform().SetRotation(Platform::Euler::ToQuaternion({0, 45, 0}));
    const Vector3 down(0, -1, 0);

    EXPECT_EQ(Pick(Ray({1.2f, 5, 1.2f}, down)).object, nullptr) << "inside the box, off the slab";
    const ScenePicker::Hit hit = Pick(Ray({1.2f, 5, -1.2f}, down));
    EXPECT_EQ(hit.object, &slab);
    // The ray starts at height 5 and the slab's top is at 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(ScenePickerTest, CollidersAreHitByTheirOwnShapeUnderTheirObjectsPose) {
    SceneObject& sphere = CreateObject("Sphere");
    sphere.GetTransform().SetPosition({0, 0, 10});
    // The scale applies to the collider's radius too: 0.5 * 2 = 1, so the sphere at z = 10 is hit
    // at 9.
    sphere.GetTransform().SetLocalScale(Vector3(2.0f));
    sphere.AddComponent<Platform::SphereCollider>().SetRadius(0.5f);

    SceneObject& capsule = CreateObject("Capsule");
    capsule.GetTransform().SetPosition({5, 0, 20});
    capsule.GetTransform().SetRotation(Platform::Euler::ToQuaternion({0, 90, 0})); // its x along the world's z
    auto& capsuleShape = capsule.AddComponent<Platform::CapsuleCollider>();
    capsuleShape.SetDirection(Platform::CapsuleCollider::Axis::X);
    capsuleShape.SetRadius(0.5f);
    // The height includes the round ends, so the capsule reaches 1.5 either way along the world's
    // z and is hit at 20 - 1.5 = 18.5.
    capsuleShape.SetHeight(3.0f);

    SceneObject& trigger = CreateObject("Trigger");
    trigger.GetTransform().SetPosition({10, 0, 30});
    auto& box = trigger.AddComponent<Platform::BoxCollider>();
    box.SetSize({1, 1, 2});
    // Moved forward by half its depth, the box spans z from 30 to 32, so an ignored centre would
    // show as a hit at 29.
    box.SetCenter({0, 0, 1});
    // A trigger is picked like a solid collider.
    box.SetTrigger(true);

    const struct {
        float x;
        SceneObject* object;
        float distance;
    } cases[] = {{0, &sphere, 9.0f}, {5, &capsule, 18.5f}, {10, &trigger, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->Name());
        const ScenePicker::Hit hit = Pick(Ahead(c.x));
        EXPECT_EQ(hit.object, c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
    // The ray is 0.7 from the axis, beyond the radius of 0.5. Without the object's turn the
    // capsule would lie along x up to 6.5 and be hit.
    EXPECT_EQ(Pick(Ahead(5.7f)).object, nullptr) << "beside the capsule";
}

TEST_F(ScenePickerTest, HiddenDisabledAndUserInterfaceObjectsAreSeenThrough) {
    SceneObject& behind = AddBox("Behind", {0, 0, 20});
    // Three ways to take an object out of the picking: switching it off, disabling its renderer,
    // and moving it under a canvas.
    const std::function<void(SceneObject&)> hide[] = {
        [](SceneObject& o) { o.SetActive(false); },
        [](SceneObject& o) { o.GetComponent<Platform::MeshRenderer>()->SetEnabled(false); },
        [this](SceneObject& o) {
            SceneObject& canvas = CreateObject("Canvas");
            canvas.AddComponent<Platform::Canvas>();
            o.SetParent(&canvas);
        },
    };
    for (std::size_t i = 0; i < std::size(hide); ++i) {
        SCOPED_TRACE(i);
        SceneObject& front = AddBox("Front", {0, 0, 5});
        // Picked once before it is hidden, to prove that the front box really was in the way.
        EXPECT_EQ(Pick(Ahead(0)).object, &front);
        hide[i](front);
        EXPECT_EQ(Pick(Ahead(0)).object, &behind);
        // Each front box stays in the scene, so it is switched off before the next pass adds
        // another at the same place.
        front.SetActive(false);
    }
}

TEST_F(ScenePickerTest, AClickSelectsTheWholeOfWhatItHits) {
    // Table / Top, Table / Legs / Leg, Table / Zone (behaviour) / Quad, Table / Bottles / Bottle / Glass,
    // Player (own context) / Character (animated) / Body / Torso.
    SceneObject& table = CreateObject("Table");
    table.AddComponent<Platform::BoxCollider>();
    SceneObject& top = AddBox("Top", {0, 0, 0}, Vector3(1.0f), &table);
    SceneObject& legs = CreateObject("Legs", &table);
    SceneObject& leg = AddBox("Leg", {0, 0, 0}, Vector3(1.0f), &legs);
    SceneObject& zone = CreateObject("Zone", &table);
    // Even a disabled component makes Zone the thing to select: its quad stops here and does not
    // go on to Table.
    zone.AddComponent<Platform::BoxCollider>().SetEnabled(false);
    SceneObject& quad = AddBox("Quad", {0, 0, 0}, Vector3(1.0f), &zone);
    SceneObject& bottles = CreateObject("Bottles", &table);
    SceneObject& bottle = CreateObject("Bottle", &bottles);
    SceneObject& glass = AddBox("Glass", {0, 0, 0}, Vector3(1.0f), &bottle);
    SceneObject& player = CreateObject("Player");
    // The context decides for what is below it: a hit on the torso passes the animated Character
    // and selects Player.
    player.AddComponent<Platform::Context>(Platform::ContextKind::Object);
    SceneObject& character = CreateObject("Character", &player);
    character.AddComponent<Platform::Animator>();
    SceneObject& body = CreateObject("Body", &character);
    SceneObject& torso = AddBox("Torso", {0, 0, 0}, Vector3(1.0f), &body);
    SceneObject& loose = AddBox("Loose", {0, 0, 0});

    // Leg climbs past the plain Legs group to Table, while Glass stops at Bottle. Table and Loose,
    // which have no parent, select themselves.
    const struct {
        SceneObject* hit;
        SceneObject* selected;
    } cases[] = {
        {&top, &table},    {&leg, &table},   {&quad, &zone},   {&glass, &bottle},
        {&torso, &player}, {&table, &table}, {&loose, &loose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit->Name());
        // Called with the object directly and without a ray, so it does not matter that the boxes
        // overlap at the origin.
        EXPECT_EQ(ScenePicker::SelectionOf(*c.hit), c.selected);
    }

    // The editor may choose otherwise, and a pick hands its choice on.
    ScenePicker exact([](SceneObject& hit) { return &hit; });
    // Moved away from the pile at the origin, so that a ray at x = 10 meets the quad alone.
    quad.GetTransform().SetPosition({10, 0, 3});
    EXPECT_EQ(exact.Pick(GetScene(), Ahead(10)).selection, &quad);
    // The same ray and the same hit give Zone under the default rule, so the difference comes from
    // the rule passed in above.
    EXPECT_EQ(picker_.Pick(GetScene(), Ahead(10)).selection, &zone);
}

} // namespace
} // namespace EditorTests
