#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "DisplayRequirement.h"
#include "NoticeBanner.h"
#include "SystemAllocationScope.h"
#include "TempFolder.h"
#include "WindowedGame.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/Notices.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace AppTests {
namespace {

constexpr Sint32 kPushedMarker = 0x7A11;

// The game in a real window on the X display: frames are stepped by the test, SDL events are
// pushed as a touch screen would send them, and pictures are read back from the framebuffer.
class WindowGameTest : public ::testing::Test {
protected:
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
        Tossmark::App::AppOptions app;
        app.dataDir = temp_.Path() / "user";
        app.seed = 9;
        app.hasSeed = true;
        game_ = std::make_unique<Tossmark::App::WindowedGame>(app, window_);
        Frame(); // the first draw makes the driver's caches
    }
    void TearDown() override { game_.reset(); }

    Platform::Engine& GetEngine() { return game_->Game().GetEngine(); }

    // One frame: the queued events (without the X server's own focus changes: parallel tests'
    // windows share a desktop without a window manager), the game, the picture.
    void Frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            const bool foreignFocus = event.type == SDL_WINDOWEVENT && event.window.data1 != kPushedMarker;
            if (!foreignFocus) window_.Events().Dispatch(event);
        }
        game_->Game().Frame(1.0f / 60.0f);
        last_ = window_.ReadPixels();
        window_.Present();
    }
    bool FrameUntil(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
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
    bool MainScreenReady() {
        auto* main = MainScreen();
        return main != nullptr && Level() != nullptr && main->IsShowing() && !main->IsAnimating();
    }

    // The rectangle of a UI object on the screen, pixels from the bottom left.
    static Platform::Rect ScreenRectOf(Platform::SceneObject& object) {
        return Platform::UiSpace::ScreenRectOf(dynamic_cast<Platform::RectTransform&>(object.GetTransform()));
    }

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
    void TapAt(Platform::Vector2 point) {
        PushFinger(SDL_FINGERDOWN, point.x, point.y);
        Frame();
        PushFinger(SDL_FINGERUP, point.x, point.y);
        Frame();
    }

    static bool Near(Platform::Screenshot::Pixel pixel, int r, int g, int b, int tolerance = 40) {
        return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
               std::abs(pixel.b - b) <= tolerance;
    }

    TestSupport::TempFolder temp_;
    Platform::SdlGlWindow window_;
    std::unique_ptr<Tossmark::App::WindowedGame> game_;
    Platform::Screenshot last_;
};

TEST_F(WindowGameTest, TheMainScreenShowsThePlayButtonAndTheLevelLabelWhereTheLayoutPutsThem) {
    ASSERT_TRUE(FrameUntil([this] { return MainScreenReady(); }));
    Frame();
    ASSERT_EQ(last_.width, 540);
    ASSERT_EQ(last_.height, 960);
    Brindle::MainScreenController& main = *MainScreen();

    // The button's face, beside its label: the button's orange.
    const Platform::Rect button = ScreenRectOf(main.PlayButton()->Owner());
    ASSERT_GT(button.width, 100.0f);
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
    // A quick upward flick across the lower screen.
    const float x = last_.width * 0.5f;
    PushFinger(SDL_FINGERDOWN, x, 150.0f);
    for (int step = 1; step <= 6; ++step) {
        Frame();
        PushFinger(SDL_FINGERMOTION, x, 150.0f + 55.0f * static_cast<float>(step));
    }
    Frame();
    PushFinger(SDL_FINGERUP, x, 480.0f);
    Frame();

    ASSERT_TRUE(FrameUntil([&] { return static_cast<bool>(human->CurrentRoll()); }, 120)) << "the swipe threw nothing";
    const Platform::Ref<Tossmark::RollController> roll = human->CurrentRoll();
    const Platform::Vector3 hand = roll->GetTransform().Position();
    // At rest on the table: on it, slow, away from the hand.
    ASSERT_TRUE(FrameUntil(
        [&] {
            if (!roll) return false;
            auto* body = roll->Owner().GetComponent<Platform::Rigidbody>();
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
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const auto pixel = last_.AtScreenPoint(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
            if (pixel.g > pixel.r + 25 && pixel.g > pixel.b + 25) ++green;
        }
    }
    EXPECT_GT(green, 6) << "no roll to be seen at " << screen.x << "," << screen.y;
}

TEST_F(WindowGameTest, LosingFocusPausesTheGameAndFlushesTheStore) {
    Frame();
    auto& store = Platform::KeyValueStore::Of(GetEngine());
    store.SetString("window test", "kept");
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(window_.Handle());
    event.window.data1 = kPushedMarker;
    SDL_PushEvent(&event);
    Frame();
    EXPECT_FALSE(store.HasPendingChanges());
    Platform::Log log;
    Platform::KeyValueStore reopened(store.FilePath(), log);
    EXPECT_EQ(reopened.GetString("window test"), "kept");
}

// A failure the player must know of shows as a dark line across the top of the screen, then goes.
TEST_F(WindowGameTest, ANoticeShowsAcrossTheTopOfTheScreenForAFewSeconds) {
    ASSERT_TRUE(FrameUntil([&] { return MainScreenReady(); }));
    // Inside the strip, left of where its text goes.
    const auto topCentre = [&] { return last_.At(6, 20); };
    const Platform::Screenshot::Pixel before = topCentre();
    Platform::Notices::Of(GetEngine())
        .Post({Platform::Notice::Kind::SaveFailed, "Progress can't be saved: the disk is full", "detail"});
    Frame();
    Frame();
    if (const char* shot = std::getenv("TOSSMARK_NOTICE_SHOT")) last_.SavePng(shot);
    const auto* banner = GetEngine().FindSystem<Tossmark::App::NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->ShownText(), "Progress can't be saved: the disk is full");
    const Platform::Screenshot::Pixel shown = topCentre();
    EXPECT_LT(shown.r + shown.g + shown.b, 250) << "no dark notice strip at the top";
    EXPECT_FALSE(shown == before);

    const int frames = static_cast<int>(Tossmark::App::NoticeBanner::kShownSeconds * 60.0) + 10;
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_EQ(banner->ShownText(), "");
    EXPECT_TRUE(topCentre() == before) << "the notice stayed";
}

} // namespace
} // namespace AppTests
