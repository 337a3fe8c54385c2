/*
 * Follows one settings file as it changes on disk. Read applies the first version and subscribes
 * to the start of scene loads, each of which runs Reload. Both share ApplyIfNew, but Read lets
 * errors reach its caller, while Reload logs them.
 */
#include "platform/core/SettingsFileReload.h"

#include <exception>

#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/LastGoodJsonFiles.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace Platform {

SettingsFileReload::SettingsFileReload(Engine& engine, std::string dataPath, Apply apply)
    : engine_(engine),
      dataPath_(std::move(dataPath)),
      apply_(std::move(apply)),
      files_(std::make_unique<LastGoodJsonFiles>()) {}

SettingsFileReload::~SettingsFileReload() {
    // The handler captures `this`, so it must not outlive this object.
    if (token_) SceneManager::Of(engine_).LoadStarting().Unsubscribe(token_);
}

void SettingsFileReload::Read() {
    file_ = DataPath::Resolve(engine_.GetApplication().DataFolder(), dataPath_);
    ApplyIfNew(files_->Read(file_, dataPath_).document);
    // Subscribing comes after the first successful apply, so a Read that throws adds no
    // subscription. The token check keeps a second Read from subscribing twice.
    if (!token_) token_ = SceneManager::Of(engine_).LoadStarting().Subscribe([this] { Reload(); });
}

void SettingsFileReload::Reload() {
    try {
        const LastGoodJsonFiles::Reading reading = files_->Read(file_, dataPath_);
        if (!reading.brokenBecause.empty()) {
            engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(dataPath_, reading.brokenBecause));
            return;
        }
        ApplyIfNew(reading.document);
    } catch (const NotYet& wait) {
        engine_.GetLog().Warning(dataPath_ + ": " + wait.what());
    } catch (const std::exception& error) {
        engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(dataPath_, error.what()));
    }
}

void SettingsFileReload::ApplyIfNew(const std::shared_ptr<const nlohmann::json>& document) {
    // The same bytes give the same document: nothing to do.
    if (document == inUse_) return;
    // If this throws, inUse_ stays as it was, so a refused version is tried again at the next
    // load.
    apply_(*document);
    files_->Keep(file_, document);
    inUse_ = document;
}

} // namespace Platform
