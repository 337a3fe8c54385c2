#pragma once

#include <exception>
#include <string>

#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace Platform {

class Scene;

// A scene load or unload running in the background. It completes on the main thread, at the end
// of a frame, and raises Completed once (a handler added after completion is not called: check
// IsDone first).
class SceneOperation {
public:
    explicit SceneOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }
    bool IsDone() const { return done_; }
    // 0 while the file is read, 0.9 once it is parsed, 1 when done.
    float Progress() const { return progress_; }
    // The loaded scene, once a load is done and succeeded; null otherwise.
    Scene* GetScene() const { return scene_; }
    // Why the operation failed; null on success.
    std::exception_ptr Error() const { return error_; }
    bool Failed() const { return error_ != nullptr; }

    Event<SceneOperation&>& Completed() { return completed_; }

private:
    friend class SceneManager;
    void Complete(Scene* scene, std::exception_ptr error);

    std::string sceneName_;
    Scene* scene_ = nullptr;
    std::exception_ptr error_;
    float progress_ = 0.0f;
    bool done_ = false;
    Event<SceneOperation&> completed_;
};

} // namespace Platform
