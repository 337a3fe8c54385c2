#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/SettingsFileReload.h"

namespace Platform {

class Engine;
class PhysicsSettings;

// The physics settings file (PhysicsSettings) of a game, applied to the engine's physics world and
// read again while the game runs, as each scene load begins (SettingsFileReload): a version that
// differs is applied whole, or not at all.
//
// Layer names are the engine's: scene files name layers, objects carry layer numbers, and code asks
// an object's layer for its name. A version that renames a layer, or takes its name away, while an
// object of an open scene is on it would change what that object is, so such a version is held back
// (logged, naming the layer and the object) and applied at a later load where no open object is on
// a layer it renames. New names, the collision matrix and gravity need no such wait.
class PhysicsSettingsFile final : public EngineSystem {
public:
    PhysicsSettingsFile(Engine& engine, std::string dataPath);

    static PhysicsSettingsFile& Of(Engine& engine);

    // Reads and applies the file, and follows its changes from then on. Throws as
    // SettingsFileReload::Read (std::invalid_argument, DataFileError naming the file).
    void Read() { reload_.Read(); }

private:
    void Apply(const nlohmann::json& document);
    // Throws SettingsFileReload::NotYet naming an object of an open scene whose layer `settings` renames.
    void RefuseRenamingLayersInUse(const PhysicsSettings& settings) const;

    Engine& engine_;
    std::string dataPath_;
    SettingsFileReload reload_;
};

} // namespace Platform
