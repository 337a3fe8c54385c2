#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/JsonLayoutDocument.h"
#include "platform/editor/EditHistory.h"
#include "platform/editor/EditedObjects.h"
#include "platform/editor/TransformPose.h"
#include "platform/events/Event.h"

namespace Platform {

class SceneObject;

// One file open in the editor: its document (kept in the designers' layout), the undo and redo of
// every edit made to it, the selected object and the live objects built from it.
//
// Every edit is one undo step and changes the document's text; then `Changed` is raised, and the
// host builds the live objects again from `Document()` and calls `BindObjects`. The selection is
// kept as the selected object's JSON pointer, so it survives those rebuilds. An edit that the
// document refuses (a pointer that names nothing) throws std::invalid_argument and changes nothing.
class EditorSession {
public:
    // Reads the file; throws DataFileError naming `displayName` when it cannot be read or parsed.
    EditorSession(std::filesystem::path file, std::string displayName);

    const std::filesystem::path& File() const { return file_; }
    const std::string& DisplayName() const { return displayName_; }
    const JsonLayoutDocument& Document() const { return document_; }
    // A scene ({"objects": [...]}) rather than a template or a settings record.
    bool IsScene() const;

    // The live objects built from the document now: a scene's roots in order, or a template's root.
    void BindObjects(const std::vector<SceneObject*>& roots);
    const EditedObjects& Objects() const { return objects_; }

    // Selects the file's object that `object` is or belongs to (null, or none of the file's: nothing).
    void Select(SceneObject* object);
    // Selects the file's object at `pointer` (empty: nothing).
    void SelectPointer(const std::string& pointer);
    // The selected object's live object, or null (nothing selected, or not built).
    SceneObject* Selected() const;
    const std::string& SelectedPointer() const { return selection_; }

    // Writes the object's pose into the file as one undo step, only the parts that differ between
    // `before` and `after` (a drag that ends where it began records nothing). The live object is
    // left as it is (a drag has already put it at `after`). Throws std::invalid_argument for an
    // object that is none of the file's.
    void SetTransform(SceneObject& object, const TransformPose& before, const TransformPose& after);
    // Sets the value at `pointer` as one step: added when missing, as JsonLayoutDocument::Set, with
    // the objects above it when they are missing too (a component's "fields").
    void SetValue(const std::string& pointer, const nlohmann::json& value, const std::string& label);

    // Adds `object` (an object or a template instance, as JSON) as the last child of the object at
    // `parentPointer` (empty: the last root of a scene), selects it and returns its pointer.
    std::string AddObject(const std::string& parentPointer, const nlohmann::json& object);
    // Copies the object at `pointer`, as written, to just after it, named "<name> (2)" (the next free
    // number among its siblings); selects the copy and returns its pointer.
    std::string Duplicate(const std::string& pointer);
    // Removes the object at `pointer` with its children; the selection is cleared.
    void Delete(const std::string& pointer);

    bool Undo();
    bool Redo();
    const EditHistory& History() const { return history_; }

    // Saves the document to its file (JsonLayoutDocument::Save): throws std::runtime_error naming
    // the file when it cannot be written, and the edits stay, unsaved.
    void Save();
    bool HasUnsavedEdits() const { return document_.Text() != savedText_; }

    // The document's text changed (an edit, an undo or a redo): the live objects are out of step.
    Event<>& Changed() { return changed_; }

private:
    // Runs `edit` on the document as one undo step named `label`; `selectAfter` is the selection
    // afterwards. An edit that throws leaves the document as it was.
    template <typename Edit>
    void Apply(const std::string& label, const Edit& edit, const std::string& selectAfter);
    void Restore(const EditHistory::State& state);
    void SetCreatingParents(const std::string& pointer, const nlohmann::json& value);
    std::string ChildrenOf(const std::string& parentPointer) const;
    std::string NameOf(const std::string& pointer) const;

    std::filesystem::path file_;
    std::string displayName_;
    JsonLayoutDocument document_;
    std::string savedText_;
    EditHistory history_;
    EditedObjects objects_;
    std::string selection_;
    Event<> changed_;
};

} // namespace Platform
