/*
 * Walks the file's JSON and the live transform tree side by side and keeps the matches as one flat
 * list. Bind replaces the whole list, so pointers always belong to the last document bound.
 * Lookups scan that list, by pointer towards the live object or by object towards the pointer.
 */
#include "platform/editor/EditedObjects.h"

#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"

namespace Platform {

namespace {

// A file's object and a live one are the same when the names agree (an instance without a name of
// its own takes the template's, which the file does not say).
bool SameObject(const nlohmann::json& json, const SceneObject& object) {
    const auto name = json.find("name");
    return name == json.end() || !name->is_string() || name->get_ref<const std::string&>() == object.Name();
}

} // namespace

void EditedObjects::Bind(const nlohmann::json& document, const std::vector<SceneObject*>& roots) {
    entries_.clear();
    if (!document.is_object()) return;
    const auto objects = document.find("objects");
    if (objects == document.end()) {
        // A template's root has the empty pointer, so its first child becomes "/children/0".
        if (!roots.empty() && roots.front() != nullptr) BindObject(document, *roots.front(), "", 0);
        return;
    }
    if (!objects->is_array()) return;
    for (std::size_t i = 0; i < objects->size() && i < roots.size(); ++i) {
        if (roots[i] != nullptr) BindObject((*objects)[i], *roots[i], "/objects/" + std::to_string(i), 0);
    }
}

void EditedObjects::BindObject(const nlohmann::json& json, SceneObject& object, const std::string& pointer, int depth) {
    // A mismatch leaves out this object and its whole subtree; its siblings are still matched by
    // their own index.
    if (!json.is_object() || !SameObject(json, object)) return;
    const bool instance = json.contains("template");
    entries_.push_back({Ref<SceneObject>(object), pointer, instance, depth});
    if (instance) return;
    const auto children = json.find("children");
    if (children == json.end() || !children->is_array()) return;
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < children->size() && static_cast<int>(i) < transform.ChildCount(); ++i) {
        BindObject((*children)[i], transform.GetChild(static_cast<int>(i)).Owner(),
                   pointer + "/children/" + std::to_string(i), depth + 1);
    }
}

std::string EditedObjects::PointerOf(const SceneObject& object) const {
    // Climbs until an ancestor is listed: a part deep inside an instance bound at "/objects/1"
    // gives "/objects/1". An entry whose object is gone yields null and matches nothing.
    for (const SceneObject* at = &object; at != nullptr;) {
        for (const Entry& entry : entries_) {
            if (entry.object.Get() == at) return entry.pointer;
        }
        const Transform* parent = at->GetTransform().Parent();
        at = parent == nullptr ? nullptr : &parent->Owner();
    }
    return {};
}

const EditedObjects::Entry* EditedObjects::EntryAt(const std::string& pointer) const {
    for (const Entry& entry : entries_) {
        if (entry.pointer == pointer) return &entry;
    }
    return nullptr;
}

SceneObject* EditedObjects::ObjectAt(const std::string& pointer) const {
    const Entry* entry = EntryAt(pointer);
    return entry == nullptr ? nullptr : entry->object.Get();
}

} // namespace Platform
