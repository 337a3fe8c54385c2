/*
 * Checks how an Engine is put together from its platform systems. PlatformSystems::AddTo adds the
 * common set and AddInput adds the input of a run, after which the static Of lookups find them by
 * engine. A lookup for something that was not added throws a std::logic_error naming it, as does
 * adding a system twice. Each test assembles its own engine, so no state passes between them.
 */
#include "platform/systems/PlatformSystems.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/assets/AssetBundleLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/net/WebClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"

namespace {

using Platform::Engine;
using Platform::PlatformSystems;

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// The message of the std::logic_error that `call` throws; empty when it throws none.
template <typename Call>
std::string LogicErrorOf(Call call) {
    // Only std::logic_error is caught. Another exception type passes through and fails the test,
    // so it cannot be mistaken for an empty message. The text is copied into the result before the
    // exception object is gone.
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return {};
}

TEST(PlatformSystemsTest, EveryLookupFindsTheOneSystemMadeWhereTheEngineWasAssembled) {
    Engine engine(QuietOptions());
    PlatformSystems::AddTo(engine);
    // Each lookup, asked twice, reaches the same system: nothing is made by asking.
    EXPECT_EQ(&Platform::PhysicsWorld::Of(engine), &Platform::PhysicsWorld::Of(engine));
    // Addresses are compared, so an equal but separate object would not pass.
    EXPECT_EQ(&Platform::PhysicsWorld::Of(engine), &engine.GetSystem<Platform::PhysicsWorld>());
    EXPECT_EQ(&Platform::TweenEngine::Of(engine), &engine.GetSystem<Platform::TweenEngine>());
    EXPECT_EQ(&Platform::SceneManager::Of(engine), &engine.GetSystem<Platform::SceneManager>());
    // The error for a missing store names KeyValueStoreSystem, so here two lookups are compared
    // instead of fetching the store's own type with GetSystem.
    EXPECT_EQ(&Platform::KeyValueStore::Of(engine), &Platform::KeyValueStore::Of(engine));
    EXPECT_EQ(&Platform::AnalyticsSink::Of(engine), &Platform::AnalyticsSink::Of(engine));
    EXPECT_NE(engine.FindSystem<Platform::AssetBundleLoader>(), nullptr);
    EXPECT_NE(engine.FindSystem<Platform::WebClient>(), nullptr);
    // Input belongs to the kind of run.
    EXPECT_EQ(engine.FindSystem<Platform::InputSystem>(), nullptr);
    EXPECT_EQ(engine.FindSystem<Platform::EventSystem>(), nullptr);
}

TEST(PlatformSystemsTest, ASystemTheEngineWasNotAssembledWithIsAnErrorNamingItNeverMadeOnDemand) {
    Engine engine(QuietOptions());
    EXPECT_EQ(LogicErrorOf([&] { Platform::PhysicsWorld::Of(engine); }),
              "Engine: no PhysicsWorld system; add it where the engine is assembled");
    // The failed lookup above must not have left a system behind.
    EXPECT_EQ(engine.FindSystem<Platform::PhysicsWorld>(), nullptr);
    EXPECT_NE(LogicErrorOf([&] { Platform::KeyValueStore::Of(engine); }).find("KeyValueStoreSystem"),
              std::string::npos);
}

TEST(PlatformSystemsTest, AssemblingTwiceIsRefusedNamingTheFirstSystemAlreadyThere) {
    Engine engine(QuietOptions());
    PlatformSystems::AddTo(engine);
    Platform::TweenEngine& tweens = Platform::TweenEngine::Of(engine);
    // The loader is named because it is the first system the second call finds present. A change
    // to the order in AddTo can change this text.
    EXPECT_EQ(LogicErrorOf([&] { PlatformSystems::AddTo(engine); }),
              "Engine: the AssetBundleLoader system is already added");
    EXPECT_EQ(LogicErrorOf([&] { engine.AddSystem<Platform::TweenEngine>(&engine); }),
              "Engine: the TweenEngine system is already added");
    // The refused calls leave the first TweenEngine in place at its old address.
    EXPECT_EQ(&Platform::TweenEngine::Of(engine), &tweens);
}

TEST(PlatformSystemsTest, ThePhysicsWorldNamesLayersWithTheEnginesNames) {
    Engine engine(QuietOptions());
    PlatformSystems::AddTo(engine);
    // The name is set after assembly, so the physics world has to see the engine's current names
    // and not a copy taken when it was added.
    engine.Layers().Set(8, "Table");
    EXPECT_EQ(Platform::PhysicsWorld::Of(engine).Layers().LayerName(8), "Table");
    EXPECT_EQ(Platform::PhysicsWorld::Of(engine).Layers().NameToLayer("Table"), 8);
}

TEST(PlatformSystemsTest, InputGivesTheRunsScreenAndAnEventSystemOverIt) {
    Engine engine(QuietOptions());
    const Platform::ScreenMetrics screen{720, 1280, 320.0f};
    // Input goes in before the common set here. Without this call no EventSystem exists, as the
    // first test shows.
    Platform::InputSystem& input = PlatformSystems::AddInput(engine, screen);
    PlatformSystems::AddTo(engine);
    EXPECT_EQ(&engine.GetSystem<Platform::InputSystem>(), &input);
    EXPECT_EQ(Platform::InputSystem::ScreenOf(engine), screen);
    EXPECT_NE(engine.FindSystem<Platform::EventSystem>(), nullptr);
}

} // namespace
