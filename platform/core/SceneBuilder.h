#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/BuiltHierarchy.h"
#include "platform/core/JsonFilePath.h"

namespace Platform {

class ComponentRegistry;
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

    // Builds one version of a template file (a template document handed to BuildTemplate).
    using TemplateBuild = std::function<BuiltHierarchy(const nlohmann::json& document)>;
    // Where the templates that documents name come from: given the template's data path and how to
    // build a version of it, the source picks the version (the file as it is now, or its last good
    // version when that one fails to read or build) and returns what was built.
    using TemplateSource = std::function<BuiltHierarchy(const std::string& path, const TemplateBuild& build)>;
    void SetTemplateSource(TemplateSource source) { templateSource_ = std::move(source); }

private:
    struct FileScope {
        const std::string& file;
        ReferenceTable& references;
        BuiltHierarchy& built;
    };

    // `top`: the object is one of the build's roots (recorded so that a failure removes it).
    SceneObject& BuildObject(const nlohmann::json& json, Scene& scene, SceneObject* parent, const JsonFilePath& path,
                             FileScope& scope, bool top);
    SceneObject& BuildTemplateInstance(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                       const JsonFilePath& path, FileScope& scope, bool top);
    void ReadObjectHeader(const nlohmann::json& json, SceneObject& object, const JsonFilePath& path, FileScope& scope,
                          bool isInstance);
    void ReadTransform(const nlohmann::json& transform, SceneObject& object, const JsonFilePath& path,
                       FileScope& scope);
    void ReadComponents(const nlohmann::json& components, SceneObject& object, const JsonFilePath& path,
                        FileScope& scope);
    void ReadComponent(const nlohmann::json& entry, SceneObject& object, const JsonFilePath& path, FileScope& scope,
                       const ComponentRegistry& registry);
    // Runs `build` (a callable taking FileScope&), resolves the file's references, and removes what
    // was built when anything throws.
    template <typename Build>
    BuiltHierarchy BuildGuarded(const Build& build, const std::string& file);

    Engine& engine_;
    TemplateSource templateSource_;
    int templateDepth_ = 0;
};

} // namespace Platform
