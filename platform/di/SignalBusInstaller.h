#pragma once

#include "platform/di/Installer.h"

namespace Platform {

// Installs the signal bus into a context: SignalBusInstaller::Install(container) from another
// installer, or the installer itself in a context's list.
class SignalBusInstaller final : public Installer {
public:
    static void Install(DiContainer& container);

    void InstallBindings(DiContainer& container) override { Install(container); }
};

} // namespace Platform
