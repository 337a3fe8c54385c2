/*
 * Drives the editor's scene view from pushed mouse and key events, and checks the outcome in the
 * pixels drawn, the session's selection and document, and the saved file. The fixture builds the
 * editor on copied data and waits until the level is ready. From then on nothing moves unless a
 * test calls Frame(), which hands over the queued events, steps the editor and presents, so a
 * pushed event has no effect before the next Frame(). World points are turned into window points
 * through the editor's own camera, which puts the pointer on what is drawn. Edits build the level
 * again, so tests wait for Ready() and look the zone up afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>

#include "DisplayRequirement.h"
#include "EditorGame.h"
#include "EditorSceneView.h"
#include "ParsedJson.h"
#include "QueuedWindowEvents.h"
#include "SystemAllocationScope.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "platform/backends/sdl_gl/ISdlOverlay.h"
#include "platform/backends/sdl_gl/ImGuiSceneView.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/EditorSession.h"
#include "platform/editor/TransformHandle.h"
#include "platform/render/Camera.h"

namespace AppTests {
namespace {

constexpr const char* kZone = "Zone 0 ($10)";

// Reads the frame back once everything, the editor's panels included, is drawn on it.
class FrameGrab final : public Platform::ISdlOverlay {
public:
    explicit FrameGrab(Platform::SdlGlWindow& window) : window_(window) {}
    void DrawOverlay(int /*width*/, int /*height*/) override {
        // Want() arms the grab for a single frame and the read disarms it, so Shot() stays that
        // frame's picture until the next Want().
        if (!wanted_) return;
        shot_ = window_.ReadPixels();
        wanted_ = false;
    }
    void Want() { wanted_ = true; }
    const Platform::Screenshot& Shot() const { return shot_; }

private:
    Platform::SdlGlWindow& window_;
    Platform::Screenshot shot_;
    bool wanted_ = false;
};

// Compares each channel on the 0 to 255 scale. A green of 0.85 becomes 217, so with the default
// tolerance any pixel green from 157 up passes; the slack leaves room for blending at the edges of
// thin strokes.
bool Near(Platform::Screenshot::Pixel pixel, const Platform::Color& color, int tolerance = 60) {
    const auto channel = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return std::abs(pixel.r - channel(color.r)) <= tolerance && std::abs(pixel.g - channel(color.g)) <= tolerance &&
           std::abs(pixel.b - channel(color.b)) <= tolerance;
}

