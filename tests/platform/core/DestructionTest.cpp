/*
 * Pins down when objects and components are destroyed and what handles report afterwards. Destroy
 * waits until the end of the frame, while DestroyImmediate acts within the call. Recording
 * components write each callback to a journal as tag and event, such as "d.frame", and the tests
 * compare that order; Ref handles must turn empty once their target is gone.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "Recorder.h"
#include "platform/core/Transform.h"

namespace {

using Platform::Component;
using Platform::Ref;
using Platform::SceneObject;
using testing::ElementsAre;
using TestSupport::RecordingComponent;

class DestructionTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(DestructionTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    auto& object = CreateObject("Doomed");
    object.AddComponent<RecordingComponent>(journal, "d");
    Ref<SceneObject> handle(object);
    // The first frame gets the starting callbacks out of the way, so that after the clear the
    // journal holds only the frame in which the object dies.
    Step();
    journal.clear();

    GetEngine().Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_EQ(GetScene().Find("Doomed"), &object);
    Step(1, 0.001f);
    // The object still takes part in the whole frame after Destroy, and only then gets its disable
    // and destroy calls.
    EXPECT_THAT(journal, ElementsAre("d.frame", "d.late", "d.disable", "d.destroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(GetScene().Find("Doomed"), nullptr);
}

TEST_F(DestructionTest, DestroyingAnObjectDestroysItsChildrenAndComponents) {
    auto& parent = CreateObject("Parent");
    auto& child = CreateObject("Child", &parent);
    auto& grandChild = CreateObject("GrandChild", &child);
    Ref<SceneObject> childHandle(child);
    Ref<Component> componentHandle(grandChild.AddComponent<RecordingComponent>(journal, "g"));
    Ref<Platform::Transform> transformHandle(grandChild.GetTransform());

    GetEngine().DestroyImmediate(parent);
    // No frame ran, so there is no "g.first": a component can be destroyed without ever having
    // started. The grandchild goes although only the top object was named.
    EXPECT_THAT(journal, ElementsAre("g.create", "g.enable", "g.disable", "g.destroy"));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_FALSE(transformHandle);
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(DestructionTest, AComponentThatDestroysItsOwnObjectDuringOnFrameIsSafe) {
    class SelfDestruct : public Component {
    public:
        // Destroy is deferred, so the owner still exists while this call returns and the pass
        // moves on to the next component.
        void OnFrame() override { GetEngine().Destroy(Owner()); }
    };
    class Neighbour : public RecordingComponent {
    public:
        using RecordingComponent::RecordingComponent;
    };
    auto& a = CreateObject("A");
    a.AddComponent<SelfDestruct>();
    auto& b = CreateObject("B");
    b.AddComponent<Neighbour>(journal, "b");
    journal.clear();
    Step(3, 0.001f);
    EXPECT_EQ(GetScene().Roots().size(), 1u);
    // One frame entry for each of the three steps shows that B is not skipped when A disappears.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.frame"), 3);
}

TEST_F(DestructionTest, DestroyingAnotherComponentImmediatelyDuringAPassSkipsIt) {
    class Killer : public Component {
    public:
        Ref<Component> victim;
        void OnFrame() override {
            // Get returns null once the victim is gone, so the two later frames do nothing here.
            if (Component* v = victim.Get()) GetEngine().DestroyImmediate(*v);
        }
    };
    auto& object = CreateObject("A");
    auto& killer = object.AddComponent<Killer>();
    auto& victim = object.AddComponent<RecordingComponent>(journal, "v");
    killer.victim = victim;
    Step(1, 0.001f);
    // The killer was added first, so its OnFrame runs before the victim's. The victim already had
    // its first-frame call, because that pass is over before OnFrame begins, but it gets neither
    // frame nor late call.
    EXPECT_THAT(journal, ElementsAre("v.create", "v.enable", "v.first", "v.disable", "v.destroy"));
    Step(2, 0.001f);
    EXPECT_EQ(object.Components().size(), 2u) << "the transform and the killer remain";
}

TEST_F(DestructionTest, UnloadingASceneDestroysEverythingInIt) {
    auto& level = GetEngine().CreateScene("Level", 1);
    auto& root = level.CreateObject("Level Root");
    Ref<Component> handle(level.CreateObject("Child", &root).AddComponent<RecordingComponent>(journal, "c"));
    GetEngine().UnloadScene(level);
    EXPECT_FALSE(handle);
    EXPECT_EQ(GetEngine().FindScene("Level"), nullptr);
    // Unloading the extra scene leaves the fixture's own scene as the active one.
    EXPECT_EQ(GetEngine().ActiveScene(), &GetScene());
    EXPECT_THAT(journal, ElementsAre("c.create", "c.enable", "c.disable", "c.destroy"));
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedOnItsOwn) {
    auto& object = CreateObject("A");
    // An object needs its transform for as long as it lives, so both ways of destroying it throw.
    EXPECT_THROW(GetEngine().Destroy(object.GetTransform()), std::logic_error);
    EXPECT_THROW(GetEngine().DestroyImmediate(object.GetTransform()), std::logic_error);
}

TEST_F(DestructionTest, HandlesConvertBetweenRelatedTypes) {
    auto& component = CreateObject("A").AddComponent<RecordingComponent>(journal, "a");
    Ref<Component> base(component);
    EXPECT_EQ(base.As<RecordingComponent>().Get(), &component);
    // A cast to a type the target does not have gives an empty handle and does not throw.
    EXPECT_EQ(base.As<Platform::Transform>().Get(), nullptr);
    Ref<RecordingComponent> typed(component);
    // Widening to the base type needs no explicit cast, and the two handles compare equal because
    // they refer to the same component.
    Ref<Component> widened = typed;
    EXPECT_EQ(widened, base);
}

} // namespace
