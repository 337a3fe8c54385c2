/*
 * Steps an engine frame by frame to check a loader component that opens the next scene of the
 * build list, and checks a run-once initializer without an engine. The scene tests set the build
 * list, put the loader on an object and call Step(); the outcome shows in ActiveScene() and in a
 * Ref to the loader's object, which tests false once that object is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "library/miscellaneous/Initializer.h"
#include "library/miscellaneous/LoadNextSceneController.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace {

using Vornkit::Assembly::Miscellaneous::Initializer;
using Vornkit::Assembly::Miscellaneous::LoadNextSceneController;

// Runs over a temporary data folder, because the first test writes scene files of its own.
class StartupTest : public TestSupport::EngineFixture {
protected:
    StartupTest() : EngineFixture(DataFolder::Temporary) {}
};

TEST_F(StartupTest, TheStartupLoaderOpensTheNextSceneActivatesMainSceneAndRemovesItself) {
    WriteDataFile("Scenes/Startup.json", R"({"objects": []})");
    WriteDataFile("Scenes/Main Scene.json", R"({"objects": [{"name": "Game"}]})");
    auto& scenes = Platform::SceneManager::Of(GetEngine());
    scenes.SetBuildList({"Scenes/Startup.json", "Scenes/Main Scene.json"});
    auto& loader = CreateObject("Loader").AddComponent<LoadNextSceneController>();
    const Platform::Ref<Platform::SceneObject> loaderObject(loader.Owner());
    Platform::Scene* startup = &GetScene();

    // Bounded, so that a scene that never opens fails the assertion below instead of hanging. The
    // 1 ms sleep gives a load that needs real time the chance to go on between frames.
    for (int i = 0; i < 1000 && GetEngine().FindScene("Main Scene") == nullptr; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(GetEngine().FindScene("Main Scene"), nullptr) << testing::PrintToString(LogMessages());
    EXPECT_EQ(GetEngine().ActiveScene(), startup);
    // The three changes come on separate frames: the scene is found first, becomes active one step
    // later, and the loader goes one step after that.
    Step();
    EXPECT_EQ(GetEngine().ActiveScene()->Name(), "Main Scene");
    EXPECT_TRUE(loaderObject);
    Step();
    EXPECT_FALSE(loaderObject);
}

TEST_F(StartupTest, TheStartupLoaderStaysWhenTheNextSceneCannotBeLoaded) {
    // The list holds the startup scene alone, so there is no next entry to open.
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Startup.json"});
    auto& loader = CreateObject("Loader").AddComponent<LoadNextSceneController>();
    const Platform::Ref<Platform::SceneObject> loaderObject(loader.Owner());
    Step(10);
    EXPECT_TRUE(loaderObject);
    EXPECT_EQ(GetEngine().ActiveScene(), &GetScene());
    ASSERT_FALSE(LogEntries().empty());
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
}

TEST(InitializerTest, RunsItsCallbackOnceEvenWhenCalledAgainFromIt) {
    Initializer initializer;
    int runs = 0;
    initializer.SetDelegate([&] {
        ++runs;
        // The nested call must find the callback already marked as run, or it would recurse
        // without end.
        initializer.Init();
    });
    initializer.Init();
    initializer.Init();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(initializer.Initialized());

    Initializer empty;
    empty.Init();
    EXPECT_TRUE(empty.Initialized());
    // Init() on an empty initializer counts as done, so a delegate set afterwards is not run and
    // runs stays 1.
    empty.SetDelegate([&] { ++runs; });
    empty.Init();
    EXPECT_EQ(runs, 1);
}

} // namespace
