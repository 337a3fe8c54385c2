#pragma once

#include <vector>

#include "platform/backends/sdl_gl/ImGuiSceneView.h"
#include "platform/backends/sdl_gl/SdlSceneViewInput.h"
#include "platform/core/Ref.h"
#include "platform/editor/EditorCamera.h"
#include "platform/editor/SceneViewController.h"
#include "platform/render/Camera.h"

namespace Platform {
class Engine;
class ImGuiEditorPanels;
class Scene;
class SdlGlWindow;
} // namespace Platform

namespace Tossmark::App {

class EditedLevel;

// The scene view of the level editor: the level seen through a free camera of the editor's own,
// in the part of the window the panels leave, objects picked by clicking them and moved, turned and
// scaled with handles, each finished drag one undoable edit of the session.
//
// The editor's camera lives in a scene of its own, made again whenever the game's reopening of the
// level closes it; its view (focus, distance, angles) stays. It starts from where the game's
// camera shows the level. While editing, the game's cameras are switched off so that the window
// shows the editor's; while the level plays they are back and the scene view takes no input.
class EditorSceneView {
public:
    EditorSceneView(Platform::Engine& engine, Platform::SdlGlWindow& window, Platform::ImGuiEditorPanels& panels,
                    EditedLevel& level);
    ~EditorSceneView();
    EditorSceneView(const EditorSceneView&) = delete;
    EditorSceneView& operator=(const EditorSceneView&) = delete;

    // After each frame, once the level has had its turn.
    void AfterFrame();

    Platform::SceneViewController& Controller() { return view_; }
    Platform::EditorCamera& Camera() { return camera_; }
    const Platform::ImGuiSceneView& Drawing() const { return drawing_; }
    // The editor's own camera (nullptr until made, and between a reload and the next frame).
    Platform::Camera* ViewCamera() const { return ownCamera_.Get(); }

private:
    void Commit(Platform::SceneObject& object, const Platform::TransformPose& before,
                const Platform::TransformPose& after);
    void ShowEditorCamera();
    void ShowGameCameras();
    Platform::Camera* MakeOwnCamera(const Platform::Camera& like);
    void FitViewportToSceneArea(Platform::Camera& camera) const;
    const Platform::Scene* LevelScene() const;

    Platform::Engine& engine_;
    Platform::SdlGlWindow& window_;
    Platform::ImGuiEditorPanels& panels_;
    EditedLevel& level_;
    Platform::EditorCamera camera_;
    Platform::SceneViewController view_;
    Platform::ImGuiSceneView drawing_;
    Platform::SdlSceneViewInput input_;
    Platform::Ref<Platform::Camera> ownCamera_;
    // Game cameras switched off for the editor's, switched on again for play.
    std::vector<Platform::Ref<Platform::Camera>> parked_;
    std::vector<Platform::Camera*> cameras_;
    int readyFrames_ = 0;
    bool viewTaken_ = false;
};

} // namespace Tossmark::App
