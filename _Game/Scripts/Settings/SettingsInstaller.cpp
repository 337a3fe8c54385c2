/*
 * Provides a container with one shared settings record, given in place, by file or from code. A
 * non-empty settingsFile_ means a read is still due, and InstallBindings does it before binding.
 */
#include "_Game/Scripts/Settings/SettingsInstaller.h"

#include <cassert>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/SettingsFileReload.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void SettingsInstaller::SetSettings(std::shared_ptr<Settings> settings) {
    assert(settings && "SettingsInstaller binds a record");
    settings_ = std::move(settings);
    // Drops a pending file and the reloader, so that neither competes with the record just set.
    settingsFile_.clear();
    reload_.reset();
}

void SettingsInstaller::ReadFields(Platform::FieldReader& fields) {
    Platform::SettingsFile::ReadField(fields, "settings", *settings_, settingsFile_);
}

void SettingsInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("SettingsInstaller: the container belongs to no engine");
    settings_ = std::make_shared<Settings>();
    reload_ = Platform::SettingsFileReload::Into(*engine, settingsFile_, settings_);
    reload_->Read();
    // Cleared only after the read succeeds: if it throws, the path remains and a later install
    // tries again.
    settingsFile_.clear();
}

void SettingsInstaller::InstallBindings(Platform::DiContainer& container) {
    if (!settingsFile_.empty()) ReadSettingsFile(container);
    container.Bind<Settings>().FromInstance(settings_);
}

} // namespace Tossmark