// The editor on the first level in a real window, on a copy of the game's data that saving writes
// to: mouse and key events pushed as SDL sends them, frames stepped by the test.
class EditorSceneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TOSSMARK_REQUIRE_DISPLAY();
        TestSupport::SystemAllocationScope systemAllocations;
        // Selects SDL's dummy audio driver so that no sound device is needed. SDL reads the
        // variable when audio starts, so it is set before the game is built.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Saving writes the level's file: the editor works on a copy of the game's data.
        TestSupport::CopyGameData(data_);
        Platform::SdlGlWindowOptions options;
        options.videoDriver = "x11";
        options.vsync = false;
        options.width = 1024;
        options.height = 768;
        window_.Open(options);
        app_.edit = true;
        app_.editLevel = "1";
        app_.dataDir = temp_.Path() / "user";
        app_.gameDataDir = data_;
        editor_ = std::make_unique<Tossmark::App::EditorGame>(app_, window_);
        window_.AddOverlay(grab_);
        ASSERT_TRUE(FrameUntil([this] { return Ready(); }));
        // The game's own screens settle after the level's load.
        for (int i = 0; i < 60; ++i) Frame();
    }
    void TearDown() override {
        // GoogleTest runs this even when SetUp stopped early, and then editor_ can still be null,
        // which reset() accepts. Otherwise the editor goes here while the window it was given is
        // still alive.
        window_.RemoveOverlay(grab_);
        editor_.reset();
    }
    // The next frame as shown; kept as a picture in the folder TOSSMARK_HANDLE_SHOTS names, if any.
    const Platform::Screenshot& Shoot(const std::string& name) {
        // The grab must be armed before the frame is drawn, or the picture would be an older one.
        grab_.Want();
        Frame();
        if (const char* folder = std::getenv("TOSSMARK_HANDLE_SHOTS")) {
            std::filesystem::create_directories(folder);
            grab_.Shot().SavePng(std::filesystem::path(folder) / (name + ".png"));
        }
        // Refers to the one picture the grab holds, so the next Shoot replaces what an earlier
        // reference shows.
        return grab_.Shot();
    }
    // A point inside the first drawn stroke of `part` of `kind`, as a screen point.
    Platform::Vector2 StrokePoint(Platform::HandlePart part, Platform::HandleStroke::Kind kind) {
        // These are the strokes of the last frame drawn, so a frame has to run after any change of
        // mode, selection or camera before this is asked.
        for (const auto& stroke : View().Drawing().LastStrokes()) {
            if (stroke.part != part || stroke.kind != kind) continue;
            // The middle of a straight line; an eighth round a ring, clear of where rings cross.
            if (kind == Platform::HandleStroke::Kind::Line) {
                // Two points are a straight line, so (10, 20) and (30, 40) give (20, 30). More
                // points are taken as a ring: with 64 of them, index 8 is used.
                return stroke.points.size() == 2 ? (stroke.points[0] + stroke.points[1]) * 0.5f
                                                 : stroke.points[stroke.points.size() / 8];
            }
            // The mean of the corners lies inside any convex shape, so the pixel there belongs to
            // the filled part and not to its edge.
            Platform::Vector2 sum(0.0f);
            for (const auto& point : stroke.points) sum += point;
            return sum / static_cast<float>(stroke.points.size());
        }
        // Does not end the test, as GoogleTest's fatal checks cannot be used in a function that
        // returns a value; the origin is returned only to let the caller go on.
        ADD_FAILURE() << "no such stroke drawn";
        return Platform::Vector2(0.0f);
    }
    Platform::Screenshot::Pixel PixelAt(const Platform::Screenshot& shot, Platform::Vector2 screen) {
        return shot.AtScreenPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // The level comes first, so the camera and the zone are asked for only once it is ready.
    bool Ready() { return editor_->Level().IsReady() && View().ViewCamera() != nullptr && Zone() != nullptr; }
    Tossmark::App::EditorSceneView& View() { return editor_->SceneView(); }
    Platform::EditorSession& Session() { return editor_->Level().Session(); }
    Platform::SceneObject* Zone() {
        for (const auto& entry : Session().Objects().Entries()) {
            // An entry can be without a live object, hence the null check. The result should not
            // be kept across an edit, since the level and its objects are then built again.
            if (auto* object = entry.object.Get(); object != nullptr && object->Name() == kZone) return object;
        }
        return nullptr;
    }

    void Frame() {
        // Events go in before the step, so whatever a test has pushed is acted on in this very
        // frame.
        DispatchQueuedWindowEvents(window_);
        // A fixed step keeps the game's time independent of how fast the machine draws.
        editor_->Frame(1.0f / 60.0f);
        window_.Present();
    }
    bool FrameUntil(const std::function<bool()>& done, int frames = 600) {
        return RunFramesUntil([this] { Frame(); }, done, frames);
    }

    // Where a world point is seen, in window points from the top left.
    SDL_Point WindowPointOf(const Platform::Vector3& world) {
        const Platform::Camera& camera = *View().ViewCamera();
        const Platform::Vector3 screen = camera.WorldToScreenPoint(world);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.Handle(), &width, &height);
        const auto metrics = window_.DrawableSize();
        // Goes from drawable pixels, counted from the bottom, to window points, counted from the
        // top; the two sizes differ on a scaled display. With a 2048x1536 drawable in a 1024x768
        // window, (512, 1152) becomes x = 512 / 2048 * 1024 = 256 and y = (1 - 0.75) * 768 = 192.
        return {static_cast<int>(std::lround(screen.x / metrics.width * width)),
                static_cast<int>(std::lround((1.0f - screen.y / metrics.height) * height))};
    }
    // Queues the press alone, with no release after it and no scancode, which is enough for
    // shortcuts that act on the key's symbol as it goes down.
    void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window_.Handle());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    void PushMouse(Uint32 type, SDL_Point at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        if (type == SDL_MOUSEMOTION) {
            event.motion.type = type;
            event.motion.windowID = SDL_GetWindowID(window_.Handle());
            event.motion.x = at.x;
            event.motion.y = at.y;
            // Motion events carry a mask of buttons, while button events carry a number: the right
            // button is 3 there, and SDL_BUTTON(3) = 1 << 2 = 4 here.
            event.motion.state = SDL_BUTTON(button);
        } else {
            event.button.type = type;
            event.button.windowID = SDL_GetWindowID(window_.Handle());
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
    }
    // Each event gets a frame of its own, so the editor has seen the pointer arrive before the
    // press, and the press before the release.
    void ClickAt(SDL_Point at) {
        PushMouse(SDL_MOUSEMOTION, at);
        Frame();
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Frame();
    }
    // A world point `metres` along the move handle's x axis from the object.
    Platform::Vector3 OnXAxis(const Platform::Vector3& from, float share) {
        // `share` is a fraction of the handle's length. That length is set in pixels, so its size
        // in the world depends on the camera: 100 pixels at 0.01 units each make 1 unit, and a
        // share of 0.5 lands half a unit along x.
        const float length = View().Controller().Handle().GetSettings().lengthPixels *
                             Platform::TransformHandle::WorldPerPixel(*View().ViewCamera(), from);
        return from + Platform::Vector3(length * share, 0, 0);
    }

    // The order of these members matters: data_ is built from temp_ and grab_ from window_, and
    // editor_ comes last so that it is destroyed before the window and options it was given.
    TestSupport::TempFolder temp_;
    std::filesystem::path data_ = temp_.Path() / "data";
    Tossmark::App::AppOptions app_;
    Platform::SdlGlWindow window_;
    FrameGrab grab_{window_};
    std::unique_ptr<Tossmark::App::EditorGame> editor_;
};

