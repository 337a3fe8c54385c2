/*
 * Turns scene loads into promises and checks that they settle as the load does: resolved on
 * success, rejected with the load's error on failure. Each outcome is tested with a promise taken
 * while the load runs and with one taken after it has ended. The engine must be stepped for a load
 * to complete, so the tests drive frames themselves between starting a load and looking at its
 * promise.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "library/extensions/AsyncOperations.h"
#include "platform/core/SceneManager.h"

namespace {

using Platform::Promise;
using Platform::SceneManager;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::AsyncOperations;

class AsyncOperationsTest : public TestSupport::EngineFixture {
protected:
    // Broken.json is cut off in the middle of its array. It is in the build list like the good
    // scene, so its load fails on the content and not on an unknown name.
    AsyncOperationsTest() : EngineFixture(DataFolder::Temporary) {
        WriteDataFile("Scenes/Level01.json", R"({"objects": [{"name": "Level"}]})");
        WriteDataFile("Scenes/Broken.json", R"({"objects": [)");
        Manager().SetBuildList({"Scenes/Level01.json", "Scenes/Broken.json"});
    }
    SceneManager& Manager() { return SceneManager::Of(GetEngine()); }

    // Frames go on while the file is read on a worker thread.
    void StepUntilDone(const Platform::SceneOperation& operation) {
        // Sleeping 1 ms per frame gives the worker time to read; the limit of 5000 frames, at
        // least 5 s, turns a stuck load into a failure instead of an endless loop.
        for (int i = 0; i < 5000 && !operation.IsDone(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(operation.IsDone());
    }
};

TEST_F(AsyncOperationsTest, ALoadResolvesWhenItCompletesAndADoneOneAtOnce) {
    auto load = Manager().LoadSceneAsync("Level01");
    const Promise<void> loaded = AsyncOperations::GetPromise(*load);
    bool sceneThere = false;
    // The callback looks for the scene at the moment of resolving, so it proves that the scene can
    // be found by the time dependants run.
    loaded.Then([&] { sceneThere = GetEngine().FindScene("Level01") != nullptr; });
    EXPECT_TRUE(loaded.IsPending());
    StepUntilDone(*load);
    EXPECT_TRUE(loaded.IsResolved());
    EXPECT_TRUE(sceneThere);

    EXPECT_TRUE(AsyncOperations::GetPromise(*load).IsResolved()) << "already done";
}

// Broken fails while its promise is pending. Level99 is not in the build list, and its promise is
// taken only after the failure, so it must come back already rejected with the error kept by the
// operation.
TEST_F(AsyncOperationsTest, AFailedOperationRejectsWithItsError) {
    auto broken = Manager().LoadSceneAsync("Broken");
    const Promise<void> pending = AsyncOperations::GetPromise(*broken);
    StepUntilDone(*broken);
    ASSERT_TRUE(pending.IsRejected());
    EXPECT_THAT(Platform::Promises::ExceptionMessage(pending.Error()), testing::HasSubstr("Broken.json"));

    auto missing = Manager().LoadSceneAsync("Level99");
    StepUntilDone(*missing);
    const Promise<void> afterDone = AsyncOperations::GetPromise(*missing);
    ASSERT_TRUE(afterDone.IsRejected()) << "already failed";
    EXPECT_THAT(Platform::Promises::ExceptionMessage(afterDone.Error()), testing::HasSubstr("Level99"));
}

} // namespace
