/*
 * Loads the scene at a fixed place in the build list, makes the main scene active and then
 * destroys its own object. All of it happens in one routine started on the first frame, which
 * waits for the load and then for one more frame. A failed load ends the routine early, with the
 * active scene unchanged and this object still there.
 */
#include "library/miscellaneous/LoadNextSceneController.h"

#include <string>

#include "library/debug/DebugTools.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneLoader.h"

namespace Vornkit::Assembly::Miscellaneous {

void LoadNextSceneController::Inject(Platform::Injector& injector) { injector.Optional(sceneLoader_); }

void LoadNextSceneController::OnFirstFrame() { StartRoutine(LoadNextScene()); }

Platform::Routine LoadNextSceneController::LoadNextScene() {
    Platform::Engine& engine = GetEngine();
    auto& scenes = Platform::SceneManager::Of(engine);
    const auto& buildList = scenes.BuildList();
    // The optional loader takes a scene name, so it is used only when the build list reaches the
    // index; otherwise the scene manager gets the bare index.
    const std::shared_ptr<Platform::SceneOperation> load =
        sceneLoader_ && buildList.size() > kNextSceneBuildIndex
            ? sceneLoader_->LoadSceneAsync(Platform::SceneManager::SceneNameOf(buildList[kNextSceneBuildIndex]))
            : scenes.LoadSceneAsync(kNextSceneBuildIndex);
    // The scene is read in the background: "a frame later" counts from when it is open.
    auto loaded = Platform::WaitUntil{[load] { return load->IsDone(); }};
    co_await loaded;
    if (load->Failed()) co_return;

    // A missing main scene is logged but does not stop the routine: the active scene is left alone
    // and the object is still destroyed.
    if (Platform::Scene* main = engine.FindScene(kMainSceneName)) {
        engine.SetActiveScene(*main);
    } else {
        Debug::DebugTools::LogError(*this, std::string("No open scene is named \"") + kMainSceneName + "\"", &Owner());
    }
    co_await Platform::NextFrame{};
    engine.Destroy(Owner());
}

} // namespace Vornkit::Assembly::Miscellaneous
