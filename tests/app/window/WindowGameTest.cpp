/*
 * Plays the whole game in an X11 window and checks it by its pictures, its components and its
 * stored settings. SetUp opens the window and the game. After that, tests push touch or window
 * events and call Frame, which dispatches them, steps the game by a sixtieth of a second and keeps
 * the picture in `last_`. Waiting is done in frames through FrameUntil, so the outcome does not
 * hang on how fast the machine is. Positions on the screen run in pixels from the bottom left, and
 * the finger events and pixel checks both take their places from the game's own layout and camera.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "DisplayRequirement.h"
#include "NoticeBanner.h"
#include "QueuedWindowEvents.h"
#include "SystemAllocationScope.h"
#include "TempFolder.h"
#include "WindowedGame.h"
#include "_Game/Scripts/Game/DebugOptions.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Screens/SoundSwitchButton.h"
#include "_Game/Scripts/Screens/SwipeHintView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/audio/Audio.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Notices.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace AppTests {
namespace {

// The game in a real window on the X display: frames are stepped by the test, SDL events are
// pushed as a touch screen would send them, and pictures are read back from the framebuffer.
class WindowGameTest : public ::testing::Test {
protected:
    // The order matters: the window is opened before the game that draws in it, and `app_` is
    // filled before OpenGame builds the game from it.
    void SetUp() override {
        TOSSMARK_REQUIRE_DISPLAY();
        // SDL's and the GL driver's start-up state lives until the process ends; the game's own
        // allocations are leak-checked by the headless tests.
        TestSupport::SystemAllocationScope systemAllocations;
        Platform::SdlGlWindowOptions options;
        options.videoDriver = "x11";
        options.vsync = false;
        // The top left of the shared test screen: its bottom right quarter is kept clear for the
        // test that moves the real X pointer.
        options.x = 0;
        options.y = 0;
        window_.Open(options);
        // The game's sound goes to SDL's silent driver: a test machine has no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A folder of the test's own gives it a first-run player: no progress, no muted sound and
        // no hint marked as done. The fixed seed makes runs repeatable.
        app_.dataDir = temp_.Path() / "user";
        app_.seed = 9;
        app_.hasSeed = true;
        OpenGame();
    }
    // Also leaves a picture in `last_`, which PushFinger needs: it divides by that picture's width
    // and height.
    void OpenGame() {
        game_ = std::make_unique<Tossmark::App::WindowedGame>(app_, window_);
        Frame(); // the first draw makes the driver's caches
    }
    // The game opened again on the main screen of another level (0 = the first).
    void ReopenAtLevel(int index) {
        // The level is awaited first, so that the old game has started up before its options are
        // changed. The ASSERT leaves just this helper when it fails; the calling test goes on.
        ASSERT_TRUE(FrameUntil([this] { return Level() != nullptr; }));
        // The index is set while the old engine still exists. The new game shares `app_` with it,
        // and so the same data folder, and the same window. The old game quits and is destroyed
        // before OpenGame makes the next one, so two games never draw in the window at once.
        Tossmark::DebugOptions::Of(GetEngine()).SetLevelIndex(index);
        game_->Game().Quit();
        game_.reset();
        OpenGame();
    }
    // Ends the game while the window and the folder it uses still exist. If SetUp stopped before
    // OpenGame, `game_` is null and the reset does nothing.
    void TearDown() override { game_.reset(); }

    Platform::Engine& GetEngine() { return game_->Game().GetEngine(); }

    // One frame: the queued events (without the X server's own focus changes: parallel tests'
    // windows share a desktop without a window manager), the game, the picture.
    void Frame() {
        DispatchQueuedWindowEvents(window_);
        game_->Game().Frame(1.0f / 60.0f);
        // The picture is read before Present, because swapping leaves the contents of a
        // double-buffered window's back buffer undefined.
        last_ = window_.ReadPixels();
        window_.Present();
    }
    // The condition is tested before each frame and once more after the last one. When it already
    // holds, no frame is drawn and `last_` stays as it was, which is why tests call Frame before
    // they look at pixels. The default of 1200 frames is 20 seconds of game time.
    bool FrameUntil(const std::function<bool()>& done, int frames = 1200) {
        return RunFramesUntil([this] { Frame(); }, done, frames);
    }

    template <typename T>
    T* First() {
        return Platform::SceneManager::Of(GetEngine()).FindComponent<T>();
    }
    Brindle::MainScreenController* MainScreen() { return First<Brindle::MainScreenController>(); }
    Tossmark::LevelController* Level() {
        auto* game = First<Tossmark::GameController>();
        return game == nullptr ? nullptr : game->Level();
    }
    // The level is looked for as well as the screen, because callers go on to use Level() without
    // a null check. A screen still animating does not count as ready, since its button could move
    // between measuring it and tapping it.
    bool MainScreenReady() {
        auto* main = MainScreen();
        return main != nullptr && Level() != nullptr && main->IsShowing() && !main->IsAnimating();
    }

    // The rectangle of a UI object on the screen, pixels from the bottom left.
    static Platform::Rect ScreenRectOf(Platform::SceneObject& object) {
        // The cast is to a reference, so an object without a RectTransform throws std::bad_cast
        // here instead of giving an empty rectangle.
        return Platform::UiSpace::ScreenRectOf(dynamic_cast<Platform::RectTransform&>(object.GetTransform()));
    }

    // SDL wants finger positions as fractions of the window, with y growing downwards, while
    // callers give pixels from the bottom. In a window 960 pixels high, 150 from the bottom
    // becomes 1 - 150/960 = 0.84375. The event waits in SDL's queue until the next Frame
    // dispatches it.
    void PushFinger(Uint32 type, float x, float yFromBottom) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 1;
        event.tfinger.x = x / static_cast<float>(last_.width);
        event.tfinger.y = 1.0f - yFromBottom / static_cast<float>(last_.height);
        event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        event.tfinger.windowID = SDL_GetWindowID(window_.Handle());
        SDL_PushEvent(&event);
    }
    // The press and the release go into separate frames, so the game steps once with the finger
    // down, as it would under a real touch.
    void TapAt(Platform::Vector2 point) {
        PushFinger(SDL_FINGERDOWN, point.x, point.y);
        Frame();
        PushFinger(SDL_FINGERUP, point.x, point.y);
        Frame();
    }

    // Pixels that change when `renderer` is left out of the picture: what it covers on the screen
    // now, drawn again without stepping the game.
    int PixelsCoveredBy(Platform::MeshRenderer& renderer) {
        // Both pictures are drawn by calling the renderer's phase directly, so nothing moves
        // between them and the renderer's absence is the one difference. Neither is presented or
        // kept in `last_`. The renderer is enabled again before the count, so the next Frame shows
        // it as before.
        auto& gl = GetEngine().GetSystem<Platform::GlRenderer>();
        gl.OnRenderPhase();
        const Platform::Screenshot with = window_.ReadPixels();
        renderer.SetEnabled(false);
        gl.OnRenderPhase();
        const Platform::Screenshot without = window_.ReadPixels();
        renderer.SetEnabled(true);
        int covered = 0;
        for (std::size_t i = 0; i + 3 < with.rgba.size(); i += 4) {
            const int d = std::abs(with.rgba[i] - without.rgba[i]) + std::abs(with.rgba[i + 1] - without.rgba[i + 1]) +
                          std::abs(with.rgba[i + 2] - without.rgba[i + 2]);
            // The differences of red, green and blue are added up and alpha is left out. A change
            // of 8 in each channel gives 24 and is not counted; 9 in each gives 27 and is.
            if (d > 24) ++covered;
        }
        return covered;
    }
    // Starts whichever level the main screen stands on, so it also serves after ReopenAtLevel. It
    // returns once the human may throw, which is what FlickUp needs. The checks are EXPECTs
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    Tossmark::HumanPlayerController& StartFirstLevel() {
        EXPECT_TRUE(FrameUntil([this] { return MainScreenReady(); }));
        Frame();
        const Platform::Rect button = ScreenRectOf(MainScreen()->PlayButton()->Owner());
        TapAt({button.x + button.width * 0.5f, button.y + button.height * 0.5f});
        EXPECT_TRUE(FrameUntil([this] { return Level()->IsActivated(); }, 300));
        auto* human = Level()->Owner().GetComponentInChildren<Tossmark::HumanPlayerController>();
        EXPECT_TRUE(FrameUntil([&] { return human->StateMachine().IsState<Tossmark::HumanPlayerThrowState>(); }, 300));
        return *human;
    }
    // A quick upward flick across the lower screen.
    void FlickUp() {
        // The finger goes from 150 to 150 + 6 * 55 = 480 pixels above the bottom, with one motion
        // event a frame. The press is dispatched in the first of eight frames and the release in
        // the last, so the stroke takes 7/60, about 0.12 seconds of game time. Fewer frames or
        // longer steps would make it a faster swipe.
        const float x = last_.width * 0.5f;
        PushFinger(SDL_FINGERDOWN, x, 150.0f);
        for (int step = 1; step <= 6; ++step) {
            Frame();
            PushFinger(SDL_FINGERMOTION, x, 150.0f + 55.0f * static_cast<float>(step));
        }
        Frame();
        PushFinger(SDL_FINGERUP, x, 480.0f);
        Frame();
    }

    // The tolerance holds for each channel by itself and includes its limit: with 40, a red of 215
    // still passes for 255.
    static bool Near(Platform::Screenshot::Pixel pixel, int r, int g, int b, int tolerance = 40) {
        return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
               std::abs(pixel.b - b) <= tolerance;
    }

    // Members are destroyed from the last to the first, so the game goes before the window, and
    // the folder with the game's files goes last.
    TestSupport::TempFolder temp_;
    Tossmark::App::AppOptions app_;
    Platform::SdlGlWindow window_;
    std::unique_ptr<Tossmark::App::WindowedGame> game_;
    Platform::Screenshot last_;
};

TEST_F(WindowGameTest, TheMainScreenShowsThePlayButtonAndTheLevelLabelWhereTheLayoutPutsThem) {
    ASSERT_TRUE(FrameUntil([this] { return MainScreenReady(); }));
    Frame();
    // The size is pinned because other numbers in these tests rest on it: the flick's heights and
    // the 540 by 960 rectangle the earn texts must stay in.
    ASSERT_EQ(last_.width, 540);
    ASSERT_EQ(last_.height, 960);
    Brindle::MainScreenController& main = *MainScreen();

    // The button's face, beside its label: the button's orange.
    const Platform::Rect button = ScreenRectOf(main.PlayButton()->Owner());
    ASSERT_GT(button.width, 100.0f);
    // Eight per cent in from either end, at half height, lies on the face but clear of the label
    // in the middle.
    for (const float fx : {0.08f, 0.92f}) {
        const auto pixel = last_.AtScreenPoint(static_cast<int>(button.x + button.width * fx),
                                               static_cast<int>(button.y + button.height * 0.5f));
        EXPECT_TRUE(Near(pixel, 0xFF, 0x8A, 0x3D)) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }
    // The label: dark ink inside its rectangle, none just below the button.
    EXPECT_EQ(main.LevelText()->GetText(), "level 1");
    const Platform::Rect label = ScreenRectOf(main.LevelText()->Owner());
    int ink = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y) {
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x) {
            // The ink is #1E2A4A, with a wider tolerance of 50 because smoothing blends the
            // letters' edges with what lies behind them. Counting pixels over the whole rectangle
            // leaves the check independent of the exact letter shapes.
            if (Near(last_.AtScreenPoint(x, y), 0x1E, 0x2A, 0x4A, 50)) ++ink;
        }
    }
    EXPECT_GT(ink, 200) << "the level label is drawn in its rectangle";
}

TEST_F(WindowGameTest, TouchesPressPlayAndASwipeThrowsARollThatComesToRestOnTheTable) {
    ASSERT_TRUE(FrameUntil([this] { return MainScreenReady(); }));
    Frame();
    const Platform::Rect button = ScreenRectOf(MainScreen()->PlayButton()->Owner());
    TapAt({button.x + button.width * 0.5f, button.y + button.height * 0.5f});
    ASSERT_TRUE(FrameUntil([this] { return Level()->IsActivated(); }, 300)) << "the tap on Play started nothing";

    auto* human = Level()->Owner().GetComponentInChildren<Tossmark::HumanPlayerController>();
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(FrameUntil([&] { return human->StateMachine().IsState<Tossmark::HumanPlayerThrowState>(); }, 300));
    FlickUp();

    ASSERT_TRUE(FrameUntil([&] { return static_cast<bool>(human->CurrentRoll()); }, 120)) << "the swipe threw nothing";
    // The roll is held through a Ref and tested before use, since the game may remove it while
    // frames go by. Its position now, when it has just become the current roll, stands for the
    // hand.
    const Platform::Ref<Tossmark::RollController> roll = human->CurrentRoll();
    const Platform::Vector3 hand = roll->GetTransform().Position();
    // At rest on the table: on it, slow, away from the hand.
    ASSERT_TRUE(FrameUntil(
        [&] {
            // A roll that has gone makes this false, so losing it ends in the message below after
            // 600 frames, or 10 seconds, and not in a read through a dead pointer.
            if (!roll) return false;
            auto* body = roll->Owner().GetComponent<Platform::Rigidbody>();
            // Both conditions are needed: a slow roll may still be in the hand, and one that
            // touches the table may still be rolling.
            return roll->IsOnTable() && body != nullptr && glm::length(body->Velocity()) < 0.05f;
        },
        600))
        << "the roll never came to rest on the table";
    const Platform::Vector3 rest = roll->GetTransform().Position();
    EXPECT_GT(glm::length(rest - hand), 1.0f);
    // Seen where the camera puts it: the roll's green around its projected point.
    Frame();
    const Platform::Vector3 screen = Platform::Camera::Main(GetEngine())->WorldToScreenPoint(rest);
    int green = 0;
    // A box of 13 by 13 pixels around the projected centre, 169 in all. More than 6 of them must
    // be green, which leaves room for shading and for a small roll.
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const auto pixel = last_.AtScreenPoint(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
            // Green is judged against the pixel's own red and blue, not as a fixed colour, so
            // light and shadow on the roll do not matter.
            if (pixel.g > pixel.r + 25 && pixel.g > pixel.b + 25) ++green;
        }
    }
    EXPECT_GT(green, 6) << "no roll to be seen at " << screen.x << "," << screen.y;
}

TEST_F(WindowGameTest, TheRollIsBigEnoughToFollowInFlightAndAtRest) {
    Tossmark::HumanPlayerController& human = StartFirstLevel();
    FlickUp();
    ASSERT_TRUE(FrameUntil([&] { return static_cast<bool>(human.CurrentRoll()); }, 120));
    const Platform::Ref<Tossmark::RollController> roll = human.CurrentRoll();
    // Looks the renderer up at each call instead of keeping a pointer over the frames between the
    // two measurements. It dereferences `roll` unchecked, so callers make sure first that the roll
    // is still there.
    auto rendererOf = [&]() -> Platform::MeshRenderer& {
        return *roll->Owner().GetComponentInChildren<Platform::MeshRenderer>();
    };
    // Over the table, half way along its flight.
    ASSERT_TRUE(FrameUntil([&] { return !roll || roll->GetTransform().Position().z > 0.0f; }, 300));
    // The wait above also ends when the roll disappears, so this tells a roll over the table from
    // one that is gone.
    ASSERT_TRUE(roll);
    const int inFlight = PixelsCoveredBy(rendererOf());
    ASSERT_TRUE(FrameUntil(
        [&] {
            auto* body = roll ? roll->Owner().GetComponent<Platform::Rigidbody>() : nullptr;
            return body != nullptr && roll->IsOnTable() && glm::length(body->Velocity()) < 0.05f;
        },
        600));
    const int atRest = PixelsCoveredBy(rendererOf());
    // 150 pixels is a little more than a square of 12 by 12 (144), in a picture of 540 by 960.
    EXPECT_GE(inFlight, 150) << "pixels of the roll in flight";
    EXPECT_GE(atRest, 150) << "pixels of the roll at rest";
}

TEST_F(WindowGameTest, TheHumanIsTaggedYouAndTheSoundSwitchMutesAndIsKept) {
    ASSERT_TRUE(FrameUntil([this] { return MainScreenReady(); }));
    Frame();
    auto* human = Level()->Owner().GetComponentInChildren<Tossmark::HumanPlayerController>();
    Platform::SceneObject* tag = human->Owner().Find("You Tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetComponent<Platform::Text>()->GetText(), "YOU");
    const Platform::Vector3 at =
        Platform::Camera::Main(GetEngine())->WorldToScreenPoint(tag->GetTransform().Position());
    int yellow = 0;
    // Searches 25 rows of 81 pixels, 2025 in all, around the tag's projected position: wide and
    // low, like the word itself.
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            if (Near(last_.AtScreenPoint(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy), 0xFF, 0xD2, 0x3F,
                     50))
                ++yellow;
        }
    }
    EXPECT_GT(yellow, 150) << "the YOU tag's letters at the human's feet, around " << at.x << "," << at.y;

    auto* sound = First<Tossmark::SoundSwitchButton>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Label()->GetText(), Tossmark::SoundSwitchButton::kOnText);
    const Platform::Rect switchRect = ScreenRectOf(sound->Owner());
    // One tap has to change three things: the label, the audio system's state and the stored
    // value. The stored one is what a later start of the game can read.
    TapAt(switchRect.Center());
    EXPECT_EQ(sound->Label()->GetText(), Tossmark::SoundSwitchButton::kOffText);
    EXPECT_TRUE(Platform::Audio::Of(GetEngine()).IsMuted());
    EXPECT_EQ(Platform::KeyValueStore::Of(GetEngine()).GetInt(Platform::Audio::kMutedKey), 1);
}

TEST_F(WindowGameTest, TheFirstLevelShowsASwipeHintUntilTheFirstThrowAndNeverAgain) {
    // The data folder is new, so no earlier throw has marked the hint as done.
    StartFirstLevel();
    auto* hint = First<Tossmark::SwipeHintView>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(FrameUntil([&] { return hint->IsShowing(); }, 120)) << "no hint while the human may throw";
    // The finger rises: two pictures a third of a swipe apart show it in different places.
    Platform::SceneObject* finger = hint->Owner().Find("Finger");
    ASSERT_NE(finger, nullptr);
    // Waits for the hint to fade in before its colour is checked. At an alpha of 0.9, white over
    // black comes to about 230, within the 40 allowed from 255. The result is not tested here: a
    // hint that stays faint fails the count of white pixels.
    FrameUntil([&] { return Platform::CanvasGroup::EffectiveAlpha(hint->Owner()) > 0.9f; }, 60);
    const Platform::Rect first = ScreenRectOf(*finger);
    int white = 0;
    for (int y = static_cast<int>(first.y); y < static_cast<int>(first.YMax()); ++y) {
        for (int x = static_cast<int>(first.x); x < static_cast<int>(first.XMax()); ++x)
            if (Near(last_.AtScreenPoint(x, y), 0xFF, 0xFF, 0xFF, 40)) ++white;
    }
    // A fifth of the rectangle is enough, since a finger's shape does not fill its box.
    EXPECT_GT(white, 0.2f * first.width * first.height) << "the finger is drawn where it is";
    // Ten frames are a sixth of a second. `first` was measured before them, and y grows upwards,
    // so a larger y means a higher finger.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(ScreenRectOf(*finger).y, first.y) << "the finger rises";

    FlickUp();
    ASSERT_TRUE(FrameUntil([&] { return !hint->IsShowing(); }, 60)) << "the first throw ends the hint";
    EXPECT_EQ(Platform::KeyValueStore::Of(GetEngine()).GetInt(Tossmark::SwipeHintView::kDoneKey), 1);
    // Two more seconds of game time, in which the hint must not come back once the throw is over.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(hint->IsShowing()) << "and it stays away for the next throws";
}

// Levels 8 and 10 put computers at the table's far corners, near the sides of a portrait screen.
TEST_F(WindowGameTest, EveryEarnTextStaysWholeInsideTheScreenOnLevelsWithPlayersAtTheEdges) {
    // Indices count from 0, so 7 and 9 are levels 8 and 10.
    for (const int levelIndex : {7, 9}) {
        SCOPED_TRACE("level index " + std::to_string(levelIndex));
        ReopenAtLevel(levelIndex);
        StartFirstLevel();
        std::vector<Tossmark::EarnView*> views;
        Level()->Owner().GetComponentsInChildren(views);
        ASSERT_GE(views.size(), 4u);
        // All the texts are started together, so the 60 frames that follow watch each of them from
        // its beginning, growth included.
        for (Tossmark::EarnView* view : views) view->ShowNextStep();
        const Platform::Camera& camera = *Platform::Camera::Main(GetEngine());
        const Platform::Rect screen(0.0f, 0.0f, 540.0f, 960.0f);
        int checked = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            for (Tossmark::EarnView* view : views) {
                const Platform::Text& text = view->GetText();
                Platform::Rect onScreen;
                // The text's own rectangle is projected, not its element's, so what is checked is
                // where the letters are. The projection has to succeed before `onScreen` can be
                // used.
                ASSERT_TRUE(Platform::UiSpace::WorldRectToScreenRect(camera, text.GetRectTransform(), text.TextRect(),
                                                                     onScreen));
                if (onScreen.width < 1.0f) continue; // not yet grown or already gone
                ++checked;
                EXPECT_TRUE(onScreen.x >= screen.x && onScreen.y >= screen.y && onScreen.XMax() <= screen.XMax() &&
                            onScreen.YMax() <= screen.YMax())
                    << view->Owner().GetTransform().Parent()->Owner().Name() << " frame " << frame << ": " << onScreen.x
                    << "," << onScreen.y << " " << onScreen.width << "x" << onScreen.height;
            }
        }
        // The sum runs over all views: with 4 of them, more than 160 of the 240 looks must have
        // found a text. Without this, texts that never appeared would pass, because the loop skips
        // them.
        EXPECT_GT(checked, 40 * static_cast<int>(views.size())) << "the texts showed for most of a second";
    }
}

TEST_F(WindowGameTest, LosingFocusPausesTheGameAndFlushesTheStore) {
    Frame();
    auto& store = Platform::KeyValueStore::Of(GetEngine());
    // Leaves a change in memory that has to reach the disk when the focus goes.
    store.SetString("window test", "kept");
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(window_.Handle());
    // Without this mark DispatchQueuedWindowEvents would take the event for one of the X server's
    // own and drop it.
    event.window.data1 = kPushedWindowEvent;
    SDL_PushEvent(&event);
    Frame();
    EXPECT_FALSE(store.HasPendingChanges());
    Platform::Log log;
    // A second store on the same file sees what was written to disk, not what the running game
    // holds in memory.
    Platform::KeyValueStore reopened(store.FilePath(), log);
    EXPECT_EQ(reopened.GetString("window test"), "kept");
}

// A failure the player must know of shows as a dark line across the top of the screen, then goes.
TEST_F(WindowGameTest, ANoticeShowsAcrossTheTopOfTheScreenForAFewSeconds) {
    ASSERT_TRUE(FrameUntil([&] { return MainScreenReady(); }));
    // Inside the strip, left of where its text goes.
    const auto topCentre = [&] { return last_.At(6, 20); };
    // Kept for an exact comparison at the end, so this spot of the main screen must look the same
    // once the notice has gone.
    const Platform::Screenshot::Pixel before = topCentre();
    Platform::Notices::Of(GetEngine())
        .Post({Platform::Notice::Kind::SaveFailed, "Progress can't be saved: the disk is full", "detail"});
    Frame();
    Frame();
    // Setting this variable to a path saves the picture there, for looking at the notice by eye;
    // the test's result does not depend on it.
    if (const char* shot = std::getenv("TOSSMARK_NOTICE_SHOT")) last_.SavePng(shot);
    const auto* banner = GetEngine().FindSystem<Tossmark::App::NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->ShownText(), "Progress can't be saved: the disk is full");
    const Platform::Screenshot::Pixel shown = topCentre();
    // The three channels add up to at most 765, so a sum below 250 means an average under 84: a
    // dark strip.
    EXPECT_LT(shown.r + shown.g + shown.b, 250) << "no dark notice strip at the top";
    EXPECT_FALSE(shown == before);

    // Turns the banner's time into frames of a sixtieth of a second, with ten to spare: 3 seconds
    // would give 190 frames.
    const int frames = static_cast<int>(Tossmark::App::NoticeBanner::kShownSeconds * 60.0) + 10;
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_EQ(banner->ShownText(), "");
    EXPECT_TRUE(topCentre() == before) << "the notice stayed";
}

} // namespace
} // namespace AppTests
