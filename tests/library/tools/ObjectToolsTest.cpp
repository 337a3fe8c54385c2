/*
 * Checks how object hierarchies are cloned, how templates are instantiated with injection, and how
 * an installer is run as a copy. Cloning goes through per-type copy functions registered with the
 * engine's cloner, and a map from originals to clones redirects references inside the hierarchy.
 * The fixture registers such a function for one test component, while another is left without one
 * to provoke a refusal. Tests build an original, clone it, and then compare both sides, since the
 * original must stay unchanged. Failure cases compare object counts before and after to show that
 * no partial clone remains.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include "EngineFixture.h"
#include "ParsedJson.h"
#include "library/tools/ObjectTools.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/di/ContextKind.h"
#include "platform/di/Injectable.h"
#include "platform/di/Injector.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SplinePath.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Platform;
using testing::HasSubstr;
using Vornkit::Assembly::Tools::CloneMap;
using Vornkit::Assembly::Tools::ObjectCloner;
using Vornkit::Assembly::Tools::ObjectTools;

// Points at one object inside its own hierarchy and one outside it.
class Leash : public Component {
public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    int length = 0;
    bool created = false;
    // The flag becomes true just through creation, so on a clone it proves that the creation step
    // ran.
    void OnCreate() override { created = true; }
};

// The fixture registers no copy function for this type, so a hierarchy containing it is refused
// until a test registers one.
class Unclonable : public Component {};

struct Score {
    int points = 0;
};

class Counter : public Component, public Injectable {
public:
    void Inject(Injector& injector) override { injector.Field(score); }
    std::shared_ptr<Score> score;
};

class ObjectToolsTest : public TestSupport::EngineFixture {
protected:
    // The temporary data folder is where the template test writes its JSON files.
    ObjectToolsTest() : EngineFixture(DataFolder::Temporary) {
        // The function leaves out `created` on purpose of the check: a true value on the clone
        // must come from its own OnCreate, not from copying.
        ObjectCloner::Of(GetEngine()).Register<Leash>([](const Leash& from, Leash& to, const CloneMap& map) {
            // Remap turns a reference to an object of the original hierarchy into its clone and
            // hands back a reference to an outside object as it is.
            to.inside = map.Remap(from.inside);
            to.outside = map.Remap(from.outside);
            to.length = from.length;
        });
    }
    // The cast lets a const method reach GetScene(); the scene is just read.
    int RootCount() const { return static_cast<int>(const_cast<ObjectToolsTest*>(this)->GetScene().Roots().size()); }
};

TEST_F(ObjectToolsTest, ClonesTheHierarchyWithItsFieldsAndCreatesTheClone) {
    auto& original = CreateObject("Crate");
    original.SetTag("Loot");
    original.SetLayer(5);
    original.GetTransform().SetLocalScale(Vector3(2));
    original.GetTransform().SetEulerAngles({0, 90, 0});
    original.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box());
    auto& renderer = original.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>("Wood"));
    renderer.SetCastsShadows(false);
    auto& lamp = CreateObject("Lamp", &original);
    lamp.GetTransform().SetLocalPosition({0, 1, 0});
    auto& light = lamp.AddComponent<Light>();
    light.SetIntensity(3.0f);
    // A disabled component must stay disabled in the clone and still be created there, which the
    // checks on the cloned lamp confirm separately.
    light.SetEnabled(false);
    auto& sparks = CreateObject("Sparks", &lamp);
    ParticleSystem::Settings settings;
    settings.duration = 2.0f;
    settings.playOnAwake = false;
    sparks.AddComponent<ParticleSystem>().SetSettings(settings);
    // The inactive flag sits on a grandchild, so the check also shows that object state is copied
    // below the first level.
    sparks.SetActive(false);
    auto& holder = CreateObject("Holder");

    // The given position replaces the original's, while scale and rotation are taken over from it.
    SceneObject& clone = ObjectTools::Instantiate(original, {5, 0, 0}, &holder);
    EXPECT_EQ(clone.Parent(), &holder);
    EXPECT_EQ(clone.Name(), "Crate");
    EXPECT_EQ(clone.Tag(), "Loot");
    EXPECT_EQ(clone.Layer(), 5);
    EXPECT_EQ(clone.GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(clone.GetTransform().LocalScale(), Vector3(2));
    // Angles are compared with a tolerance because they do not come back exactly after conversion
    // to a rotation and back.
    EXPECT_LT(glm::length(clone.GetTransform().EulerAngles() - Vector3(0, 90, 0)), 1e-3f);
    EXPECT_EQ(clone.GetComponent<MeshFilter>()->SharedMesh(), original.GetComponent<MeshFilter>()->SharedMesh());
    EXPECT_EQ(clone.GetComponent<MeshRenderer>()->SharedMaterial(), renderer.SharedMaterial())
        << "materials are shared";
    EXPECT_FALSE(clone.GetComponent<MeshRenderer>()->CastsShadows());

    SceneObject* cloneLamp = clone.Find("Lamp");
    ASSERT_NE(cloneLamp, nullptr);
    EXPECT_EQ(cloneLamp->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(cloneLamp->GetComponent<Light>()->Intensity(), 3.0f);
    EXPECT_FALSE(cloneLamp->GetComponent<Light>()->Enabled());
    EXPECT_TRUE(cloneLamp->GetComponent<Light>()->IsCreated());
    SceneObject* cloneSparks = clone.Find("Lamp/Sparks");
    ASSERT_NE(cloneSparks, nullptr);
    EXPECT_FALSE(cloneSparks->ActiveSelf());
    EXPECT_EQ(cloneSparks->GetComponent<ParticleSystem>()->Duration(), 2.0f);
    EXPECT_EQ(original.GetTransform().Position(), Vector3(0)) << "the original stays where it is";
}

TEST_F(ObjectToolsTest, ReferencesInsideTheOriginalPointInsideTheClone) {
    auto& outside = CreateObject("Target");
    auto& original = CreateObject("Dog");
    auto& collar = CreateObject("Collar", &original);
    auto& leash = original.AddComponent<Leash>();
    leash.inside = Ref<SceneObject>(collar);
    leash.outside = Ref<SceneObject>(outside);
    leash.length = 3;

    // An animator binds its tracks below the clone; a path's ribbon is the clone's own.
    original.AddComponent<Animator>().SetController(AnimatorController::Parse(*TestSupport::ParsedJson(R"({
        "clips": [{"name": "Wag", "duration": 1, "loop": true, "tracks": [{"path": "Collar", "property": "position",
                   "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 4, 0]}]}]}],
        "states": [{"name": "Wag", "clip": "Wag"}]})"),
                                                                              "Dog.json"));
    auto& trail = CreateObject("Trail", &original);
    trail.AddComponent<MeshFilter>();
    trail.AddComponent<SplinePath>().AddControlPoint({0, 0, 0});

    // Cloning a component clones its whole object and returns the matching component of the clone,
    // so the owner is the new root.
    Leash& cloneLeash = ObjectTools::Instantiate(leash, {0, 0, 10});
    SceneObject& clone = cloneLeash.Owner();
    EXPECT_NE(&clone, &original);
    EXPECT_EQ(cloneLeash.inside.Get(), clone.Find("Collar"));
    EXPECT_EQ(cloneLeash.outside.Get(), &outside);
    EXPECT_EQ(cloneLeash.length, 3);
    EXPECT_TRUE(cloneLeash.created);

    // A quarter of the one-second clip, between y 0 and y 4, gives y 1. If the clone's animator
    // were still bound to the original's collar, the two following checks would swap their
    // results.
    clone.GetComponent<Animator>()->Update(0.25f);
    EXPECT_EQ(clone.Find("Collar")->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(collar.GetTransform().LocalPosition(), Vector3(0)) << "the original's child is not the clone's";

    SceneObject& cloneTrail = *clone.Find("Trail");
    // The mesh filter must show the mesh of the path beside it. Sharing the original's ribbon
    // would let a change to one path appear in the other.
    EXPECT_EQ(cloneTrail.GetComponent<MeshFilter>()->SharedMesh(), cloneTrail.GetComponent<SplinePath>()->GetMesh());
    EXPECT_NE(cloneTrail.GetComponent<SplinePath>()->GetMesh(), trail.GetComponent<SplinePath>()->GetMesh());
    EXPECT_EQ(cloneTrail.GetComponent<SplinePath>()->ControlPointCount(), 1);
}

TEST_F(ObjectToolsTest, AdditiveTransformationAndTheMatchingComponentOfSeveral) {
    auto& original = CreateObject("Twins");
    original.GetTransform().SetPosition({1, 2, 3});
    original.GetTransform().SetEulerAngles({0, 45, 0});
    original.AddComponent<Leash>().length = 1;
    // The second of two components of the same type is cloned, so returning simply the first match
    // would give length 1 instead of 2.
    auto& second = original.AddComponent<Leash>();
    second.length = 2;
    auto& parent = CreateObject("Turned");
    parent.GetTransform().SetEulerAngles({0, 90, 0});

    // The last argument makes the position an offset from the original: {1, 2, 3} plus {10, 0, 0}
    // gives {11, 2, 3}. The parent's 90 degrees do not add to the 45, as the result is kept in
    // world space.
    Leash& clone = ObjectTools::Instantiate(second, {10, 0, 0}, &parent, true);
    EXPECT_EQ(clone.length, 2) << "the clone's counterpart of the component asked for";
    EXPECT_LT(glm::length(clone.GetTransform().Position() - Vector3(11, 2, 3)), 1e-4f);
    EXPECT_LT(glm::length(clone.GetTransform().EulerAngles() - Vector3(0, 45, 0)), 1e-3f)
        << "the original's world rotation";
}

TEST_F(ObjectToolsTest, UnclonableHierarchiesAreRefusedBeforeAnythingIsMade) {
    auto& original = CreateObject("Box");
    CreateObject("Lid", &original).AddComponent<Unclonable>();
    const int roots = RootCount();
    // A try block instead of EXPECT_THROW gives access to the message, which has to name the path
    // of the offending child and its component type.
    try {
        ObjectTools::Instantiate(original, {});
        ADD_FAILURE() << "cloned";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Box/Lid' has a Unclonable component, which cannot be cloned"));
    }
    EXPECT_EQ(RootCount(), roots);

    auto& panel = CreateObject("Panel");
    // An object with a RectTransform is refused as well.
    RectTransform::Require(panel);
    EXPECT_THROW(ObjectTools::Instantiate(panel, {}), std::invalid_argument);

    // A copy that fails half-way leaves nothing behind either.
    auto& faulty = CreateObject("Faulty");
    faulty.AddComponent<Unclonable>();
    // With a function registered, the check made in advance passes and the failure moves into the
    // copying itself, when the clone already exists and has to be removed again.
    ObjectCloner::Of(GetEngine()).Register<Unclonable>([](const Unclonable&, Unclonable&, const CloneMap&) {
        throw std::runtime_error("copy failed");
    });
    const int before = RootCount();
    EXPECT_THROW(ObjectTools::Instantiate(faulty, {}), std::runtime_error);
    EXPECT_EQ(RootCount(), before);
}

TEST_F(ObjectToolsTest, TemplatesAreInstantiatedWithInjectionForTheirComponent) {
    // Maps the type name used in the JSON template to the class, so the component can be made from
    // text.
    ComponentRegistry::Of(GetEngine()).Register<Counter>("Counter");
    WriteDataFile("Prefabs/Counter.json", R"({"name": "Counter", "components": [{"type": "Counter"}]})");
    WriteDataFile("Prefabs/Empty.json", R"({"name": "Empty"})");
    auto container = DiContainer::Create();
    container->SetContextObject(CreateObject("Scene Context"), ContextKind::Scene);
    auto score = std::make_shared<Score>();
    container->Bind<Score>().FromInstance(score);
    auto& parent = CreateObject("Holder");
    // The parent is moved off the origin to show that the requested position is in world space:
    // the clone ends at {3, 0, 0}, not {3, 1, 0}.
    parent.GetTransform().SetPosition({0, 1, 0});

    Counter& counter =
        ObjectTools::InstantiatePrefabForComponent<Counter>(*container, "Prefabs/Counter.json", {3, 0, 0}, &parent);
    EXPECT_EQ(counter.score, score);
    EXPECT_EQ(counter.Owner().Parent(), &parent);
    EXPECT_EQ(counter.GetTransform().Position(), Vector3(3, 0, 0));

    const std::size_t children = parent.Children().size();
    try {
        // The missing component shows only after the template has been instantiated below the
        // parent, so the child count is compared to prove its removal.
        ObjectTools::InstantiatePrefabForComponent<Counter>(*container, "Prefabs/Empty.json", {}, &parent);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("template 'Prefabs/Empty.json' has no Counter on its root"));
    }
    EXPECT_EQ(parent.Children().size(), children) << "the refused clone is gone";
}

struct Difficulty {
    float speed = 1.0f;
};

// Binds its settings record, scaled by a factor that an enclosing context provides.
class DifficultyInstaller final : public Installer {
public:
    Difficulty settings;
    float factor = 1.0f;
    void Inject(Injector& injector) { injector.Optional(factor, "Factor"); }
    void InstallBindings(DiContainer& container) override {
        // Binds a scaled copy, so `settings` keeps its value even when bindings are installed from
        // the same object again.
        auto bound = std::make_shared<Difficulty>(settings);
        bound->speed *= factor;
        container.Bind<Difficulty>().FromInstance(bound);
    }
};

TEST_F(ObjectToolsTest, InstallRunsAnInjectedCopyOfTheInstaller) {
    DifficultyInstaller asset;
    asset.settings.speed = 2.0f;
    auto container = DiContainer::Create();
    container->Bind<float>().WithId("Factor").FromInstance(1.5f);

    ObjectTools::Install(asset, *container);
    // The copy receives the factor 1.5 from the container and binds 2.0 × 1.5 = 3.0. The checks
    // below show that neither the factor nor the speed was written back to the installer passed
    // in.
    EXPECT_EQ(container->Resolve<Difficulty>()->speed, 3.0f);
    EXPECT_EQ(asset.factor, 1.0f) << "the asset itself is not injected";
    EXPECT_EQ(asset.settings.speed, 2.0f);
}

} // namespace
