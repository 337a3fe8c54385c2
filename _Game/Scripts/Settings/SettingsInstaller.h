#pragma once

#include <memory>
#include <string>

#include "_Game/Scripts/Settings/Settings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
class SettingsFileReload;
} // namespace Platform

namespace Tossmark {

// Binds the game's Settings as one shared instance of its context, so that every context below
// (game flow, levels, players, rolls) receives the same object. In scene data the record is given
// in place or as the data path of a settings file, read when the context installs:
//   {"type": "SettingsInstaller", "fields": {"settings": {"playerThrowSpeed": 0.01, ...}}}
//   {"type": "SettingsInstaller", "fields": {"settings": "_Game/Settings/Settings.json"}}
// A record read from a file is read again into the same instance as each later scene load begins,
// so that a file changed on disk takes effect from the next level on; a file changed into something
// broken is logged and the values in use stay.
class SettingsInstaller final : public Platform::Installer {
public:
    // The instance it binds (empty until read or set).
    const std::shared_ptr<Settings>& GetSettings() const { return settings_; }
    // Replaces the instance to bind (for contexts assembled in code).
    void SetSettings(std::shared_ptr<Settings> settings);

    // A bad field, a bad record or an unsafe path throws DataFileError naming the file and path.
    void ReadFields(Platform::FieldReader& fields);
    // Reads the settings file first, if one is named: DataFileError naming it when it is missing or
    // bad, std::logic_error when the container belongs to no engine. The same instance is bound
    // again if the installer runs twice (a scene reloaded keeps its record).
    void InstallBindings(Platform::DiContainer& container) override;

private:
    void ReadSettingsFile(Platform::DiContainer& container);

    std::string settingsFile_;
    // Reads the file again into the record as scene loads begin, while it lives.
    std::shared_ptr<Platform::SettingsFileReload> reload_;
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
};

} // namespace Tossmark
