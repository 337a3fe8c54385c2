#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Platform {

// Which live object was built from which object of the edited file, both ways. Bound after every
// build of the file: the file's objects are matched with the live ones in file order (a scene's
// roots, each object's first children), as the scene builder makes them; what the running game adds
// later comes after them and is left out. An instance of a template is one object of the file: its
// own children come from the template, so they lead to the instance.
class EditedObjects {
public:
    struct Entry {
        Ref<SceneObject> object;
        std::string pointer;   // "/objects/0/children/2"
        bool instance = false; // made from a template
        int depth = 0;         // 0 for the file's roots
    };

    // `document` is the file's value: a scene ({"objects": [...]}) matched with `roots`, or a
    // template (one object) matched with `roots.front()`.
    void Bind(const nlohmann::json& document, const std::vector<SceneObject*>& roots);
    void Clear() { entries_.clear(); }

    // The entries in file order, parents before children.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The pointer of the file's object that `object` is or belongs to (its nearest ancestor that the
    // file names); empty when it is none of the file's.
    std::string PointerOf(const SceneObject& object) const;
    // The live object of the file's object at `pointer`, or null.
    SceneObject* ObjectAt(const std::string& pointer) const;
    const Entry* EntryAt(const std::string& pointer) const;

private:
    void BindObject(const nlohmann::json& json, SceneObject& object, const std::string& pointer, int depth);

    std::vector<Entry> entries_;
};

} // namespace Platform
