/*
 * Shows the edited level through a camera of the editor's own and turns drags in the view into
 * edits of the session. After each frame it checks whether the level is playing. While editing, it
 * parks the game's cameras, makes its own camera if there is none and fits it to the area the
 * panels leave; in play it hands the picture back. Weak references tell it when reopening the
 * level has destroyed a camera.
 */
#include "EditorSceneView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <SDL2/SDL_video.h>

#include "EditedLevel.h"
#include "platform/backends/sdl_gl/ImGuiEditorPanels.h"
#include "platform/backends/sdl_gl/SdlDisplay.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/EditorSession.h"

namespace Tossmark::App {
namespace {

constexpr const char* kViewSceneName = "Editor View";

} // namespace

// The member order in the class matters here: view_ uses camera_, while drawing_ and input_ use
// view_. The callbacks ask level_ for its session on each call, so selection is kept there and not
// copied.
EditorSceneView::EditorSceneView(Platform::Engine& engine, Platform::SdlGlWindow& window,
                                 Platform::ImGuiEditorPanels& panels, EditedLevel& level)
    : engine_(engine),
      window_(window),
      panels_(panels),
      level_(level),
      view_(camera_, {[this] { return level_.Session().Selected(); },
                      [this](Platform::SceneObject* object) { level_.Session().Select(object); },
                      [this](Platform::SceneObject& object, const Platform::TransformPose& before,
                             const Platform::TransformPose& after) { Commit(object, before, after); }}),
      drawing_(view_),
      input_(window.Handle(), view_) {
    // Sized as the panels are: for the screen's density and for fingers.
    view_.ScaleSizes(panels_.Scale() * Platform::SdlPixelScale(window.Handle()));
    panels_.AddSceneDrawer([this](const Platform::Rect& area) {
        if (!level_.IsPlaying()) drawing_.Draw(area);
    });
    window_.Events().Add(input_);
}

EditorSceneView::~EditorSceneView() { window_.Events().Remove(input_); }

void EditorSceneView::AfterFrame() {
    const bool playing = level_.IsPlaying();
    // Input also stays off while the level is being reopened, when its live objects are not bound
    // yet.
    input_.SetActive(!playing && level_.IsReady());
    if (playing) {
        ShowGameCameras();
        return;
    }
    view_.SetScene(LevelScene());
    ShowEditorCamera();
}

void EditorSceneView::Commit(Platform::SceneObject& object, const Platform::TransformPose& before,
                             const Platform::TransformPose& after) {
    try {
        level_.Session().SetTransform(object, before, after);
    } catch (const std::invalid_argument& error) {
        // Something the running game made, not the file's: it goes back where it was.
        before.ApplyTo(object.GetTransform());
        engine_.GetLog().Warning(std::string("The scene view cannot move this object: ") + error.what(), &object);
    }
}

void EditorSceneView::ShowEditorCamera() {
    Platform::Camera::AllCameras(engine_, cameras_);
    Platform::Camera* own = ownCamera_.Get();
    Platform::Camera* game = nullptr;
    for (Platform::Camera* camera : cameras_) {
        // The first camera that is not the editor's serves as the model for the view.
        if (camera != own && game == nullptr) game = camera;
    }
    if (own == nullptr) {
        // The level points the game's camera at the player on its first frame: the editor's view
        // starts from there, so it waits a frame the first time.
        if (!level_.IsReady() || game == nullptr) return;
        // The first ready frame sees 0 and returns, the next sees 1 and goes on. After a later
        // reopening viewTaken_ is already true, so there is no wait.
        if (!viewTaken_ && readyFrames_++ < 1) return;
        own = MakeOwnCamera(*game);
        // Attached once only; doing it again after a rebuild would throw away the user's focus,
        // distance and angles.
        if (!viewTaken_) camera_.Attach(*game);
        viewTaken_ = true;
        camera_.Drive(*own);
    }
    // Drops references to cameras that went away with an earlier opening of the level.
    std::erase_if(parked_, [](const Platform::Ref<Platform::Camera>& camera) { return !camera; });
    for (Platform::Camera* camera : cameras_) {
        if (camera == own) continue;
        // Repeated each frame, so a camera the game creates or switches on later is turned off
        // too. The search below keeps it from being parked twice.
        camera->SetEnabled(false);
        if (std::find(parked_.begin(), parked_.end(), camera) == parked_.end()) parked_.emplace_back(camera);
    }
    // Needed after play, when ShowGameCameras has switched this camera off.
    own->SetEnabled(true);
    FitViewportToSceneArea(*own);
}

void EditorSceneView::ShowGameCameras() {
    for (const auto& camera : parked_) {
        if (Platform::Camera* parked = camera.Get()) parked->SetEnabled(true);
    }
    // With the list empty, later frames of play leave the game's own camera switching alone.
    parked_.clear();
    if (Platform::Camera* own = ownCamera_.Get()) own->SetEnabled(false);
}

Platform::Camera* EditorSceneView::MakeOwnCamera(const Platform::Camera& like) {
    Platform::Scene* scene = engine_.FindScene(kViewSceneName);
    // A scene that is unloading would take the new camera with it, so a fresh one is made instead.
    if (scene == nullptr || scene->IsUnloading()) scene = &engine_.CreateScene(kViewSceneName);
    Platform::SceneObject& object = scene->CreateObject("Editor Camera");
    object.SetTag(Platform::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<Platform::Camera>();
    camera.SetFieldOfView(like.FieldOfView());
    camera.SetClipPlanes(like.NearClipPlane(), like.FarClipPlane());
    camera.SetBackgroundColor(like.BackgroundColor());
    ownCamera_ = Platform::Ref<Platform::Camera>(camera);
    return &camera;
}

// Turns the panels' area into fractions of the window. In a 1024 by 768 window, an area at (256,
// 96) of 512 by 480 gives x 0.25, y 1 - 576/768 = 0.25, width 0.5 and height 0.625.
void EditorSceneView::FitViewportToSceneArea(Platform::Camera& camera) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.Handle(), &width, &height);
    const Platform::Rect area = panels_.SceneArea();
    // An empty window or area keeps the last viewport and avoids dividing by zero.
    if (width <= 0 || height <= 0 || area.width <= 0.0f || area.height <= 0.0f) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The panels measure from the top left, the camera's viewport from the bottom left.
    camera.SetViewportRect({area.x / w, 1.0f - (area.y + area.height) / h, area.width / w, area.height / h});
}

// Finds the scene through the first bound object that is still alive; nullptr when there is none.
const Platform::Scene* EditorSceneView::LevelScene() const {
    for (const auto& entry : level_.Session().Objects().Entries()) {
        if (const Platform::SceneObject* object = entry.object.Get()) return &object->GetScene();
    }
    return nullptr;
}

} // namespace Tossmark::App
