#include "WindowRun.h"

#include "EditorRun.h"
#include "ResultPrinter.h"
#include "WindowedGame.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Application.h"

namespace Tossmark::App {

namespace {

// The first frame has no earlier one to measure, so it gets a fixed step.
constexpr float kFirstFrameStep = 1.0f / 60.0f;

// Plays until the window closes, the run is done or the debug panel asks for the editor.
int PlayInWindow(WindowedGame& windowed, const AppOptions& options, Platform::SdlGlWindow& window, std::FILE* out) {
    GameSession& game = windowed.Game();
    ResultPrinter printer(game.Results(), out, options.levels);
    float dt = kFirstFrameStep;
    for (long frame = 1; window.PollEvents(); ++frame) {
        game.Frame(dt);
        printer.PrintNew();
        const bool lastFrame = options.frames && frame >= *options.frames;
        if (lastFrame && !options.screenshot.empty()) window.SaveScreenshot(options.screenshot);
        window.Present();
        if (lastFrame || printer.Done() || game.GetEngine().GetApplication().QuitRequested()) break;
        if (windowed.EditRequested()) break;
        // A screenshot run steps fixed frames as fast as it can, so that its picture is repeatable.
        if (options.screenshot.empty()) dt = window.Pace(game.GetEngine().GetTime().TargetFrameRate());
    }
    // Quitting waits for the store: the results still waiting for their save are printed then.
    game.Quit();
    printer.PrintNew();
    return 0;
}

} // namespace

int RunWindow(const AppOptions& options, std::FILE* out) {
    Platform::SdlGlWindowOptions windowOptions;
    windowOptions.fullScreen = options.fullScreen;
    Platform::SdlGlWindow window;
    window.Open(windowOptions);
    AppOptions editing = options;
    {
        WindowedGame windowed(options, window);
        const int result = PlayInWindow(windowed, options, window, out);
        if (!windowed.EditRequested()) return result;
        // The editor takes over the window on the level being played.
        editing.edit = true;
        editing.editLevel = windowed.LoadedLevelFile().string();
    }
    return RunEditorIn(window, editing, out);
}

} // namespace Tossmark::App
