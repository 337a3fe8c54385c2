/*
 * Turns each edit into a change of the document's text that can be undone. The editing methods
 * check their pointers, then hand a small function to Apply, which snapshots text and selection,
 * runs it, records the step and raises Changed. Undo and Redo take a stored state from the history
 * and put it back through Restore, which raises the same event. The bound objects still describe
 * the previous text until BindObjects is called again, so lookups of live objects depend on the
 * host doing that after each change.
 */
#include "platform/editor/EditorSession.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/PoseJson.h"

namespace Platform {

// Members are initialised in declaration order: document_ reads file_ and displayName_, and
// savedText_ reads document_, so the declarations must keep that order.
EditorSession::EditorSession(std::filesystem::path file, std::string displayName)
    : file_(std::move(file)),
      displayName_(std::move(displayName)),
      document_(JsonLayoutDocument::Load(file_, displayName_)),
      savedText_(document_.Text()) {}

bool EditorSession::IsScene() const { return document_.Has("/objects"); }

void EditorSession::BindObjects(const std::vector<SceneObject*>& roots) { objects_.Bind(document_.Value(), roots); }

void EditorSession::Select(SceneObject* object) { selection_ = object == nullptr ? "" : objects_.PointerOf(*object); }

void EditorSession::SelectPointer(const std::string& pointer) {
    selection_ = pointer.empty() || document_.Has(pointer) ? pointer : "";
}

SceneObject* EditorSession::Selected() const { return selection_.empty() ? nullptr : objects_.ObjectAt(selection_); }

template <typename Edit>
void EditorSession::Apply(const std::string& label, const Edit& edit, const std::string& selectAfter) {
    EditHistory::Step step{label, {document_.Text(), selection_}, {}};
    try {
        edit();
    } catch (...) {
        // An edit may fail after changing part of the document, as when Duplicate has inserted the
        // copy but cannot name it; parsing the old text again removes that part.
        document_ = JsonLayoutDocument(step.before.text, displayName_);
        throw;
    }
    // Without a change in the text there is no step and no event, and `selectAfter` is ignored.
    if (document_.Text() == step.before.text) return;
    // Set before the state is captured, so that a redo brings this selection back, and before the
    // event, so that listeners already see it.
    selection_ = selectAfter;
    step.after = {document_.Text(), selection_};
    history_.Record(std::move(step));
    changed_.Raise();
}

void EditorSession::Restore(const EditHistory::State& state) {
    document_ = JsonLayoutDocument(state.text, displayName_);
    selection_ = state.selection;
    changed_.Raise();
}

bool EditorSession::Undo() {
    const auto state = history_.Undo();
    if (state) Restore(*state);
    return state.has_value();
}

bool EditorSession::Redo() {
    const auto state = history_.Redo();
    if (state) Restore(*state);
    return state.has_value();
}

void EditorSession::SetTransform(SceneObject& object, const TransformPose& before, const TransformPose& after) {
    const std::string pointer = objects_.PointerOf(object);
    const EditedObjects::Entry* entry = objects_.EntryAt(pointer);
    // PointerOf gives an ancestor's pointer for a part of an instance, and an empty one for a
    // foreign object, which in a template names the root. Comparing the live object catches both.
    if (entry == nullptr || entry->object.Get() != &object)
        throw std::invalid_argument(displayName_ + ": '" + object.Name() + "' is not an object of this file");
    Apply(
        "Move " + object.Name(),
        [&] {
            if (before.position != after.position)
                document_.Set(pointer + "/position", PoseJson::Position(after.position));
            if (before.rotation != after.rotation)
                document_.Set(pointer + "/rotation", PoseJson::Rotation(after.rotation));
            if (before.scale != after.scale) document_.Set(pointer + "/scale", PoseJson::Scale(after.scale));
        },
        pointer);
}

void EditorSession::SetValue(const std::string& pointer, const nlohmann::json& value, const std::string& label) {
    Apply(
        label, [&] { SetCreatingParents(pointer, value); }, selection_);
}

void EditorSession::SetCreatingParents(const std::string& pointer, const nlohmann::json& value) {
    const auto slash = pointer.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string() : pointer.substr(0, slash);
    if (slash == std::string::npos || parent.empty() || document_.Has(parent)) {
        document_.Set(pointer, value);
        // Recursion ends here, at the first parent that exists or at the top level.
        return;
    }
    // A default edited in a record the file leaves out ("fields" of a component written without
    // any): the record is added with that one member.
    const std::string key = nlohmann::json::json_pointer(pointer).back();
    // Setting "/a/fields/speed" to 3 without "fields" becomes setting "/a/fields" to {"speed": 3}.
    // The key comes from json_pointer because it undoes the ~0 and ~1 escapes, which a plain
    // substring would keep.
    SetCreatingParents(parent, nlohmann::json{{key, value}});
}

std::string EditorSession::ChildrenOf(const std::string& parentPointer) const {
    return parentPointer.empty() ? "/objects" : parentPointer + "/children";
}

std::string EditorSession::NameOf(const std::string& pointer) const {
    const nlohmann::json value = document_.Value().at(nlohmann::json::json_pointer(pointer));
    if (const auto name = value.find("name"); name != value.end() && name->is_string()) return name->get<std::string>();
    // An instance without a name of its own is called what its live object is called.
    if (const SceneObject* object = objects_.ObjectAt(pointer)) return object->Name();
    return "Object";
}

std::string EditorSession::AddObject(const std::string& parentPointer, const nlohmann::json& object) {
    if (parentPointer.empty() && !IsScene())
        throw std::invalid_argument(displayName_ + ": a template has one root; add to one of its objects");
    if (!parentPointer.empty() && !document_.Has(parentPointer))
        throw std::invalid_argument(displayName_ + ": no object at '" + parentPointer + "'");
    const std::string children = ChildrenOf(parentPointer);
    const std::size_t index = document_.SizeOf(children);
    // The index is the current child count, so a third child of "/objects/0" becomes
    // "/objects/0/children/2".
    const std::string added = children + "/" + std::to_string(index);
    Apply(
        "Add " + object.value("name", object.value("template", std::string("object"))),
        [&] {
            if (document_.Has(children)) {
                document_.Insert(children, index, JsonLayoutDocument::Inline(object));
            } else {
                // There is no child array yet, so one is created with the new object as its only
                // element.
                document_.Set(children, nlohmann::json::array({object}));
            }
        },
        added);
    return added;
}

std::string EditorSession::Duplicate(const std::string& pointer) {
    const auto slash = pointer.rfind('/');
    // Refuses a template's root, which has no siblings, and top-level members such as "/objects",
    // which are not elements of an object list.
    if (!document_.Has(pointer) || slash == std::string::npos || slash == 0)
        throw std::invalid_argument(displayName_ + ": no object at '" + pointer + "' to duplicate");
    const std::string children = pointer.substr(0, slash);
    const std::size_t index = std::stoul(pointer.substr(slash + 1));
    const nlohmann::json siblings = document_.Value().at(nlohmann::json::json_pointer(children));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < siblings.size(); ++i) names.push_back(NameOf(children + "/" + std::to_string(i)));
    const std::string base = NameOf(pointer);
    std::string name;
    // The empty name forces the first pass. With "Tree" and "Tree (2)" present, copying "Tree"
    // gives "Tree (3)", while copying "Tree (2)" gives "Tree (2) (2)".
    for (int copy = 2; name.empty() || std::find(names.begin(), names.end(), name) != names.end(); ++copy)
        name = base + " (" + std::to_string(copy) + ")";
    const std::string copy = children + "/" + std::to_string(index + 1);
    Apply(
        "Duplicate " + base,
        [&] {
            // The insert must come first: until then `copy` names the next sibling or nothing. The
            // original keeps its index because the copy goes in after it.
            document_.Insert(children, index + 1, document_.TextOf(pointer));
            document_.Set(copy + "/name", name);
        },
        copy);
    return copy;
}

void EditorSession::Delete(const std::string& pointer) {
    if (!document_.Has(pointer) || pointer.rfind('/') == 0)
        throw std::invalid_argument(displayName_ + ": no object at '" + pointer + "' to delete");
    // The label is built before Apply runs, while the object can still be looked up.
    Apply(
        "Delete " + NameOf(pointer), [&] { document_.Remove(pointer); }, "");
}

void EditorSession::Save() {
    document_.Save(file_);
    // Updated only once the write has succeeded; if Save throws, HasUnsavedEdits still compares
    // with the text saved before.
    savedText_ = document_.Text();
}

} // namespace Platform
