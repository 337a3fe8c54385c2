#include "platform/core/SceneBuilder.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/ReferenceTable.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

// Templates may contain templates, but not themselves.
constexpr int kMaxTemplateDepth = 16;

const nlohmann::json kEmptyObject = nlohmann::json::object();

void RejectUnknownKeys(const nlohmann::json& json, std::initializer_list<const char*> known, const std::string& file,
                       const std::string& path) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool isKnown = false;
        for (const char* key : known) isKnown = isKnown || it.key() == key;
        if (!isKnown) throw DataFileError(file, JsonFile::Child(path, it.key()), "is not a known key");
    }
}

SceneObject* FindUnder(const std::vector<Ref<SceneObject>>& roots, const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& root : roots) {
        SceneObject* object = root.Get();
        if (object == nullptr || object->Name() != first) continue;
        if (slash == std::string::npos) return object;
        if (SceneObject* found = object->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace

SceneBuilder::SceneBuilder(Engine& engine) : engine_(engine) {}

BuiltHierarchy SceneBuilder::BuildGuarded(const std::function<void(FileScope&)>& build, const std::string& file,
                                          const std::function<SceneObject*(const std::string&)>& find) {
    BuiltHierarchy built;
    ReferenceTable references;
    FileScope scope{file, references, built};
    try {
        build(scope);
        references.ResolveAll(find ? find : [&](const std::string& path) { return FindUnder(built.roots, path); }, file);
    } catch (...) {
        Discard(engine_, built);
        throw;
    }
    return built;
}

BuiltHierarchy SceneBuilder::BuildScene(const nlohmann::json& document, Scene& scene, const std::string& file) {
    if (!document.is_object()) throw DataFileError(file, "$", "expected an object with \"objects\"");
    RejectUnknownKeys(document, {"objects"}, file, "$");
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) throw DataFileError(file, "$.objects", "expected an array of objects");
    return BuildGuarded(
        [&](FileScope& scope) {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                BuildObject((*objects)[i], scene, nullptr, JsonFile::Index("$.objects", i), scope, true);
            }
        },
        file, {});
}

BuiltHierarchy SceneBuilder::BuildTemplate(const nlohmann::json& document, Scene& scene, SceneObject* parent,
                                           const std::string& file) {
    return BuildGuarded(
        [&](FileScope& scope) { BuildObject(document, scene, parent, "$", scope, true); }, file,
        {});
}

SceneObject& SceneBuilder::BuildObject(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                       const std::string& path, FileScope& scope, bool top) {
    if (!json.is_object()) throw DataFileError(scope.file, path, "expected an object");
    if (json.contains("template")) return BuildTemplateInstance(json, scene, parent, path, scope, top);
    RejectUnknownKeys(json, {"name", "layer", "tag", "active", "position", "rotation", "scale", "transform", "components", "children"},
                      scope.file, path);
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string()) throw DataFileError(scope.file, JsonFile::Child(path, "name"), "expected a string");

    SceneObject& object = scene.CreateObject(name->get<std::string>(), parent);
    // Recorded at once, so that a failure further down removes it.
    if (top) scope.built.roots.emplace_back(object);
    if (const auto transform = json.find("transform"); transform != json.end()) {
        const std::string transformPath = JsonFile::Child(path, "transform");
        if (!transform->is_object() || !transform->contains("type") || !(*transform)["type"].is_string()) {
            throw DataFileError(scope.file, transformPath, "expected {\"type\": ..., \"fields\": {...}}");
        }
        RejectUnknownKeys(*transform, {"type", "fields"}, scope.file, transformPath);
        const auto fields = transform->find("fields");
        FieldReader reader(fields == transform->end() ? kEmptyObject : *fields, scope.file,
                           JsonFile::Child(transformPath, "fields"), &scope.references);
        ComponentRegistry::Of(engine_).UseTransformFromData(object, (*transform)["type"].get<std::string>(), reader);
    }
    ReadObjectHeader(json, object, path, scope, false);
    ReadComponents(json, object, path, scope);
    if (const auto children = json.find("children"); children != json.end()) {
        const std::string childrenPath = JsonFile::Child(path, "children");
        if (!children->is_array()) throw DataFileError(scope.file, childrenPath, "expected an array of objects");
        for (std::size_t i = 0; i < children->size(); ++i) {
            BuildObject((*children)[i], scene, &object, JsonFile::Index(childrenPath, i), scope, false);
        }
    }
    return object;
}

