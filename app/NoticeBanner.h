#pragma once

#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace Platform {
class Engine;
class SceneObject;
class Text;
} // namespace Platform

namespace Tossmark::App {

// The window's notice line: the newest notice of the run (a save that fails, a level that was
// skipped) shown across the top of the screen for a few seconds, over everything else. It lives in
// a scene of its own, made again when a restart of the game has closed it.
class NoticeBanner final : public Platform::EngineSystem {
public:
    // How long a notice stays on screen, in real seconds.
    static constexpr double kShownSeconds = 6.0;

    explicit NoticeBanner(Platform::Engine& engine) : engine_(engine) {}

    void OnInputPhase() override;

    // The line as shown now: empty while no notice is up.
    std::string ShownText() const;

private:
    void Build();

    Platform::Engine& engine_;
    Platform::Ref<Platform::SceneObject> banner_;
    Platform::Ref<Platform::Text> text_;
};

} // namespace Tossmark::App
