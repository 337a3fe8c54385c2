/*
 * Runs the currency demo scene from the project's data and plays it through touches. The fixture
 * sets up input and UI events, registers the component types, loads the scene and steps one frame;
 * the tests then tap the screen and look objects up by their path. A tap on the button raises the
 * balance immediately, sends coins from the earn view to the counter, and the label counts up
 * after they land.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "library/currency/CurrencyEarnButton.h"
#include "library/currency/CurrencyEarnView.h"
#include "library/currency/CurrencyTypes.h"
#include "library/currency/CurrencyView.h"
#include "library/currency/InMemoryCurrencyController.h"
#include "library/feedback/FeedbackTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace {

using Vornkit::Assembly::Currency::CurrencyEarnView;
using Vornkit::Assembly::Currency::CurrencyView;
using Vornkit::Assembly::Currency::InMemoryCurrencyController;

// The currency demo scene of the project's data, on a 1080x1920 touch screen with UI events.
class CurrencyDemoSceneTest : public TestSupport::EngineFixture {
protected:
    // The input source is created in the initialiser list, before the event system is added. The
    // types must be registered before LoadScene, which builds the components named in the data.
    CurrencyDemoSceneTest()
        : source_(GetEngine().AddSystem<Platform::InputSystem>().UseSource<Platform::ScriptedTouchSource>(
              Platform::ScreenMetrics{1080, 1920, 400.0f})) {
        GetEngine().AddSystem<Platform::EventSystem>(GetEngine());
        Platform::RegisterUiComponents(Platform::ComponentRegistry::Of(GetEngine()));
        Vornkit::Assembly::Feedback::FeedbackTypes::Register(GetEngine());
        Vornkit::Assembly::Currency::CurrencyTypes::Register(GetEngine());
        Platform::SceneManager::Of(GetEngine()).SetBuildList({"_Game/Demo/Scenes/CurrencyDemo.json"});
        Platform::SceneLoader loader(GetEngine(), Platform::DiContainer::Create(nullptr));
        scene_ = &loader.LoadScene("CurrencyDemo");
        // The first frame puts the starting balance on the label, which the tests rely on.
        Step();
    }

    template <typename T>
    T& Find(const char* path) {
        // Paths start at a root object of the scene, and a wrong one is reported by its text.
        Platform::SceneObject* object = scene_->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    Platform::ScriptedTouchSource& source_;
    Platform::Scene* scene_ = nullptr;
};

TEST_F(CurrencyDemoSceneTest, PressingTheButtonFliesCoinsToTheCounterWhichCountsUpToTheNewBalance) {
    auto& controller = Find<InMemoryCurrencyController>("Currency Demo/Currency Controller");
    auto& counter = Find<CurrencyView>("Currency Demo/Canvas/Counter");
    auto& earnView = Find<CurrencyEarnView>("Currency Demo/Canvas/Earn View");
    auto& label = Find<Platform::Text>("Currency Demo/Canvas/Counter");
    EXPECT_EQ(label.GetText(), "100") << "the starting balance, shown on the first frame";

    source_.Tap(0, {540.0f, 360.0f}); // the middle of the button
    Step(3);
    EXPECT_EQ(controller.Currency(), 125) << "the balance changes at once";
    EXPECT_TRUE(earnView.IsBusy());
    // Each flying coin is a child of the earn view, so the child count is the number of coins in
    // the air.
    EXPECT_EQ(earnView.Owner().ChildCount(), 25) << "one coin of 1 for each";
    // The label still shows the old balance because no coin has landed yet.
    EXPECT_EQ(label.GetText(), "100");

    StepSeconds(1.3f);
    EXPECT_FALSE(earnView.IsBusy());
    EXPECT_EQ(earnView.Owner().ChildCount(), 0);
    // The target is already 125 when the last coin has landed, while the label gets two more
    // seconds to finish counting.
    EXPECT_EQ(counter.TargetAmount(), 125);
    StepSeconds(2.0f);
    EXPECT_EQ(label.GetText(), "125");
    EXPECT_FALSE(counter.IsAnimating());
}

TEST_F(CurrencyDemoSceneTest, ATapBesideTheButtonEarnsNothing) {
    auto& controller = Find<InMemoryCurrencyController>("Currency Demo/Currency Controller");
    source_.Tap(0, {540.0f, 700.0f});
    // The same three frames are enough for a hit to change the balance in the test above, so an
    // unchanged 100 means the tap missed.
    Step(3);
    EXPECT_EQ(controller.Currency(), 100);
    EXPECT_FALSE(Find<CurrencyEarnView>("Currency Demo/Canvas/Earn View").IsBusy());
}

} // namespace