TEST_F(EditorSceneViewTest, AZonePickedAndDraggedAlongXIsSavedAsItsPositionLineAloneAndUndoOrEscapePutsItBack) {
    const Platform::Vector3 start = Zone()->GetTransform().Position();
    // The pointer is steered by world positions, while the file holds local ones, so both are
    // kept. Expecting the same 0.8 in each relies on the zone's parents neither turning nor
    // scaling x.
    const Platform::Vector3 startLocal = Zone()->GetTransform().LocalPosition();
    ClickAt(WindowPointOf(start + Platform::Vector3(-1.0f, -0.09f, 0.0f)));
    ASSERT_NE(Session().Selected(), nullptr);
    EXPECT_EQ(Session().Selected()->Name(), kZone);

    // Its handle is drawn on it, the axis under the pointer highlighted.
    const SDL_Point grab = WindowPointOf(OnXAxis(start, 0.5f));
    PushMouse(SDL_MOUSEMOTION, grab);
    Frame();
    const Platform::Screenshot& shot = Shoot("zone-move-handle-hovered");
    EXPECT_TRUE(Near(PixelAt(shot, StrokePoint(Platform::HandlePart::X, Platform::HandleStroke::Kind::Line)),
                     {1.0f, 0.85f, 0.1f}));
    // Y keeps its plain green, so only the hovered axis is highlighted. Near can tell them apart:
    // the green's red channel is 89 and the highlight's is 255, far more than 60 apart.
    EXPECT_TRUE(Near(PixelAt(shot, StrokePoint(Platform::HandlePart::Y, Platform::HandleStroke::Kind::Filled)),
                     {0.35f, 0.82f, 0.22f}));

    // The zone moves by as much as the pointer travels and does not jump to it: grabbed halfway
    // along the axis and pulled 0.8 further, its origin ends at start.x + 0.8.
    const Platform::Vector3 target = OnXAxis(start, 0.5f) + Platform::Vector3(0.8f, 0, 0);
    PushMouse(SDL_MOUSEMOTION, grab);
    Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, grab);
    Frame();
    // Moves the pointer to 0.2, 0.4, 0.6 and 0.8 in turn, a frame for each, so the drag is
    // followed through several updates before the release.
    for (int step = 1; step <= 4; ++step) {
        const float share = static_cast<float>(step) / 4.0f;
        PushMouse(SDL_MOUSEMOTION, WindowPointOf(OnXAxis(start, 0.5f) + Platform::Vector3(0.8f * share, 0, 0)));
        Frame();
    }
    // Read while the button is still down: the live object follows the drag before anything is
    // written to the document.
    const Platform::Vector3 dragged = Zone()->GetTransform().Position();
    EXPECT_NEAR(dragged.x, start.x + 0.8f, 0.02f) << "within a pixel";
    EXPECT_FLOAT_EQ(dragged.y, start.y);
    EXPECT_FLOAT_EQ(dragged.z, start.z);
    Shoot("zone-dragged");
    PushMouse(SDL_MOUSEBUTTONUP, WindowPointOf(target));
    Frame();

    // One edit in the file: the live level is built again from it.
    ASSERT_TRUE(FrameUntil([this] { return Ready(); }));
    EXPECT_EQ(Session().History().UndoLabel().empty(), false);
    // A JSON pointer to the zone's position array, whose elements /0, /1 and /2 are x, y and z.
    const std::string written = Session().Objects().PointerOf(*Zone()) + "/position";
    const auto document = TestSupport::ParsedJson(Session().Document().Text());
    EXPECT_NEAR(TestSupport::JsonFloatAt(*document, written + "/0"), startLocal.x + 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(TestSupport::JsonFloatAt(*document, written + "/1"), startLocal.y);
    EXPECT_FLOAT_EQ(TestSupport::JsonFloatAt(*document, written + "/2"), startLocal.z);
    EXPECT_NEAR(Zone()->GetTransform().LocalPosition().x, startLocal.x + 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(Zone()->GetTransform().LocalPosition().y, startLocal.y);
    EXPECT_FLOAT_EQ(Zone()->GetTransform().LocalPosition().z, startLocal.z);
    EXPECT_EQ(Session().Selected()->Name(), kZone) << "the selection stays";

    // Saved, the file changes in the zone's position line alone.
    const std::filesystem::path file = data_ / "_Game/Scenes/Levels/Level01.json";
    // Read after the drag but before Ctrl+S. Had the drag itself written the file, no line would
    // differ below and the count of one would fail.
    const std::string before = TestSupport::ReadText(file);
    PushKey(SDLK_s, KMOD_CTRL);
    Frame();
    const auto changed = TestSupport::ChangedLines(before, TestSupport::ReadText(file));
    ASSERT_EQ(changed.size(), 1u);
    std::smatch x;
    // Only x is captured; y and z must still be spelled 0.1 and -2.3, so a save that reformatted
    // the untouched numbers would not match.
    ASSERT_TRUE(std::regex_search(changed[0], x, std::regex(R"re("position": \[([-0-9.e]+), 0\.1, -2\.3\])re")))
        << changed[0];
    EXPECT_NEAR(std::stof(x[1].str()), 0.8f, 0.02f);

    PushKey(SDLK_z, KMOD_CTRL);
    Frame();
    ASSERT_TRUE(FrameUntil([this] { return Ready(); }));
    EXPECT_EQ(Zone()->GetTransform().LocalPosition(), startLocal);
    // One undo empties the history, which shows that the four moves of the drag were recorded as a
    // single step, and that saving did not clear it.
    EXPECT_FALSE(Session().History().CanUndo());

    // Escape during a drag puts the zone back, and nothing is recorded.
    PushMouse(SDL_MOUSEMOTION, grab);
    Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, grab);
    Frame();
    PushMouse(SDL_MOUSEMOTION, WindowPointOf(target));
    Frame();
    // Makes sure the drag had really moved the zone, as otherwise the check after Escape would
    // pass without testing anything.
    ASSERT_GT(Zone()->GetTransform().Position().x, start.x + 0.5f);
    PushKey(SDLK_ESCAPE);
    Frame();
    EXPECT_EQ(Zone()->GetTransform().LocalPosition(), startLocal);
    PushMouse(SDL_MOUSEBUTTONUP, WindowPointOf(target));
    // The release after Escape must not record the cancelled drag; a few more frames give a late
    // edit the chance to show.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(Session().History().CanUndo());
    EXPECT_EQ(Zone()->GetTransform().LocalPosition(), startLocal);
}

