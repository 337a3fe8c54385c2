/*
 * Turns parsed JSON into scene objects with their transforms and components, all or nothing per
 * document. BuildScene and BuildTemplate run BuildObject inside BuildGuarded, which resolves
 * references once the whole document is built and discards the new roots on any exception.
 * BuildObject calls itself for children and hands entries with a "template" key to
 * BuildTemplateInstance, which leads back to BuildTemplate for the other document. The FileScope
 * passed down carries the file name, the pending references and the lists of roots and components
 * built. Create is a separate step for the caller, taken on the finished result.
 */
#include "platform/core/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/ReferenceTable.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

// Templates may contain templates, but not themselves.
constexpr int kMaxTemplateDepth = 16;

// Stands in for a missing "fields" object, so that readers are set up the same way in both cases.
// It lives as long as the program, so a reference to it does not dangle.
const nlohmann::json kEmptyObject = nlohmann::json::object();

void RejectUnknownKeys(const nlohmann::json& json, std::initializer_list<std::string_view> known,
                       const std::string& file, const JsonFilePath& path) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool isKnown = false;
        for (const std::string_view key : known) isKnown = isKnown || it.key() == key;
        if (!isKnown) throw DataFileError(file, path.Child(it.key()).ToString(), "is not a known key");
    }
}

// An object's values under the keys that a reader knows, found in one walk over the object instead
// of a search of its tree per key, and the first key (in the object's order) that it does not know.
template <std::size_t N>
class KnownKeys {
public:
    // Anything but an object has none of the keys.
    KnownKeys(const nlohmann::json& object, const std::array<std::string_view, N>& names) {
        if (!object.is_object()) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            const auto known = std::find(names.begin(), names.end(), std::string_view(key));
            if (known != names.end()) {
                // Points into the document, so a KnownKeys must not outlive the JSON it was made
                // from.
                values_[static_cast<std::size_t>(known - names.begin())] = &*it;
            } else if (unknown_ == nullptr) {
                // Only noted here, not thrown: the caller may first find that the entry is a
                // template instance, which has its own set of allowed keys, or that a required key
                // is missing.
                unknown_ = &key;
            }
        }
    }
    // The value under the index-th name, or null when the object lacks it.
    const nlohmann::json* operator[](std::size_t index) const { return values_[index]; }
    // The string under the index-th name, or null when it is absent or not a string.
    const std::string* String(std::size_t index) const {
        const nlohmann::json* value = values_[index];
        return value == nullptr ? nullptr : value->get_ptr<const std::string*>();
    }
    void RejectUnknown(const std::string& file, const JsonFilePath& path) const {
        if (unknown_ != nullptr) throw DataFileError(file, path.Child(*unknown_).ToString(), "is not a known key");
    }

private:
    std::array<const nlohmann::json*, N> values_{};
    const std::string* unknown_ = nullptr;
};

// The keys of an object and of a component or transform entry, in the order of the indices below.
constexpr std::array<std::string_view, 11> kObjectKeys = {"template",  "name",       "layer",    "tag",
                                                          "active",    "position",   "rotation", "scale",
                                                          "transform", "components", "children"};
// Each enumerator is the position of its name in kObjectKeys. A key added to one must go to the
// same place in the other, or lookups return the value of a neighbouring key.
enum ObjectKey : std::size_t {
    kTemplateKey,
    kNameKey,
    kLayerKey,
    kTagKey,
    kActiveKey,
    kPositionKey,
    kRotationKey,
    kScaleKey,
    kTransformKey,
    kComponentsKey,
    kChildrenKey
};
constexpr std::array<std::string_view, 3> kEntryKeys = {"type", "fields", "enabled"};
enum EntryKey : std::size_t { kTypeKey, kFieldsKey, kEnabledKey };

// The string at `key` of an object, or null when it is absent or not a string.
const std::string* FindString(const nlohmann::json& json, std::string_view key) {
    const auto it = json.find(key);
    return it == json.end() || !it->is_string() ? nullptr : &it->get_ref<const std::string&>();
}

