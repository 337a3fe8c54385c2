#pragma once

#include "platform/di/Installer.h"

namespace Tossmark {

class ScopedSubscriptions;

// The game scene's composition root: run-time switches (frame rate, logging, promise errors), the
// signal bus, the four long-lived controllers under "Default Controllers", the camera contract and
// the scene-wide signals. The subscriptions it makes to engine-wide events end with its context, so
// a restarted game scene does not leave the old handlers behind.
class DefaultInstaller final : public Platform::Installer {
public:
    static constexpr const char* DefaultControllersGroup = "Default Controllers";

    // std::logic_error when the container belongs to no engine.
    void InstallBindings(Platform::DiContainer& container) override;

private:
    static void SubscribeUnhandledPromiseLogger(Platform::DiContainer& container, ScopedSubscriptions& subscriptions);
    static void SubscribeDebugClear(Platform::DiContainer& container, ScopedSubscriptions& subscriptions);
    static void BindControllers(Platform::DiContainer& container);
    static void DeclareSignals(Platform::DiContainer& container);
};

} // namespace Tossmark
