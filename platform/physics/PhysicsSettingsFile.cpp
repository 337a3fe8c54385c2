/*
 * Applies a physics settings document to the engine's world, at the first read and at later
 * reloads, through the callback given to its SettingsFileReload. The document is parsed and
 * checked in full, then compared with the layers that objects of open scenes are on, and only then
 * applied. A failure in either check throws before the world is touched.
 */
#include "platform/physics/PhysicsSettingsFile.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {
namespace {

// The name `settings` gives a layer: layer 0 is always "Default", an unlisted layer has none.
std::string NameGiven(const PhysicsSettings& settings, int layer) {
    if (layer == 0) return "Default";
    for (const PhysicsSettings::LayerName& named : settings.Layers()) {
        if (named.layer == layer) return named.name;
    }
    return {};
}

// The first object at or below `object` whose layer is named otherwise by `settings`; null if none.
const SceneObject* OnRenamedLayer(const SceneObject& object, const PhysicsLayers& layers,
                                  const PhysicsSettings& settings) {
    if (layers.LayerName(object.Layer()) != NameGiven(settings, object.Layer())) return &object;
    for (const auto& child : object.Children()) {
        // Depth first, stopping at the first match; one object is enough to hold the settings
        // back.
        if (const SceneObject* found = OnRenamedLayer(*child, layers, settings)) return found;
    }
    return nullptr;
}

std::string PathOf(const SceneObject& object) {
    // Built from the object upwards, so a Leg below Table below Room gives "Room/Table/Leg".
    std::string path = object.Name();
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

} // namespace

// The members are initialised in the order of their declaration, so dataPath_ copies the parameter
// before reload_ moves from it.
PhysicsSettingsFile::PhysicsSettingsFile(Engine& engine, std::string dataPath)
    : engine_(engine),
      dataPath_(dataPath),
      reload_(engine, std::move(dataPath), [this](const nlohmann::json& document) { Apply(document); }) {}

PhysicsSettingsFile& PhysicsSettingsFile::Of(Engine& engine) { return engine.GetSystem<PhysicsSettingsFile>(); }

void PhysicsSettingsFile::Apply(const nlohmann::json& document) {
    const PhysicsSettings settings = PhysicsSettings::FromJson(document, dataPath_);
    // Compares against the names still in the world, so it has to run before Apply replaces them.
    RefuseRenamingLayersInUse(settings);
    settings.Apply(PhysicsWorld::Of(engine_));
}

void PhysicsSettingsFile::RefuseRenamingLayersInUse(const PhysicsSettings& settings) const {
    const PhysicsLayers& layers = PhysicsWorld::Of(engine_).Layers();
    for (const auto& scene : engine_.Scenes()) {
        // Objects of a scene that is being unloaded do not hold the new settings back.
        if (scene->IsUnloading()) continue;
        for (const auto& root : scene->Roots()) {
            const SceneObject* object = OnRenamedLayer(*root, layers, settings);
            if (object == nullptr) continue;
            const int layer = object->Layer();
            throw SettingsFileReload::NotYet("layer " + std::to_string(layer) + " would be renamed from '" +
                                             layers.LayerName(layer) + "' to '" + NameGiven(settings, layer) +
                                             "' while '" + PathOf(*object) + "' of scene '" + scene->Name() +
                                             "' is on it; the physics settings in use stay until a load where no "
                                             "open object is on a renamed layer");
        }
    }
}

} // namespace Platform
