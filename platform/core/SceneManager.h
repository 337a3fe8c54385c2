#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/BuiltHierarchy.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/JsonFileReading.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneOperation.h"
#include "platform/events/Event.h"

namespace Platform {

class Engine;
class LastGoodJsonFiles;

// Runs after a scene's or template's objects are built and before any of its components is created:
// the place to set up the context and inject the components. Throwing fails the load and removes
// what was built.
using ScenePreparation = std::function<void(Scene& scene, const BuiltHierarchy& built)>;

// Opens scenes from the build list next to the open ones, closes them, and instantiates templates.
// Files are data paths inside the application's data folder; a scene's name is its file name
// without folder and extension ("_Game/Scenes/Levels/Level01.json" is "Level01").
//
// Files may be rewritten while the game runs: every scene load reads its file as it is then, and
// templates are read again after each scene load. A file rewritten into something that cannot be
// read, parsed or built is logged as an error naming it and its last good version is used.
class SceneManager final : public EngineSystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    static SceneManager& Of(Engine& engine);

    // The scenes that can be loaded; a scene's position is its build index (the game's scene at 0).
    // Throws std::invalid_argument for an unsafe path.
    void SetBuildList(std::vector<std::string> scenePaths);
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(const std::string& sceneName) const;
    static std::string SceneNameOf(const std::string& scenePath);

    // Reads and builds the scene at once. Throws DataFileError for a bad file, std::invalid_argument
    // for a name that is not in the build list.
    Scene& LoadScene(const std::string& sceneName, const ScenePreparation& prepare = {});
    // Reads the file on a worker thread and builds the scene on the main thread at the end of a
    // later frame. Failures complete the operation with an error (and log it); they never throw.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& sceneName, ScenePreparation prepare = {});
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, ScenePreparation prepare = {});
    // Closes the scene at the end of the current frame.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    // Closes the scene that holds the object.
    std::shared_ptr<SceneOperation> UnloadSceneOf(SceneObject& object) { return UnloadSceneAsync(object.GetScene()); }

    // Builds a template under `parent` (or as a root of `scene`), prepares and creates it.
    SceneObject& Instantiate(const std::string& templatePath, SceneObject* parent, Scene* scene = nullptr,
                             const ScenePreparation& prepare = {});
    // The parsed template file, read once per scene load and kept until the next: the file as it is
    // then, or its last good version when it cannot be read or parsed (logged). Throws DataFileError
    // naming the file when it has no good version.
    std::shared_ptr<const nlohmann::json> Template(const std::string& templatePath);

    // Components of type T in every open scene, in scene order.
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;
    // The first component of type T in the open scenes, in scene order; nullptr when there is none.
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;

    // Raised as each scene load begins, before its file is read, and by ReloadSettingsNow: records
    // read from data files read theirs again then, so that a file changed on disk is used from the
    // next level on.
    Event<>& LoadStarting() { return loadStarting_; }
    // Has the data files read again now, as at a load (LoadStarting), and templates read afresh at
    // their next use: for a tool that has just saved one of them.
    void ReloadSettingsNow();
    // For a caller that reads data to choose the scene it is about to load (a level list): raises
    // LoadStarting now, and the next load started in this frame raises it no more.
    void BeginLoad();

    // A scene's document given in place of its file (an editor's unsaved edits): loads of the scene
    // at `scenePath` build `document` until it is set again or cleared (null). It never becomes the
    // file's last good version.
    void SetEditedScene(const std::string& scenePath, std::shared_ptr<const nlohmann::json> document);

    int PendingOperations() const;

    // When set, a background load always completes at the end of the frame that started it: the
    // frame waits for the file to be read. Runs whose frames must not depend on the machine's speed
    // (headless, fixed steps, seeded) set it; a window leaves it off so that frames keep flowing.
    void SetLoadsWaitForFiles(bool wait) { loadsWaitForFiles_ = wait; }
    bool LoadsWaitForFiles() const { return loadsWaitForFiles_; }

    void OnEndOfFrame() override;

private:
    // A load whose file is read in the background (a std::future, kept out of this header).
    struct PendingLoad;
    struct PendingUnload {
        std::shared_ptr<SceneOperation> operation;
        Scene* scene; // looked up among the open scenes before use
    };

    const std::string& PathOf(const std::string& sceneName) const;
    Scene& Build(const nlohmann::json& document, const std::string& path, int buildIndex,
                 const ScenePreparation& prepare);
    // Builds the file's version as read, or its last good version when that one fails.
    Scene& BuildLastGood(const JsonFileReading& reading, const std::string& path, int buildIndex,
                         const ScenePreparation& prepare);
    // The edited document of `path`, or null.
    std::shared_ptr<const nlohmann::json> EditedScene(const std::string& path) const;
    // Builds the template's version of this load; one that fails to build falls back to the last
    // version that built (logged), and with none the failure is thrown.
    BuiltHierarchy BuildTemplateLastGood(const std::string& templatePath, const SceneBuilder::TemplateBuild& build);
    void FinishLoad(PendingLoad& load);
    // LoadStarting for a load, unless BeginLoad raised it for this one.
    void AnnounceLoad();
    // The engine's scenes, out of line so that this header needs no Engine.h.
    const std::vector<std::unique_ptr<Scene>>& OpenScenes() const;

    Engine& engine_;
    SceneBuilder builder_;
    std::vector<std::string> buildList_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> templates_;
    // Scene files, parsed again only when their bytes change; shared with the reads in flight.
    std::shared_ptr<LastGoodJsonFiles> sceneFiles_;
    std::unique_ptr<LastGoodJsonFiles> templateFiles_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> editedScenes_; // by data path
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    bool loadsWaitForFiles_ = false;
    bool loadBegun_ = false; // BeginLoad raised LoadStarting for the next load of this frame
    Event<> loadStarting_;
};

template <typename T>
void SceneManager::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& scene : OpenScenes()) {
        if (!scene->IsUnloading()) scene->FindComponents<T>(out, includeInactive);
    }
}

template <typename T>
T* SceneManager::FindComponent(bool includeInactive) const {
    for (const auto& scene : OpenScenes()) {
        if (scene->IsUnloading()) continue;
        if (T* found = scene->FindComponent<T>(includeInactive)) return found;
    }
    return nullptr;
}

} // namespace Platform