// Matches the first name against the roots and leaves the rest to SceneObject::Find:
// "Level/Runtime/Table" looks for a root "Level", then for "Runtime/Table" under it. Without a
// slash the whole path is the root's name.
SceneObject* FindUnder(const std::vector<Ref<SceneObject>>& roots, const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& root : roots) {
        SceneObject* object = root.Get();
        if (object == nullptr || object->Name() != first) continue;
        if (slash == std::string::npos) return object;
        // A miss does not end the search, since another root may have the same name.
        if (SceneObject* found = object->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace

SceneBuilder::SceneBuilder(Engine& engine) : engine_(engine) {}

template <typename Build>
BuiltHierarchy SceneBuilder::BuildGuarded(const Build& build, const std::string& file) {
    // The scope refers to these two locals, so it is valid only during this call. Each document
    // gets its own pair, which means a template's references are looked up among the template's
    // own objects and not in the file that uses it.
    BuiltHierarchy built;
    ReferenceTable references;
    FileScope scope{file, references, built};
    try {
        build(scope);
        // Waits until the build is over because a reference may point at an object further down in
        // the document. A target that cannot be found throws, and so discards the hierarchy like
        // any other failure.
        if (!references.Empty()) {
            references.ResolveAll([&](const std::string& path) { return FindUnder(built.roots, path); }, file);
        }
    } catch (...) {
        Discard(engine_, built);
        throw;
    }
    return built;
}

BuiltHierarchy SceneBuilder::BuildScene(const nlohmann::json& document, Scene& scene, const std::string& file) {
    // These checks stand outside BuildGuarded because nothing has been created yet that would need
    // removing.
    if (!document.is_object()) throw DataFileError(file, "$", "expected an object with \"objects\"");
    const JsonFilePath start("$");
    RejectUnknownKeys(document, {"objects"}, file, start);
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        throw DataFileError(file, "$.objects", "expected an array of objects");
    const JsonFilePath objectsPath = start.Child("objects");
    return BuildGuarded(
        [&](FileScope& scope) {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                BuildObject((*objects)[i], scene, nullptr, objectsPath.Index(i), scope, true);
            }
        },
        file);
}

BuiltHierarchy SceneBuilder::BuildTemplate(const nlohmann::json& document, Scene& scene, SceneObject* parent,
                                           const std::string& file) {
    const JsonFilePath start("$");
    // The document is itself the object, so its path is plain "$". It counts as a top object even
    // under a parent: that records it as the root from which references are searched and which is
    // removed on failure.
    return BuildGuarded([&](FileScope& scope) { BuildObject(document, scene, parent, start, scope, true); }, file);
}

SceneObject& SceneBuilder::BuildObject(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                       const JsonFilePath& path, FileScope& scope, bool top) {
    if (!json.is_object()) throw DataFileError(scope.file, path.ToString(), "expected an object");
    const KnownKeys keys(json, kObjectKeys);
    // Must come before the check for unknown keys, since the two forms allow different ones:
    // "children" is accepted here but rejected for a template instance.
    if (keys[kTemplateKey] != nullptr) return BuildTemplateInstance(json, scene, parent, path, scope, top);
    keys.RejectUnknown(scope.file, path);
    const std::string* name = keys.String(kNameKey);
    if (name == nullptr) throw DataFileError(scope.file, path.Child("name").ToString(), "expected a string");

    SceneObject& object = scene.CreateObject(*name, parent);
    // Recorded at once, so that a failure further down removes it.
    if (top) scope.built.roots.emplace_back(object);
    // Goes before the header, which takes its starting position, rotation and scale from the
    // transform the object has by then and writes the results back to it.
    if (const nlohmann::json* transform = keys[kTransformKey]) ReadTransform(*transform, object, path, scope);
    ReadObjectHeader(json, object, path, scope, false);
    // An object's own components are recorded before those of its children, and Create later
    // follows that order.
    if (const nlohmann::json* components = keys[kComponentsKey]) ReadComponents(*components, object, path, scope);
    if (const nlohmann::json* children = keys[kChildrenKey]) {
        const JsonFilePath childrenPath = path.Child("children");
        if (!children->is_array())
            throw DataFileError(scope.file, childrenPath.ToString(), "expected an array of objects");
        for (std::size_t i = 0; i < children->size(); ++i) {
            // Children are not listed as roots: their parent owns them, so discarding the top
            // object removes them too.
            BuildObject((*children)[i], scene, &object, childrenPath.Index(i), scope, false);
        }
    }
    return object;
}

void SceneBuilder::ReadTransform(const nlohmann::json& transform, SceneObject& object, const JsonFilePath& path,
                                 FileScope& scope) {
    const JsonFilePath transformPath = path.Child("transform");
    // An entry that is not an object is treated like one without a type, so a single message
    // covers both.
    const std::string* type = transform.is_object() ? FindString(transform, "type") : nullptr;
    if (type == nullptr)
        throw DataFileError(scope.file, transformPath.ToString(), "expected {\"type\": ..., \"fields\": {...}}");
    RejectUnknownKeys(transform, {"type", "fields"}, scope.file, transformPath);
    const auto fields = transform.find("fields");
    const JsonFilePath fieldsPath = transformPath.Child("fields");
    // Passing the reference table lets fields refer to objects that do not exist yet.
    FieldReader reader(fields == transform.end() ? kEmptyObject : *fields, scope.file, fieldsPath, &scope.references);
    ComponentRegistry::Of(engine_).UseTransformFromData(object, *type, reader);
}

void SceneBuilder::ReadObjectHeader(const nlohmann::json& json, SceneObject& object, const JsonFilePath& path,
                                    FileScope& scope, bool isInstance) {
    // A plain object got its required name on creation. For an instance the name is optional, and
    // without it the template's name stays.
    if (isInstance) {
        if (const auto name = json.find("name"); name != json.end()) {
            if (!name->is_string()) throw DataFileError(scope.file, path.Child("name").ToString(), "expected a string");
            object.SetName(name->get<std::string>());
        }
    }
    FieldReader header(json, scope.file, path, nullptr);
    // A string is looked up as a layer name, and anything else is read as a number. The number
    // starts from the object's current layer, so that an instance begins with the layer its
    // template set and not with 0.
    if (const std::string* layer = FindString(json, "layer")) {
        const auto number = engine_.Layers().Find(*layer);
        if (!number)
            throw DataFileError(scope.file, path.Child("layer").ToString(), "no layer is named '" + *layer + "'");
        object.SetLayer(*number);
    } else {
        int layerNumber = object.Layer();
        header.Read("layer", layerNumber);
        if (layerNumber < 0 || layerNumber > 31)
            throw DataFileError(scope.file, path.Child("layer").ToString(), "expected 0..31");
        object.SetLayer(layerNumber);
    }
    std::string tag = object.Tag();
    header.Read("tag", tag);
    object.SetTag(std::move(tag));

    Transform& transform = object.GetTransform();
    // The object's present values are the starting points here as well, which keeps a template's
    // placement as the base for its instance.
    Vector3 position = transform.LocalPosition();
    Quaternion rotation = transform.LocalRotation();
    Vector3 scale = transform.LocalScale();
    header.Read("position", position).Read("rotation", rotation).Read("scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    bool active = object.ActiveSelf();
    header.Read("active", active);
    // For a plain object this happens before its components are added; for an instance, after the
    // whole template has been built.
    object.SetActive(active);
}

void SceneBuilder::ReadComponents(const nlohmann::json& components, SceneObject& object, const JsonFilePath& path,
                                  FileScope& scope) {
    const JsonFilePath listPath = path.Child("components");
    if (!components.is_array()) throw DataFileError(scope.file, listPath.ToString(), "expected an array of components");
    const ComponentRegistry& registry = ComponentRegistry::Of(engine_);
    for (std::size_t i = 0; i < components.size(); ++i)
        ReadComponent(components[i], object, listPath.Index(i), scope, registry);
}

void SceneBuilder::ReadComponent(const nlohmann::json& entry, SceneObject& object, const JsonFilePath& path,
                                 FileScope& scope, const ComponentRegistry& registry) {
    // An entry that is not an object yields no keys at all, so it fails the type check below
    // without a test of its own.
    const KnownKeys keys(entry, kEntryKeys);
    const std::string* type = keys.String(kTypeKey);
    if (type == nullptr)
        throw DataFileError(scope.file, path.ToString(), "expected {\"type\": ..., \"fields\": {...}}");
    keys.RejectUnknown(scope.file, path);
    const nlohmann::json* fields = keys[kFieldsKey];
    const JsonFilePath fieldsPath = path.Child("fields");
    FieldReader reader(fields == nullptr ? kEmptyObject : *fields, scope.file, fieldsPath, &scope.references);
    Component& component = registry.AddFromData(object, *type, reader);
    if (const nlohmann::json* enabled = keys[kEnabledKey]) {
        if (!enabled->is_boolean())
            throw DataFileError(scope.file, path.Child("enabled").ToString(), "expected true or false");
        // Applied after AddFromData, so the entry's own "enabled" has the last word over what
        // reading the fields left.
        component.SetEnabled(enabled->get<bool>());
    }
    // Nothing is lost if an error above skips this: Discard works from the roots, and this list
    // serves Create.
    scope.built.components.emplace_back(component);
}

SceneObject& SceneBuilder::BuildTemplateInstance(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                                 const JsonFilePath& path, FileScope& scope, bool top) {
    // An instance may override header values only. "transform", "components" and "children" are
    // refused, as they come from the template.
    RejectUnknownKeys(json, {"template", "name", "layer", "tag", "active", "position", "rotation", "scale"}, scope.file,
                      path);
    const JsonFilePath templatePath = path.Child("template");
    const std::string* name = FindString(json, "template");
    if (name == nullptr) throw DataFileError(scope.file, templatePath.ToString(), "expected a data path");
    if (!templateSource_) throw DataFileError(scope.file, templatePath.ToString(), "templates cannot be used here");
    // The depth is a member, so it counts across the recursion through BuildTemplate. Depths 0 to
    // 15 pass and 16 throws, which ends a template that contains itself with an error before the
    // stack runs out.
    if (templateDepth_ >= kMaxTemplateDepth) {
        throw DataFileError(scope.file, templatePath.ToString(),
                            "templates nest too deeply (a template that contains itself?)");
    }

    ++templateDepth_;
    BuiltHierarchy inner;
    try {
        // The template's name is passed on as the file name, so errors inside it point at the
        // template and not at the document that uses it.
        inner = templateSource_(
            *name, [&](const nlohmann::json& document) { return BuildTemplate(document, scene, parent, *name); });
    } catch (const DataFileError&) {
        // The count must be restored on failure too, or later builds with this builder would reach
        // the limit early. The error already names its file and path, so it goes on unchanged.
        --templateDepth_;
        throw;
    } catch (const std::exception& e) {
        --templateDepth_;
        // Other exceptions carry no place in the data, so they are tied to this "template" key.
        throw DataFileError(scope.file, templatePath.ToString(), e.what());
    }
    --templateDepth_;
    // The template's components join the outer list, because Create is given only the outermost
    // result.
    scope.built.components.insert(scope.built.components.end(), inner.components.begin(), inner.components.end());
    // Relies on the source returning the hierarchy its callback built, in which BuildTemplate
    // records a single root.
    SceneObject& root = *inner.roots.front().Get();
    // Recorded before the header is read, so that a bad override still removes the instance. Below
    // another object the parent already owns it.
    if (top) scope.built.roots.emplace_back(root);
    // Comes last so that the instance's values replace those the template has set.
    ReadObjectHeader(json, root, path, scope, true);
    return root;
}

void SceneBuilder::Create(Engine& engine, const BuiltHierarchy& built) {
    for (const auto& ref : built.components) {
        // Looked up afresh for each entry, since creating one component may destroy another
        // further down the list.
        if (Component* component = ref.Get()) engine.CreateComponent(*component);
    }
}

void SceneBuilder::Discard(Engine& engine, const BuiltHierarchy& built) {
    for (const auto& ref : built.roots) {
        // Destroying a root takes its children and components with it, so the component list is
        // not needed here. Roots that are already gone read null and are skipped.
        if (SceneObject* object = ref.Get()) engine.DestroyImmediate(*object);
    }
}

} // namespace Platform
