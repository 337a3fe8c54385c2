/*
 * Tests that the level label shows the level before the current one and the current one, and that
 * a tap on the button of a main or win screen ends up as a signal on the container's bus. The
 * screen tests assemble each screen by hand: a child container holds the button, injects the
 * screen, and only then is the screen created. Signals are declared on the parent container, where
 * the test also subscribes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../level_management/LevelManagementFixture.h"
#include "../screens/ScreenFixture.h"
#include "library/feedback/FeedbackController.h"
#include "library/level_management/NextLevelSignal.h"
#include "library/level_screens/AbstractMainScreenController.h"
#include "library/level_screens/AbstractWinScreenController.h"
#include "library/level_screens/LevelIncreaseView.h"
#include "library/screens/PlaySignal.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace {

using Vornkit::Assembly::LevelManagement::NextLevelSignal;
using Vornkit::Assembly::Miscellaneous::Signals::PlaySignal;
using Vornkit::Assembly::Screens::Controller::AbstractMainScreenController;
using Vornkit::Assembly::Screens::Controller::AbstractWinScreenController;

// The label's two texts, readable by the test.
class ScreenLevelLabel final : public Vornkit::Assembly::Miscellaneous::View::LevelIncreaseView {
public:
    std::string Current() { return GetCurrentText(); }
    std::string Updated() { return GetUpdatedText(); }
};

class LevelIncreaseViewTest : public LevelManagementTests::LevelManagementFixture {};

TEST_F(LevelIncreaseViewTest, TheLabelCountsFromTheLevelJustLeftToTheCurrentOne) {
    auto& levels = OpenGame(Entries(3));
    GameContainer().Bind<Vornkit::Assembly::Feedback::FeedbackController>().FromNewComponentOnNewObject().AsSingle();
    auto& label = GameContainer().InstantiateComponentOnNewObject<ScreenLevelLabel>();
    ASSERT_EQ(levels.LevelProgression(), 1); // a fresh install
    EXPECT_EQ(label.Current(), "Level 0");
    EXPECT_EQ(label.Updated(), "Level 1");

    // The same label must read the progression afresh on each call, with no frame in between:
    // progression 4 gives 4 - 1 = 3 and 4.
    levels.SetLevelProgression(4);
    EXPECT_EQ(label.Current(), "Level 3");
    EXPECT_EQ(label.Updated(), "Level 4");
}

class MainScreen final : public AbstractMainScreenController {};
class WinScreen final : public AbstractWinScreenController {};

class LevelScreenButtonsTest : public ScreensTest::ScreenFixture {
protected:
    LevelScreenButtonsTest() { container_->InstallSignalBus(); }

    // A shown screen of type T whose only child is a button at (100, 100) bound as Button.
    template <typename T>
    T& ScreenWithButton() {
        // The step runs the screen's first frame, in which a missing button would throw, before a
        // test taps it.
        T& screen = MakeScreen<T>(true);
        Step(1, kDt);
        return screen;
    }
    // The screen on an object "Holder", created but not yet through its first frame.
    template <typename T>
    T& MakeScreen(bool withButton) {
        Platform::SceneObject& holder = MakeRect("Holder", CanvasObject(), {0, 0}, {0, 0}).Owner();
        // Each screen gets a child container of its own, so the button binding stays with that
        // screen. A second screen in the same test can bind another button, and one made without a
        // button finds none.
        auto child = Platform::DiContainer::Create(container_);
        if (withButton) {
            // The tests tap at (150, 150), which must fall on this rectangle.
            Platform::SceneObject& object = MakeRect("Button", holder, {100, 100}, {200, 100}).Owner();
            object.AddComponent<Platform::Image>();
            child->Bind<Platform::Button>().FromInstance(object.AddComponent<Platform::Button>());
        }
        // The screen is added uncreated so that injection can come first; it already has its
        // dependencies when CreateComponent runs.
        T& screen = holder.AddUncreatedComponent<T>();
        child->InjectComponent(screen);
        GetEngine().CreateComponent(screen);
        return screen;
    }
    template <typename T>
    std::string FirstFrameErrorWithoutButton() {
        T& screen = MakeScreen<T>(false);
        std::string error;
        try {
            Step(1, kDt);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // The failed screen is removed at once, so it is gone before a later call steps a frame
        // for its own holder. An empty result means that nothing was thrown.
        GetEngine().DestroyImmediate(screen.Owner());
        return error;
    }
};

TEST_F(LevelScreenButtonsTest, ThePlayButtonFiresPlaySignalAndTheNextButtonNextLevelSignal) {
    auto& bus = *container_->FindSignalBus();
    container_->DeclareSignal<PlaySignal>();
    int plays = 0;
    bus.Subscribe<PlaySignal>([&plays](const PlaySignal&) { ++plays; });
    auto& main = ScreenWithButton<MainScreen>();
    EXPECT_EQ(main.LevelIncreaseView(), nullptr); // none bound
    Tap({150, 150}, 0, kDt);
    EXPECT_EQ(plays, 1);

    // Both screens put their button in the same place, so the main screen has to go before the
    // second tap. The unchanged count of plays below shows that it no longer answers.
    GetEngine().DestroyImmediate(main.Owner());
    container_->DeclareSignal<NextLevelSignal>();
    int nexts = 0;
    bus.Subscribe<NextLevelSignal>([&nexts](const NextLevelSignal&) { ++nexts; });
    ScreenWithButton<WinScreen>();
    Tap({150, 150}, 0, kDt);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(plays, 1);
}

// Neither signal is declared here, yet the clicks must neither throw nor log anything.
TEST_F(LevelScreenButtonsTest, AClickFiringAnUndeclaredSignalDoesNothing) {
    ScreenWithButton<WinScreen>();
    Tap({150, 150}, 0, kDt);
    auto& main = ScreenWithButton<MainScreen>();
    Tap({150, 150}, 0, kDt);
    EXPECT_TRUE(LogMessages().empty());
    EXPECT_TRUE(main.IsShowing());
}

TEST_F(LevelScreenButtonsTest, AScreenWithoutItsButtonFailsOnItsFirstFrameNamingIt) {
    EXPECT_EQ(FirstFrameErrorWithoutButton<MainScreen>(),
              "Main screen 'Holder' has no play button: nothing can start a level");
    EXPECT_EQ(FirstFrameErrorWithoutButton<WinScreen>(),
              "Win screen 'Holder' has no next button: nothing can go on to the next level");
}

} // namespace
