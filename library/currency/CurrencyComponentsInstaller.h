#pragma once

#include "platform/di/Installer.h"

namespace Vornkit::Assembly::Currency {

// Binds the currency components placed in the context's hierarchy (a whole scene for a scene
// context), each found on first request: the CurrencyView, the DefaultCoinTarget as ICoinTarget,
// the CurrencyEarnView as ICurrencyEarnView, the currency controller as ICurrencyController, and
// the FeedbackController that the counter asks for. A request for one the hierarchy lacks fails
// with a message that names it. In scene data: {"type": "CurrencyComponentsInstaller"}.
class CurrencyComponentsInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override;
};

} // namespace Vornkit::Assembly::Currency