void SceneBuilder::ReadObjectHeader(const nlohmann::json& json, SceneObject& object, const std::string& path,
                                    FileScope& scope, bool isInstance) {
    if (isInstance && json.contains("name")) {
        if (!json["name"].is_string()) throw DataFileError(scope.file, JsonFile::Child(path, "name"), "expected a string");
        object.SetName(json["name"].get<std::string>());
    }
    FieldReader header(json, scope.file, path, nullptr);
    if (const auto layer = json.find("layer"); layer != json.end() && layer->is_string()) {
        const auto number = engine_.Layers().Find(layer->get<std::string>());
        if (!number) throw DataFileError(scope.file, JsonFile::Child(path, "layer"), "no layer is named '" + layer->get<std::string>() + "'");
        object.SetLayer(*number);
    } else {
        int layerNumber = object.Layer();
        header.Read("layer", layerNumber);
        if (layerNumber < 0 || layerNumber > 31) throw DataFileError(scope.file, JsonFile::Child(path, "layer"), "expected 0..31");
        object.SetLayer(layerNumber);
    }
    std::string tag = object.Tag();
    header.Read("tag", tag);
    object.SetTag(tag);

    Transform& transform = object.GetTransform();
    Vector3 position = transform.LocalPosition();
    Quaternion rotation = transform.LocalRotation();
    Vector3 scale = transform.LocalScale();
    header.Read("position", position).Read("rotation", rotation).Read("scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    bool active = object.ActiveSelf();
    header.Read("active", active);
    object.SetActive(active);
}

void SceneBuilder::ReadComponents(const nlohmann::json& json, SceneObject& object, const std::string& path,
                                  FileScope& scope) {
    const auto components = json.find("components");
    if (components == json.end()) return;
    const std::string listPath = JsonFile::Child(path, "components");
    if (!components->is_array()) throw DataFileError(scope.file, listPath, "expected an array of components");
    const ComponentRegistry& registry = ComponentRegistry::Of(engine_);
    for (std::size_t i = 0; i < components->size(); ++i) {
        const nlohmann::json& entry = (*components)[i];
        const std::string entryPath = JsonFile::Index(listPath, i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            throw DataFileError(scope.file, entryPath, "expected {\"type\": ..., \"fields\": {...}}");
        }
        RejectUnknownKeys(entry, {"type", "enabled", "fields"}, scope.file, entryPath);
        const auto fields = entry.find("fields");
        FieldReader reader(fields == entry.end() ? kEmptyObject : *fields, scope.file, JsonFile::Child(entryPath, "fields"),
                           &scope.references);
        Component& component = registry.AddFromData(object, entry["type"].get<std::string>(), reader);
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) throw DataFileError(scope.file, JsonFile::Child(entryPath, "enabled"), "expected true or false");
            component.SetEnabled(enabled->get<bool>());
        }
        scope.built.components.emplace_back(component);
    }
}

SceneObject& SceneBuilder::BuildTemplateInstance(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                                 const std::string& path, FileScope& scope, bool top) {
    RejectUnknownKeys(json, {"template", "name", "layer", "tag", "active", "position", "rotation", "scale"}, scope.file, path);
    const std::string templatePath = JsonFile::Child(path, "template");
    if (!json["template"].is_string()) throw DataFileError(scope.file, templatePath, "expected a data path");
    if (!templateSource_) throw DataFileError(scope.file, templatePath, "templates cannot be used here");
    if (templateDepth_ >= kMaxTemplateDepth) throw DataFileError(scope.file, templatePath, "templates nest too deeply (a template that contains itself?)");

    const std::string name = json["template"].get<std::string>();
    std::shared_ptr<const nlohmann::json> document;
    try {
        document = templateSource_(name);
    } catch (const DataFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw DataFileError(scope.file, templatePath, e.what());
    }

    ++templateDepth_;
    BuiltHierarchy inner;
    try {
        inner = BuildTemplate(*document, scene, parent, name);
    } catch (...) {
        --templateDepth_;
        throw;
    }
    --templateDepth_;
    for (auto& component : inner.components) scope.built.components.push_back(component);
    SceneObject& root = *inner.roots.front().Get();
    if (top) scope.built.roots.emplace_back(root);
    ReadObjectHeader(json, root, path, scope, true);
    return root;
}

void SceneBuilder::Create(Engine& engine, const BuiltHierarchy& built) {
    for (const auto& ref : built.components) {
        if (Component* component = ref.Get()) engine.CreateComponent(*component);
    }
}

void SceneBuilder::Discard(Engine& engine, const BuiltHierarchy& built) {
    for (const auto& ref : built.roots) {
        if (SceneObject* object = ref.Get()) engine.DestroyImmediate(*object);
    }
}

} // namespace Platform
