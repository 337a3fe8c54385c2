#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace Platform {

class Application;
class FieldReader;
class PhysicsWorld;

// The project's physics setup as data, so that the game ships it as a settings file
// ("_Game/Settings/Physics.json"):
//   {"layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}],
//    "ignoredCollisions": [["Table", "Ground"]],
//    "gravity": [0, -9.81, 0]}
// Layers 1..31 may be named, each with a name of its own (layer 0 is always "Default"). Each
// ignored pair names two layers of the record (or "Default") whose bodies never touch; a layer
// may be paired with itself. Absent fields keep the defaults: no named layers, every pair of
// layers colliding, gravity 9.81 down.
class PhysicsSettings {
public:
    struct LayerName {
        int layer = 0;
        std::string name;

        // "layer" (1..31), "name" (not empty, not "Default").
        void ReadFields(FieldReader& fields);
    };
    struct LayerPair {
        int a = 0;
        int b = 0;
    };

    // Reads a settings file at a data path below the application's data folder. Throws
    // std::invalid_argument for an unsafe path, DataFileError naming the path (and the JSON path of
    // a bad value) for a missing or bad file.
    static PhysicsSettings Load(const Application& application, const std::string& dataPath);
    // The record of a parsed document; `file` names it in errors.
    static PhysicsSettings FromJson(const nlohmann::json& document, const std::string& file);

    // "layers", "ignoredCollisions", "gravity"; a bad value fails with its JSON path.
    void ReadFields(FieldReader& fields);

    // Makes the world's layer table the record's: its names (every other layer but 0 loses its
    // name), every pair of layers colliding except the ignored ones, and its gravity. The names
    // are the engine's, shared with scene files, once the world is the engine's.
    void Apply(PhysicsWorld& world) const;

    const std::vector<LayerName>& Layers() const { return layers_; }
    const std::vector<LayerPair>& IgnoredCollisions() const { return ignored_; }
    const Vector3& Gravity() const { return gravity_; }

private:
    int LayerNamed(const std::string& name) const;

    std::vector<LayerName> layers_;
    std::vector<LayerPair> ignored_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

} // namespace Platform
