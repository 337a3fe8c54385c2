#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/di/Injectable.h"

namespace Platform {
class SceneLoader;
}

namespace Vornkit::Assembly::Miscellaneous {

// The start-up scene's one job: on its first frame it opens the scene at build index 1 next to
// the open ones (through the injected scene loader when there is one, so the new scene's context
// is a child of this one's), makes the scene named "Main Scene" the active one a frame after the
// load is done, and destroys its own object a frame later. A failed load is logged by the scene
// manager and leaves the loader in place; a loaded build without "Main Scene" is logged as an error.
class LoadNextSceneController : public Platform::Component, public Platform::Injectable {
public:
    static constexpr int kNextSceneBuildIndex = 1;
    static constexpr const char* kMainSceneName = "Main Scene";

    void Inject(Platform::Injector& injector) override;
    void OnFirstFrame() override;

private:
    Platform::Routine LoadNextScene();

    std::shared_ptr<Platform::SceneLoader> sceneLoader_;
};

} // namespace Vornkit::Assembly::Miscellaneous
