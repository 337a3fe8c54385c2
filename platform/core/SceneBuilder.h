#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/BuiltHierarchy.h"

namespace Platform {

class Engine;
class Scene;
class ReferenceTable;

// Builds scene objects and components from scene and template documents.
//
// A scene document is {"objects": [object...]}; a template document is one object. An object:
//   {"name": "Table", "layer": "Table" or 3, "tag": "Untagged", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//    "transform": {"type": "RectTransform", "fields": {...}},
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {...}}],
//    "children": [object...]}
// or an instance of a template: {"template": "_Game/Prefabs/Roll.json", "name": ..., "active": ...,
// "position": ..., "rotation": ..., "scale": ...}, where the given keys override the template's root.
// References ({"ref": "Level/Table"}) name objects of the same document by their path of names.
//
// Building leaves every component uncreated so that the caller can inject them; Create() then runs
// OnCreate and OnEnable in file order. A bad document throws DataFileError (file and JSON path) and
// leaves nothing behind.
class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine);

    BuiltHierarchy BuildScene(const nlohmann::json& document, Scene& scene, const std::string& file);
    BuiltHierarchy BuildTemplate(const nlohmann::json& document, Scene& scene, SceneObject* parent,
                                 const std::string& file);

    static void Create(Engine& engine, const BuiltHierarchy& built);
    static void Discard(Engine& engine, const BuiltHierarchy& built);

    // Where templates named by documents are read from; parsed templates are kept.
    void SetTemplateSource(std::function<std::shared_ptr<const nlohmann::json>(const std::string& path)> source) {
        templateSource_ = std::move(source);
    }

private:
    struct FileScope {
        const std::string& file;
        ReferenceTable& references;
        BuiltHierarchy& built;
    };

    // `top`: the object is one of the build's roots (recorded so that a failure removes it).
    SceneObject& BuildObject(const nlohmann::json& json, Scene& scene, SceneObject* parent, const std::string& path,
                             FileScope& scope, bool top);
    SceneObject& BuildTemplateInstance(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                       const std::string& path, FileScope& scope, bool top);
    void ReadObjectHeader(const nlohmann::json& json, SceneObject& object, const std::string& path, FileScope& scope,
                          bool isInstance);
    void ReadComponents(const nlohmann::json& json, SceneObject& object, const std::string& path, FileScope& scope);
    BuiltHierarchy BuildGuarded(const std::function<void(FileScope&)>& build, const std::string& file,
                                const std::function<SceneObject*(const std::string&)>& find);

    Engine& engine_;
    std::function<std::shared_ptr<const nlohmann::json>(const std::string&)> templateSource_;
    int templateDepth_ = 0;
};

} // namespace Platform
