/*
 * Checks how a view groups the particle systems of an object tree, plays and stops them together,
 * and destroys its object once the effect has run out. The fixture adds each system uncreated,
 * configures it and then creates it, and the view is created last so that it finds the finished
 * tree. Tests then move time in frames of 0.05 s and look at the object through a Ref, which reads
 * as null once the object is gone. The waits are chosen around the longest duration plus lifetime
 * in the group.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace {

using Platform::ParticleSystem;
using Vornkit::Assembly::Miscellaneous::View::ParticleSystemView;

constexpr float kParticleFrame = 0.05f;

class ParticleSystemViewTest : public TestSupport::EngineFixture {
protected:
    ParticleSystem& AddSystem(Platform::SceneObject& object, float duration, float lifetime, bool loop,
                              bool playOnAwake = false) {
        // Settings go in before CreateComponent, so playOnAwake is known when the system is
        // created.
        ParticleSystem& system = object.AddUncreatedComponent<ParticleSystem>();
        ParticleSystem::Settings settings;
        settings.duration = duration;
        settings.startLifetime = lifetime;
        settings.loop = loop;
        settings.playOnAwake = playOnAwake;
        settings.maxParticles = 100;
        system.SetSettings(settings);
        GetEngine().CreateComponent(system);
        return system;
    }
    // The view goes on last, as scene building creates it after its hierarchy is in place.
    ParticleSystemView& AddView(Platform::SceneObject& object, bool destroyAfterPlayOnCreate) {
        ParticleSystemView& view = object.AddUncreatedComponent<ParticleSystemView>();
        // The flag has to be in place before creation, the moment at which it applies.
        view.SetDestroyAfterPlayOnCreate(destroyAfterPlayOnCreate);
        GetEngine().CreateComponent(view);
        return view;
    }
    // Rounding matters: 3.4f / 0.05f may land just below 68, and a plain cast would then lose a
    // frame.
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kParticleFrame)), kParticleFrame); }
};

TEST_F(ParticleSystemViewTest, ItGathersTheFirstSystemOfEachObjectInPreOrder) {
    Platform::SceneObject& root = CreateObject("Confetti");
    ParticleSystem& own = AddSystem(root, 1, 1, false);
    AddSystem(root, 1, 1, false); // a second one on the same object is not part of the group
    Platform::SceneObject& left = CreateObject("Left", &root);
    Platform::SceneObject& deep = CreateObject("Deep", &left);
    Platform::SceneObject& right = CreateObject("Right", &root);
    ParticleSystem& deepSystem = AddSystem(deep, 1, 1, false);
    ParticleSystem& rightSystem = AddSystem(right, 1, 1, false);
    // Deactivated before the view exists, so the gathering itself meets an inactive object.
    right.SetActive(false);
    ParticleSystemView& view = AddView(root, false);

    const auto& systems = view.ParticleSystems();
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[0].Get(), &own);
    EXPECT_EQ(systems[1].Get(), &deepSystem);
    EXPECT_EQ(systems[2].Get(), &rightSystem) << "inactive objects count too";
    EXPECT_FALSE(view.PlayOnCreate());

    view.Play();
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_TRUE(deepSystem.IsPlaying());
    view.ToggleEmissions(false);
    EXPECT_FALSE(deepSystem.EmissionEnabled());
    view.Stop();
    EXPECT_FALSE(own.IsPlaying());
}

TEST_F(ParticleSystemViewTest, PlayingSmoothlyDestroysAfterTheLongestDurationPlusLifetime) {
    Platform::SceneObject& root = CreateObject("Burst");
    AddSystem(root, 2.0f, 1.5f, false);
    AddSystem(CreateObject("Short", &root), 1.0f, 0.5f, false);
    ParticleSystemView& view = AddView(root, false);
    Platform::Ref<Platform::SceneObject> object(root);

    view.PlayAndDestroySmoothly();
    // The root needs 2.0 + 1.5 = 3.5 s and the child only 1.5 s; the object is still there at 3.4
    // s and gone by 3.6 s.
    Seconds(3.4f);
    EXPECT_NE(object.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ParticleSystemViewTest, APlayOnCreateViewRemovesItselfUnlessASystemLoops) {
    Platform::SceneObject& once = CreateObject("Once");
    AddSystem(once, 2.0f, 1.5f, false, true);
    AddView(once, true);
    Platform::Ref<Platform::SceneObject> onceRef(once);

    Platform::SceneObject& looping = CreateObject("Looping");
    AddSystem(looping, 2.0f, 1.5f, false, true);
    // One looping child is enough to keep the whole object, although the root's own system ends
    // after 3.5 s.
    AddSystem(CreateObject("Sparkles", &looping), 1.0f, 1.0f, true);
    AddView(looping, true);
    Platform::Ref<Platform::SceneObject> loopingRef(looping);

    // Not asked to: it stays.
    Platform::SceneObject& kept = CreateObject("Kept");
    AddSystem(kept, 2.0f, 1.5f, false, true);
    AddView(kept, false);
    Platform::Ref<Platform::SceneObject> keptRef(kept);

    Seconds(3.6f);
    EXPECT_EQ(onceRef.Get(), nullptr);
    Seconds(20.0f);
    EXPECT_NE(loopingRef.Get(), nullptr);
    EXPECT_NE(keptRef.Get(), nullptr);
}

TEST_F(ParticleSystemViewTest, StoppingSmoothlyEndsEmissionAtOnceAndDestroysAfterPlayOut) {
    Platform::SceneObject& root = CreateObject("Fountain");
    ParticleSystem& system = AddSystem(root, 5.0f, 1.0f, true, true);
    ParticleSystemView& view = AddView(root, true);
    Platform::Ref<Platform::SceneObject> object(root);
    Seconds(1.0f);
    ASSERT_GT(system.ParticleCount(), 0);

    view.StopAndDestroySmoothly();
    EXPECT_FALSE(system.EmissionEnabled());
    // The wait is 5.0 + 1.0 = 6 s counted from the stop, not from the start of play a second
    // earlier, so the object survives 5.9 s and is gone at 6.1 s.
    Seconds(5.9f);
    EXPECT_NE(object.Get(), nullptr);
    EXPECT_EQ(system.ParticleCount(), 0) << "the emitted particles lived out their second";
    Seconds(0.2f);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ParticleSystemViewTest, AViewDestroyedBeforeItsWaitEndsIsNotTouchedAgain) {
    Platform::SceneObject& root = CreateObject("Burst");
    AddSystem(root, 1.0f, 1.0f, false);
    AddView(root, false).PlayAndDestroySmoothly();
    Seconds(0.5f);
    // Destroyed 0.5 s into a 2 s wait; the 3 s that follow pass the moment at which the wait would
    // have ended.
    GetEngine().DestroyImmediate(root);
    Seconds(3.0f);
    EXPECT_EQ(GetScene().Find("Burst"), nullptr);
    EXPECT_TRUE(LogEntries().empty());
}

} // namespace
