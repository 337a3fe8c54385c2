#pragma once

#include <memory>

#include "library/currency/CurrencySettings.h"
#include "platform/di/Installer.h"

namespace Vornkit::Assembly::Currency {

// Binds one CurrencySettings (the defaults, then the fields of its settings data) for every
// component of the context that asks for it.
class CurrencyInstaller final : public Platform::Installer {
public:
    CurrencyInstaller() : settings_(std::make_shared<CurrencySettings>()) {}

    const std::shared_ptr<CurrencySettings>& Settings() const { return settings_; }
    void InstallBindings(Platform::DiContainer& container) override;
    void ReadFields(Platform::FieldReader& fields) { settings_->ReadFields(fields); }

private:
    std::shared_ptr<CurrencySettings> settings_;
};

} // namespace Vornkit::Assembly::Currency
