#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ReadableRecord.h"
#include "platform/core/SettingsFile.h"
#include "platform/events/Event.h"

namespace Platform {

class Engine;
class LastGoodJsonFiles;

// A settings file of the data folder that designers rewrite while the game runs. Read() reads it
// once; from then on, while this object lives, it is read again as each scene load begins
// (SceneManager::LoadStarting, also raised by SceneManager::ReloadSettingsNow), and a version that
// differs from the one in use is applied, whole or not at all. A rewrite that cannot be read,
// parsed or applied is logged as an error naming the file (and the JSON path of a bad value), and
// the version in use stays.
//
// Made after the engine's SceneManager and destroyed before it (installers and game systems are).
class SettingsFileReload {
public:
    // Applies one version of the file; throws (DataFileError naming the file and JSON path, or
    // another std::exception saying why) to refuse it, having changed nothing.
    using Apply = std::function<void(const nlohmann::json& document)>;
    // Thrown by Apply for a sound version that cannot take effect yet: logged as a warning naming
    // the file, without calling it broken, and tried again at the next load.
    class NotYet : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    SettingsFileReload(Engine& engine, std::string dataPath, Apply apply);
    ~SettingsFileReload();
    SettingsFileReload(const SettingsFileReload&) = delete;
    SettingsFileReload& operator=(const SettingsFileReload&) = delete;

    // Reads and applies the file as it is now, and follows its changes from then on. Throws
    // std::invalid_argument for an unsafe path, DataFileError naming the file when it is missing or
    // bad, or what `apply` throws: there is no good version yet to keep.
    void Read();

    // A record of type T kept in `record`: each version is read whole, then assigned into the same
    // instance, so that everything handed the record sees the new values. `accepted`, when given,
    // sees each new version first and may refuse it by throwing.
    template <ReadableRecord T>
    static std::unique_ptr<SettingsFileReload> Into(Engine& engine, std::string dataPath, std::shared_ptr<T> record,
                                                    std::function<void(const T&)> accepted = {}) {
        Apply apply = [record, dataPath, accepted = std::move(accepted)](const nlohmann::json& document) {
            const std::shared_ptr<T> fresh = SettingsFile::Read<T>(document, dataPath);
            if (accepted) accepted(*fresh);
            *record = *fresh;
        };
        return std::make_unique<SettingsFileReload>(engine, std::move(dataPath), std::move(apply));
    }

private:
    void Reload();
    // Applies the version unless it is the one in use; throws as `apply`.
    void ApplyIfNew(const std::shared_ptr<const nlohmann::json>& document);

    Engine& engine_;
    std::string dataPath_;
    std::filesystem::path file_;
    Apply apply_;
    std::unique_ptr<LastGoodJsonFiles> files_;
    std::shared_ptr<const nlohmann::json> inUse_;
    EventToken token_{};
};

} // namespace Platform
