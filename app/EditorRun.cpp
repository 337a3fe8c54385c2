/*
 * Opens the editor's window, or takes one already open, and runs frames in it until the window
 * closes, the game asks to quit or the requested number of frames is done.
 */
#include "EditorRun.h"

#include "EditorGame.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Application.h"

namespace Tossmark::App {

namespace {

// Stands in for the first frame's time, before Pace has returned one.
constexpr float kFirstFrameStep = 1.0f / 60.0f;
// Room for the hierarchy, the scene and the inspector side by side.
constexpr int kEditorWidth = 1024;
constexpr int kEditorHeight = 768;

} // namespace

int RunEditor(const AppOptions& options, std::FILE* out) {
    Platform::SdlGlWindowOptions windowOptions;
    windowOptions.fullScreen = options.fullScreen;
    windowOptions.width = kEditorWidth;
    windowOptions.height = kEditorHeight;
    windowOptions.title = "Tossmark editor";
    Platform::SdlGlWindow window;
    window.Open(windowOptions);
    return RunEditorIn(window, options, out);
}

int RunEditorIn(Platform::SdlGlWindow& window, const AppOptions& options, std::FILE* /*out*/) {
    EditorGame editor(options, window);
    float dt = kFirstFrameStep;
    for (long frame = 1; window.PollEvents(); ++frame) {
        editor.Frame(dt);
        // Frames count from 1, so a limit of 3 ends the loop after the third has been presented.
        const bool lastFrame = options.frames && frame >= *options.frames;
        if (lastFrame && !options.screenshot.empty()) {
            window.DrawOverlays(); // the editor's picture is its panels as much as the scene
            window.SaveScreenshot(options.screenshot);
        }
        window.Present();
        if (lastFrame || editor.Game().GetEngine().GetApplication().QuitRequested()) break;
        // A screenshot run skips pacing and keeps the fixed step: 60 frames are one second of game
        // time however fast the machine is.
        if (options.screenshot.empty()) dt = window.Pace(editor.Game().GetEngine().GetTime().TargetFrameRate());
    }
    // Closing does not save; the message is the only sign, and the result is still 0.
    if (editor.HasUnsavedEdits()) std::fputs("tossmark: the editor closed with edits that were not saved\n", stderr);
    return 0;
}

} // namespace Tossmark::App
