#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/ReadableRecord.h"
#include "platform/di/Installer.h"

namespace Platform {

class Engine;

// Maps the installer type names used by contexts in scene and template files to installer types.
// An installer with settings reads them by declaring `void ReadFields(FieldReader&)`.
class InstallerRegistry final : public EngineSystem {
public:
    static InstallerRegistry& Of(Engine& engine);

    template <typename T>
    void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Installer, T>, "installers derive from Platform::Installer");
        makers_[std::move(typeName)] = [](FieldReader& fields) -> std::shared_ptr<Installer> {
            auto installer = std::make_shared<T>();
            if constexpr (ReadableRecord<T>) installer->ReadFields(fields);
            return installer;
        };
    }
    bool Has(const std::string& typeName) const { return makers_.contains(typeName); }

    // Makes an installer from {"type": ..., "fields": {...}}; throws DataFileError naming the file
    // and path for an unknown type or a bad field.
    std::shared_ptr<Installer> Create(const nlohmann::json& entry, const std::string& file,
                                      const std::string& jsonPath) const;

private:
    std::unordered_map<std::string, std::function<std::shared_ptr<Installer>(FieldReader&)>> makers_;
};

} // namespace Platform
