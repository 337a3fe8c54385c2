#include "_Game/Scripts/Settings/SettingsInstaller.h"

#include <cassert>
#include <stdexcept>

#include "platform/core/DataFileError.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsFile.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

class SettingsInstaller::FileReload {
public:
    FileReload(Platform::Engine& engine, std::string dataPath, std::shared_ptr<Settings> settings)
        : engine_(engine), dataPath_(std::move(dataPath)), settings_(std::move(settings)) {
        token_ = Platform::SceneManager::Of(engine_).LoadStarting().Subscribe([this] { Reload(); });
    }
    // Installers end with their scene, before the engine's systems.
    ~FileReload() { Platform::SceneManager::Of(engine_).LoadStarting().Unsubscribe(token_); }
    FileReload(const FileReload&) = delete;
    FileReload& operator=(const FileReload&) = delete;

private:
    void Reload() {
        try {
            // Assigned in place: everything injected with the record sees the new values.
            *settings_ = *Platform::SettingsFile::Read<Settings>(engine_.GetApplication(), dataPath_);
        } catch (const Platform::DataFileError& error) {
            engine_.GetLog().Error(std::string(error.what()) + "; the settings in use stay");
        }
    }

    Platform::Engine& engine_;
    std::string dataPath_;
    std::shared_ptr<Settings> settings_;
    Platform::EventToken token_{};
};

void SettingsInstaller::SetSettings(std::shared_ptr<Settings> settings) {
    assert(settings && "SettingsInstaller binds a record");
    settings_ = std::move(settings);
    settingsFile_.clear();
    reload_.reset();
}

void SettingsInstaller::ReadFields(Platform::FieldReader& fields) {
    Platform::SettingsFile::ReadField(fields, "settings", *settings_, settingsFile_);
}

void SettingsInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("SettingsInstaller: the container belongs to no engine");
    settings_ = Platform::SettingsFile::Read<Settings>(engine->GetApplication(), settingsFile_);
    reload_ = std::make_shared<FileReload>(*engine, settingsFile_, settings_);
    settingsFile_.clear();
}

void SettingsInstaller::InstallBindings(Platform::DiContainer& container) {
    if (!settingsFile_.empty()) ReadSettingsFile(container);
    container.Bind<Settings>().FromInstance(settings_);
}

} // namespace Tossmark