TEST_F(EditorSceneViewTest, TheRightButtonOrbitsAndTheTurnAndScaleHandlesComeWithTheirKeys) {
    ClickAt(WindowPointOf(Zone()->GetTransform().Position() + Platform::Vector3(-1.0f, -0.09f, 0.0f)));
    ASSERT_NE(Session().Selected(), nullptr);
    const float yaw = View().Camera().Yaw();
    const SDL_Point from{470, 600};
    PushMouse(SDL_MOUSEMOTION, from);
    Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, from, SDL_BUTTON_RIGHT);
    for (int step = 1; step <= 5; ++step) {
        // Each step goes 20 points left and 8 down, so the fifth ends at (370, 640), the very
        // point where the button is released.
        PushMouse(SDL_MOUSEMOTION, {from.x - 20 * step, from.y + 8 * step}, SDL_BUTTON_RIGHT);
        Frame();
    }
    PushMouse(SDL_MOUSEBUTTONUP, {from.x - 100, from.y + 40}, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_LT(View().Camera().Yaw(), yaw - 20.0f);
    EXPECT_EQ(Session().Selected()->Name(), kZone) << "an orbit keeps the selection";
    Shoot("zone-move-handle");

    // Each row names a stroke that its mode draws and that stroke's plain colour: the line of the
    // Y ring for turning, the filled part of the X axis for scaling.
    const struct {
        SDL_Keycode key;
        Platform::HandleMode mode;
        Platform::HandlePart part;
        Platform::HandleStroke::Kind kind;
        Platform::Color color;
        const char* picture;
    } cases[] = {
        {SDLK_e,
         Platform::HandleMode::Turn,
         Platform::HandlePart::Y,
         Platform::HandleStroke::Kind::Line,
         {0.35f, 0.82f, 0.22f},
         "zone-turn-handle"},
        {SDLK_r,
         Platform::HandleMode::Scale,
         Platform::HandlePart::X,
         Platform::HandleStroke::Kind::Filled,
         {0.92f, 0.22f, 0.22f},
         "zone-scale-handle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        PushKey(c.key);
        Frame();
        EXPECT_EQ(View().Controller().Handle().Mode(), c.mode);
        // Taken before StrokePoint is called, so that the strokes and the pixels come from the
        // same frame.
        const Platform::Screenshot& shot = Shoot(c.picture);
        EXPECT_TRUE(Near(PixelAt(shot, StrokePoint(c.part, c.kind)), c.color));
    }
}

TEST_F(EditorSceneViewTest, PlayingShowsTheGamesCameraAndStoppingBringsTheEditorsViewBack) {
    // Moves the view away from where it started, so that a camera merely reset after playing would
    // not pass for one that was restored.
    View().Camera().Orbit({-120, 40});
    Frame();
    const Platform::Vector3 focus = View().Camera().Focus();
    const float yaw = View().Camera().Yaw();
    const Platform::Vector3 position = View().ViewCamera()->GetTransform().Position();

    ASSERT_TRUE(editor_->Level().Play());
    for (int i = 0; i < 5; ++i) Frame();
    Platform::Camera* shown = Platform::Camera::Main(editor_->Game().GetEngine());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, View().ViewCamera()) << "the game plays through its own camera";
    // A click while playing is the game's, not a pick.
    const Platform::SceneObject* selected = Session().Selected();
    ClickAt(WindowPointOf(Zone()->GetTransform().Position()));
    EXPECT_EQ(Session().Selected(), selected);

    editor_->Level().StopPlaying();
    ASSERT_TRUE(FrameUntil([this] { return Ready(); }));
    Frame();
    EXPECT_EQ(Platform::Camera::Main(editor_->Game().GetEngine()), View().ViewCamera());
    // Focus and yaw must come back exactly, while the camera's position is allowed a rounding
    // error of 1e-4.
    EXPECT_EQ(View().Camera().Focus(), focus);
    EXPECT_EQ(View().Camera().Yaw(), yaw);
    const Platform::Vector3 back = View().ViewCamera()->GetTransform().Position();
    EXPECT_NEAR(glm::length(back - position), 0.0f, 1e-4f);
}

