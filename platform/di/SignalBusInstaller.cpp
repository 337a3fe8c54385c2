/*
 * Forwards both ways of installing to the container's own InstallSignalBus.
 */
#include "platform/di/SignalBusInstaller.h"

#include "platform/di/DiContainer.h"

namespace Platform {

void SignalBusInstaller::Install(DiContainer& container) { container.InstallSignalBus(); }

} // namespace Platform
