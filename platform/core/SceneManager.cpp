/*
 * Scenes and templates are turned from JSON documents into live objects here, falling back to the
 * last version that built when a file is broken. LoadScene reads, builds, prepares and creates in
 * one call; LoadSceneAsync queues a future, and OnEndOfFrame takes the finished reads through the
 * same build before it closes the scenes queued for unloading. A load of a listed scene first
 * empties the template cache and raises LoadStarting, unless BeginLoad has just done so. Templates
 * named inside a document come back to this object through the builder's template source, so they
 * share that cache and fallback.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/LastGoodJsonFiles.h"
#include "platform/core/WorkerThreads.h"

namespace Platform {
namespace {

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null; a thrown
// value that is not a std::exception gives the fixed text.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::filesystem::path FileOf(const Engine& engine, const std::string& dataPath) {
    return DataPath::Resolve(engine.GetApplication().DataFolder(), dataPath);
}

} // namespace

// The result is stored before the event is raised, so a handler that looks at the operation finds
// it finished. A failed load passes a null scene with its error; an unload passes null for both.
void SceneOperation::Complete(Scene* scene, std::exception_ptr error) {
    scene_ = scene;
    error_ = std::move(error);
    progress_ = 1.0f;
    done_ = true;
    completed_.Raise(*this);
}

// An empty path together with a future that was never set marks a load refused at the start.
// OnEndOfFrame counts it as finished and FinishLoad turns it into an error.
struct SceneManager::PendingLoad {
    std::shared_ptr<SceneOperation> operation;
    std::string path;
    int buildIndex;
    ScenePreparation prepare;
    std::future<LastGoodJsonFiles::Reading> document;
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      builder_(engine),
      sceneFiles_(std::make_shared<LastGoodJsonFiles>()),
      templateFiles_(std::make_unique<LastGoodJsonFiles>()) {
    // The lambda holds this object's address, so the manager must stay where it was constructed
    // for as long as the builder is used.
    builder_.SetTemplateSource([this](const std::string& path, const SceneBuilder::TemplateBuild& build) {
        return BuildTemplateLastGood(path, build);
    });
}

SceneManager::~SceneManager() {
    // Reads still running finish before their results are dropped.
    for (auto& load : loads_) {
        if (load.document.valid()) load.document.wait();
    }
}

SceneManager& SceneManager::Of(Engine& engine) { return engine.GetSystem<SceneManager>(); }

const std::vector<std::unique_ptr<Scene>>& SceneManager::OpenScenes() const { return engine_.Scenes(); }

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    // The whole list is checked before it replaces the old one, so a throw leaves the previous
    // build list in place.
    for (const auto& path : scenePaths) {
        if (!DataPath::IsSafe(path))
            DataPath::Resolve(engine_.GetApplication().DataFolder(), path); // throws with the reason
    }
    buildList_ = std::move(scenePaths);
}

std::string SceneManager::SceneNameOf(const std::string& scenePath) {
    return std::filesystem::path(scenePath).stem().string();
}

// The first match wins: with "A/Level01.json" at 0 and "B/Level01.json" at 2, "Level01" gives 0.
// An unknown name gives -1.
int SceneManager::BuildIndexOf(const std::string& sceneName) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (SceneNameOf(buildList_[i]) == sceneName) return static_cast<int>(i);
    }
    return -1;
}

// The reference points into the build list and lasts only until SetBuildList replaces it.
const std::string& SceneManager::PathOf(const std::string& sceneName) const {
    const int index = BuildIndexOf(sceneName);
    if (index < 0) throw std::invalid_argument("Scene '" + sceneName + "' is not in the build list");
    return buildList_[static_cast<std::size_t>(index)];
}

int SceneManager::PendingOperations() const { return static_cast<int>(loads_.size() + unloads_.size()); }

Scene& SceneManager::LoadScene(const std::string& sceneName, const ScenePreparation& prepare) {
    const std::string& path = PathOf(sceneName);
    AnnounceLoad();
    // An edited document goes straight to Build, with no fallback, so its errors reach the caller.
    if (auto edited = EditedScene(path)) return Build(*edited, path, BuildIndexOf(sceneName), prepare);
    return BuildLastGood(sceneFiles_->Read(FileOf(engine_, path), path), path, BuildIndexOf(sceneName), prepare);
}

void SceneManager::ReloadSettingsNow() {
    // Only the documents of the current load are dropped. The good versions held by templateFiles_
    // stay, so a template that is broken on disk can still fall back.
    templates_.clear();
    loadStarting_.Raise();
}

void SceneManager::BeginLoad() {
    ReloadSettingsNow();
    loadBegun_ = true;
}

void SceneManager::AnnounceLoad() {
    // The flag is used up by the first load: after BeginLoad, one load skips the announcement and
    // a second one in the same frame raises it again.
    if (!std::exchange(loadBegun_, false)) ReloadSettingsNow();
}

void SceneManager::SetEditedScene(const std::string& scenePath, std::shared_ptr<const nlohmann::json> document) {
    if (document) {
        editedScenes_[scenePath] = std::move(document);
    } else {
        editedScenes_.erase(scenePath);
    }
}

std::shared_ptr<const nlohmann::json> SceneManager::EditedScene(const std::string& path) const {
    const auto it = editedScenes_.find(path);
    return it == editedScenes_.end() ? nullptr : it->second;
}

// There are two chances to fall back: the reading may already hold an older version because the
// file could not be read, and a document that was read may still fail to build.
Scene& SceneManager::BuildLastGood(const LastGoodJsonFiles::Reading& reading, const std::string& path, int buildIndex,
                                   const ScenePreparation& prepare) {
    if (!reading.brokenBecause.empty())
        engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(path, reading.brokenBecause));
    try {
        Scene& scene = Build(*reading.document, path, buildIndex, prepare);
        // Addresses are compared, not contents. Without an edit EditedScene gives null, so a
        // document from the file is kept, and only once it has built.
        if (reading.document != EditedScene(path)) sceneFiles_->Keep(FileOf(engine_, path), reading.document);
        return scene;
    } catch (const std::exception& error) {
        // An edited document that does not build fails as it is: its editor has to know.
        const auto good = reading.document == EditedScene(path)
                              ? nullptr
                              : sceneFiles_->LastGood(FileOf(engine_, path), reading.document);
        if (!good) throw;
        engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(path, error.what()));
        return Build(*good, path, buildIndex, prepare);
    }
}

Scene& SceneManager::Build(const nlohmann::json& document, const std::string& path, int buildIndex,
                           const ScenePreparation& prepare) {
    // The scene must exist before its objects can be built into it, so every later failure has to
    // close it again; the outer catch does that for building, preparing and creating alike.
    Scene& scene = engine_.CreateScene(SceneNameOf(path), buildIndex);
    try {
        const BuiltHierarchy built = builder_.BuildScene(document, scene, path);
        try {
            if (prepare) prepare(scene, built);
        } catch (...) {
            // Components are still uncreated at this point, so a failed preparation discards them
            // before the scene is closed.
            SceneBuilder::Discard(engine_, built);
            throw;
        }
        SceneBuilder::Create(engine_, built);
    } catch (...) {
        engine_.UnloadScene(scene);
        throw;
    }
    return scene;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& sceneName, ScenePreparation prepare) {
    auto operation = std::make_shared<SceneOperation>(sceneName);
    const int index = BuildIndexOf(sceneName);
    if (index < 0) {
        // Reported like every other failure: at the end of the frame, through the operation.
        PendingLoad load{operation, "", -1, std::move(prepare), {}};
        loads_.push_back(std::move(load));
        return operation;
    }
    const std::string path = buildList_[static_cast<std::size_t>(index)];
    const std::filesystem::path file = FileOf(engine_, path);
    AnnounceLoad();
    // The edited document is looked up here, on the calling thread, so the task never touches
    // editedScenes_. The task shares ownership of the file cache, and an exception from Read waits
    // in the future until FinishLoad asks for the result.
    auto document = std::async(kBackgroundLaunch, [files = sceneFiles_, file, path, edited = EditedScene(path)] {
        // An edited document counts as the file's good version only for this load.
        return edited ? LastGoodJsonFiles::Reading{edited, {}} : files->Read(file, path);
    });
    loads_.push_back(PendingLoad{operation, path, index, std::move(prepare), std::move(document)});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, ScenePreparation prepare) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        // The text stands in for the scene name, so index 7 in a shorter list ends as "Scene
        // 'build index 7' is not in the build list".
        auto operation =
            std::make_shared<SceneOperation>(std::string("build index ").append(std::to_string(buildIndex)));
        loads_.push_back(PendingLoad{operation, "", -1, std::move(prepare), {}});
        return operation;
    }
    return LoadSceneAsync(SceneNameOf(buildList_[static_cast<std::size_t>(buildIndex)]), std::move(prepare));
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    // The name is taken now because the scene may be gone by the time the operation completes.
    auto operation = std::make_shared<SceneOperation>(scene.Name());
    unloads_.push_back(PendingUnload{operation, &scene});
    return operation;
}

SceneObject& SceneManager::Instantiate(const std::string& templatePath, SceneObject* parent, Scene* scene,
                                       const ScenePreparation& prepare) {
    // A parent decides the scene even when another one is passed; the active scene is used only
    // when both are null.
    Scene* target = parent ? &parent->GetScene() : (scene ? scene : engine_.ActiveScene());
    if (target == nullptr) throw std::logic_error("Instantiate '" + templatePath + "': no scene is open");
    // This callable can run twice, first with the current document and then with the last good
    // one, so it must take its input from the argument.
    const BuiltHierarchy built = BuildTemplateLastGood(templatePath, [&](const nlohmann::json& document) {
        return builder_.BuildTemplate(document, *target, parent, templatePath);
    });
    try {
        if (prepare) prepare(*target, built);
    } catch (...) {
        SceneBuilder::Discard(engine_, built);
        throw;
    }
    SceneBuilder::Create(engine_, built);
    return *built.roots.front().Get();
}

std::shared_ptr<const nlohmann::json> SceneManager::Template(const std::string& templatePath) {
    if (auto it = templates_.find(templatePath); it != templates_.end()) return it->second;
    LastGoodJsonFiles::Reading reading = templateFiles_->Read(FileOf(engine_, templatePath), templatePath);
    if (!reading.brokenBecause.empty())
        engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(templatePath, reading.brokenBecause));
    // A fallback version is cached too, so its error is logged once per load rather than at each
    // use. When Read throws, nothing is cached and the next call tries again.
    templates_.emplace(templatePath, reading.document);
    return reading.document;
}

BuiltHierarchy SceneManager::BuildTemplateLastGood(const std::string& templatePath,
                                                   const SceneBuilder::TemplateBuild& build) {
    const std::filesystem::path file = FileOf(engine_, templatePath);
    // This shared pointer keeps the document alive while it builds, even if nested templates or a
    // reload change the cache meanwhile.
    const auto document = Template(templatePath);
    try {
        BuiltHierarchy built = build(*document);
        templateFiles_->Keep(file, document);
        return built;
    } catch (const std::exception& error) {
        // A nested template has already tried its own good version inside the build, so its
        // failure arrives here only when that did not help.
        const auto good = templateFiles_->LastGood(file, document);
        if (!good) throw;
        engine_.GetLog().Error(LastGoodJsonFiles::FallbackNote(templatePath, error.what()));
        // The rest of this load builds the good version at once, without saying so again.
        templates_[templatePath] = good;
        return build(*good);
    }
}

void SceneManager::FinishLoad(PendingLoad& load) {
    Scene* scene = nullptr;
    std::exception_ptr error;
    try {
        if (load.path.empty())
            throw std::invalid_argument("Scene '" + load.operation->SceneName() + "' is not in the build list");
        // A failed read is rethrown here and handled like a failed build. The result can be taken
        // only once, which is why each load is finished once.
        const LastGoodJsonFiles::Reading reading = load.document.get();
        load.operation->progress_ = 0.9f;
        scene = &BuildLastGood(reading, load.path, load.buildIndex, load.prepare);
    } catch (...) {
        error = std::current_exception();
        engine_.GetLog().Error("Loading scene '" + load.operation->SceneName() + "' failed: " + Describe(error));
    }
    // Reached on success and failure alike, so whoever waits on the operation always hears of its
    // end.
    load.operation->Complete(scene, error);
}

void SceneManager::OnEndOfFrame() {
    // A BeginLoad that no load followed must not silence the announcement of a load in a later
    // frame.
    loadBegun_ = false;
    if (loads_.empty() && unloads_.empty()) return;
    // Completion handlers may start new operations: they wait for the next frame.
    std::vector<PendingLoad> ready;
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (loadsWaitForFiles_ && it->document.valid()) it->document.wait();
        // A read deferred for want of threads is ready to run now.
        const bool finished =
            !it->document.valid() || it->document.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
        if (finished) {
            // Finished loads are moved out before any of them is built, since a handler that adds
            // to loads_ would invalidate this iterator. Loads still reading stay queued in their
            // order.
            ready.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<PendingUnload> unloads;
    unloads.swap(unloads_);
    for (auto& load : ready) FinishLoad(load);
    for (auto& unload : unloads) {
        const auto& scenes = engine_.Scenes();
        // The stored pointer is only compared until the scene is found open, because it may have
        // been closed since the request. If it was, the operation still completes.
        const bool open =
            std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == unload.scene; });
        if (open) engine_.UnloadScene(*unload.scene);
        unload.operation->Complete(nullptr, nullptr);
    }
}

} // namespace Platform