TEST_F(EditorSceneViewTest, AClickOnTheToolWindowChoosesAModeAndPicksNothingBehindIt) {
    ClickAt(WindowPointOf(Zone()->GetTransform().Position() + Platform::Vector3(-1.0f, -0.09f, 0.0f)));
    ASSERT_NE(Session().Selected(), nullptr);
    const Platform::Rect button = View().Drawing().ModeButtonRect(Platform::HandleMode::Scale);
    ASSERT_GT(button.width, 0.0f);
    // Aims 6 points in from the button's left edge and halfway down: a button at (10, 20) that is
    // 24 high is clicked at (16, 32).
    ClickAt({static_cast<int>(button.x + 6.0f), static_cast<int>(button.y + button.height * 0.5f)});
    Frame();
    EXPECT_EQ(View().Controller().Handle().Mode(), Platform::HandleMode::Scale);
    ASSERT_NE(Session().Selected(), nullptr) << "the ground behind the button was not picked";
    EXPECT_EQ(Session().Selected()->Name(), kZone);
}

TEST_F(EditorSceneViewTest, TheWheelZoomsTheEditorsCamera) {
    const float distance = View().Camera().Distance();
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(window_.Handle());
    event.wheel.y = 2;
    // Queued ahead of the wheel event so that the pointer is already over the scene when the wheel
    // turns; both are handled in the one Frame().
    PushMouse(SDL_MOUSEMOTION, WindowPointOf(View().Camera().Focus()));
    SDL_PushEvent(&event);
    Frame();
    // Two notches must bring the camera more than a fifth closer: from a distance of 10 to below
    // 8.
    EXPECT_LT(View().Camera().Distance(), distance * 0.8f);
}

} // namespace
} // namespace AppTests
