/*
 * Turns a JSON document into checked physics settings and writes them into a physics world.
 * Reading goes through a FieldReader that reports a bad value with its JSON path; layer names are
 * resolved to numbers while reading, so applying needs no lookups. Applying first resets the
 * world's names and collision matrix, which makes the result independent of the settings applied
 * before.
 */
#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {
namespace {

constexpr const char* kDefaultLayer = "Default";

} // namespace

void PhysicsSettings::LayerName::ReadFields(FieldReader& fields) {
    fields("layer", layer)("name", name);
    if (layer < 1 || layer >= PhysicsLayers::kCount)
        fields.Fail(fields.Path() + ".layer", "expected a layer of 1..31 (0 is \"Default\")");
    if (name.empty()) fields.Fail(fields.Path() + ".name", "a layer name is not empty");
    if (name == kDefaultLayer) fields.Fail(fields.Path() + ".name", "\"Default\" is the name of layer 0");
}

PhysicsSettings PhysicsSettings::Load(const Application& application, const std::string& dataPath) {
    return FromJson(JsonFile::Read(DataPath::Resolve(application.DataFolder(), dataPath), dataPath), dataPath);
}

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& document, const std::string& file) {
    FieldReader fields(document, file, "$", nullptr);
    PhysicsSettings settings;
    settings.ReadFields(fields);
    // Has to follow ReadFields: only then does a field left unread mean one that the settings do
    // not know.
    fields.RejectUnread();
    return settings;
}

void PhysicsSettings::ReadFields(FieldReader& fields) {
    const std::string layersPath = fields.Path() + ".layers";
    const std::string pairsPath = fields.Path() + ".ignoredCollisions";
    std::vector<LayerName> layers;
    std::vector<std::vector<std::string>> pairs;
    fields("layers", layers)("ignoredCollisions", pairs)("gravity", gravity_);

    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Each entry is compared with the earlier ones, so the error points at the later of two
        // duplicates.
        for (std::size_t j = 0; j < i; ++j) {
            const std::string entry = JsonFile::Index(layersPath, i);
            if (layers[j].layer == layers[i].layer)
                fields.Fail(entry + ".layer", "layer " + std::to_string(layers[i].layer) + " is named twice");
            if (layers[j].name == layers[i].name)
                fields.Fail(entry + ".name", "two layers are named '" + layers[i].name + "'");
        }
    }
    // Must be stored before the pairs are read, because LayerNamed searches layers_.
    layers_ = std::move(layers);

    std::vector<LayerPair> ignored;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string entry = JsonFile::Index(pairsPath, i);
        if (pairs[i].size() != 2) fields.Fail(entry, "expected the names of two layers");
        LayerPair pair;
        int* ends[2] = {&pair.a, &pair.b};
        for (std::size_t end = 0; end < 2; ++end) {
            *ends[end] = LayerNamed(pairs[i][end]);
            // LayerNamed gives -1 for a name that is neither "Default" nor in this document's own
            // layer list; names already in the engine's table do not count.
            if (*ends[end] < 0) fields.Fail(JsonFile::Index(entry, end), "no layer is named '" + pairs[i][end] + "'");
        }
        ignored.push_back(pair);
    }
    ignored_ = std::move(ignored);
}

int PhysicsSettings::LayerNamed(const std::string& name) const {
    if (name == kDefaultLayer) return 0;
    for (const LayerName& layer : layers_) {
        if (layer.name == name) return layer.layer;
    }
    return -1;
}

void PhysicsSettings::Apply(PhysicsWorld& world) const {
    PhysicsLayers& layers = world.Layers();
    // Clearing every name first removes those the settings no longer list, and lets two layers
    // swap names without both holding the same one in between.
    for (int layer = 1; layer < PhysicsLayers::kCount; ++layer) layers.SetLayerName(layer, {});
    for (const LayerName& layer : layers_) layers.SetLayerName(layer.layer, layer.name);
    for (int a = 0; a < PhysicsLayers::kCount; ++a) {
        // Starting at b = a covers each unordered pair once, a layer with itself included, since
        // SetLayersCollide writes both directions.
        for (int b = a; b < PhysicsLayers::kCount; ++b) layers.SetLayersCollide(a, b, true);
    }
    for (const LayerPair& pair : ignored_) layers.SetLayersCollide(pair.a, pair.b, false);
    world.SetGravity(gravity_);
}

} // namespace Platform
