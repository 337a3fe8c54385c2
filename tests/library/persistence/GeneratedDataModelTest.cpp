// The sample models in data/ are generated into headers by the generator tool at build time; these
// tests run the generated classes against a real store file.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Sample/Persistence/PlainDataModel.h"
#include "Sample/Persistence/RivalDataModel.h"
#include "Sample/Persistence/SampleDataModel.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::KeyValueStore;
using Sample::Persistence::PlainDataModel;
using Sample::Persistence::RivalDataModel;
using Sample::Persistence::SampleDataModel;

// Holds quotes, inner backslashes and a backslash at the end, which would swallow the closing
// quote of the generated literal if it were not escaped.
const std::string kSampleName = "Ann \"The Ace\" C:\\games\\";

// One run of the game: an engine over the test's user data folder, ended by reset().
class GeneratedDataModelTest : public ::testing::Test {
protected:
    Platform::Engine& StartRun() {
        Platform::EngineOptions options;
        options.consoleLog = false;
        options.userDataFolder = folder_.Path() / "user";
        // The old engine must be gone before the new one is made. Plain assignment would build the
        // new one first, and the old models' last save would come only after the new engine had
        // opened the same folder.
        engine_.reset();
        engine_ = TestSupport::MakeEngine(options);
        scene_ = &engine_->CreateScene("Game", 0);
        return *engine_;
    }
    template <typename Model>
    Model& AddModel() {
        // Each model gets an object of its own, so a test can destroy one through Owner() and keep
        // the others.
        return scene_->CreateObject("Data").AddComponent<Model>();
    }
    KeyValueStore& Store() { return KeyValueStore::Of(*engine_); }
    // What the next run would read from the store file.
    std::unique_ptr<KeyValueStore> StoreFile() {
        // After engine_.reset() there is no store to wait for, and Store() would dereference a
        // null pointer.
        if (engine_ != nullptr) Store().WaitForWrites();
        return std::make_unique<KeyValueStore>(folder_.Path() / "user" / KeyValueStore::kFileName, fileLog_);
    }

    // Declared first and so destroyed last: an engine still alive at the end of a test saves its
    // models into this folder while being destroyed.
    TestSupport::TempFolder folder_;
    Platform::Log fileLog_{false};
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Scene* scene_ = nullptr;
};

TEST_F(GeneratedDataModelTest, ValuesSurviveARestartUnderPrefixedKeys) {
    StartRun();
    SampleDataModel& first = AddModel<SampleDataModel>();
    // Nothing is stored yet, so these are the defaults from the sample model.
    EXPECT_EQ(first.Coins(), 10);
    EXPECT_FLOAT_EQ(first.Volume(), 0.75f);
    EXPECT_TRUE(first.SoundOn());
    EXPECT_EQ(first.PlayerName(), kSampleName);
    EXPECT_EQ(first.X(), -3);
    EXPECT_EQ(Store().Count(), 0u); // loading the defaults writes nothing

    first.SetCoins(25);
    first.SetVolume(0.5f);
    first.SetSoundOn(false);
    first.SetPlayerName("Bo \"B\" \\");
    first.SetX(7);
    engine_.reset(); // the model is destroyed with the engine: it saves and flushes

    const auto file = StoreFile();
    EXPECT_EQ(file->GetInt("Game_Coins", -1), 25);
    EXPECT_FLOAT_EQ(file->GetFloat("Game_Volume", -1.0f), 0.5f);
    // The flag is stored as an integer, here 0; the fallback -1 would show a missing key.
    EXPECT_EQ(file->GetInt("Game_SoundOn", -1), 0);
    EXPECT_EQ(file->GetString("Game_PlayerName"), "Bo \"B\" \\");
    EXPECT_EQ(file->GetInt("Game_X", -1), 7);
    EXPECT_FALSE(file->HasKey("Coins"));
    // One entry for each of the five values set, with nothing left under an unprefixed name.
    EXPECT_EQ(file->Count(), 5u);

    StartRun();
    SampleDataModel& second = AddModel<SampleDataModel>();
    EXPECT_EQ(second.Coins(), 25);
    EXPECT_FLOAT_EQ(second.Volume(), 0.5f);
    EXPECT_FALSE(second.SoundOn());
    EXPECT_EQ(second.PlayerName(), "Bo \"B\" \\");
    EXPECT_EQ(second.X(), 7);
}

TEST_F(GeneratedDataModelTest, ABoolIsStoredAsOneAndOnlyOneReadsTrue) {
    StartRun();
    SampleDataModel& model = AddModel<SampleDataModel>();
    model.Save();
    EXPECT_EQ(StoreFile()->GetInt("Game_SoundOn", -1), 1);

    for (const auto& [stored, expected] :
         std::vector<std::pair<int, bool>>{{2, false}, {1, true}, {0, false}, {-1, false}}) {
        SCOPED_TRACE(stored);
        // Each round starts a new run, which destroys the last round's model and lets it save
        // first. The SetInt below then overwrites what was saved, so the rounds do not affect each
        // other.
        StartRun();
        // Must come before AddModel(), because the model reads the store while it is being
        // created. Loading compares with 1, so 2 and -1 read as false, not as "anything but 0".
        Store().SetInt("Game_SoundOn", stored);
        EXPECT_EQ(AddModel<SampleDataModel>().SoundOn(), expected);
    }
}

TEST_F(GeneratedDataModelTest, AnEmptyPrefixKeysAValueByItsNameAlone) {
    StartRun();
    // The key is the bare variable name, without the "Game_" that the sample model puts in front.
    Store().SetInt("Coins", 12);
    PlainDataModel& model = AddModel<PlainDataModel>();
    EXPECT_EQ(model.Coins(), 12);
    EXPECT_FALSE(model.Tutorial());
    model.SetTutorial(true);
    model.Save();
    EXPECT_EQ(StoreFile()->GetInt("Tutorial", -1), 1);
    // Without debug options asked for, the panel has none.
    EXPECT_TRUE(Platform::DebugOptionsRegistry::Of(*engine_).Options().empty());
}

TEST_F(GeneratedDataModelTest, ChangeNotificationsFireOncePerChangeWithTheNewValue) {
    StartRun();
    Store().SetInt("Game_Coins", 25);
    Platform::SceneObject& object = scene_->CreateObject("Data");
    // Added without being created, so that the handlers are in place before the load.
    // AddComponent() would load at once, and the first notification would be missed.
    SampleDataModel& model = object.AddUncreatedComponent<SampleDataModel>();
    std::vector<int> coins;
    std::vector<std::string> names;
    int soundChanges = 0;
    model.CoinsChange.Subscribe([&](int value) { coins.push_back(value); });
    model.PlayerNameChange.Subscribe([&](const std::string& value) { names.push_back(value); });
    model.SoundOnChange.Subscribe([&](bool) { ++soundChanges; });

    engine_->CreateComponent(model); // loads: only the stored value differs from the default
    EXPECT_EQ(coins, std::vector<int>{25});
    EXPECT_TRUE(names.empty());

    // Same value as the loaded one, so no notification follows; only the step to 26 adds an entry.
    model.SetCoins(25);
    model.SetCoins(26);
    model.SetPlayerName("Cy");
    model.SetPlayerName("Cy");
    EXPECT_EQ(coins, (std::vector<int>{25, 26}));
    EXPECT_EQ(names, std::vector<std::string>{"Cy"});

    model.Clear(); // back to the defaults, each changed value once
    EXPECT_EQ(coins, (std::vector<int>{25, 26, 10}));
    EXPECT_EQ(names, (std::vector<std::string>{"Cy", kSampleName}));
    // The flag was at its default all along, so neither loading nor clearing changed it.
    EXPECT_EQ(soundChanges, 0);
}

TEST_F(GeneratedDataModelTest, ClearDeletesTheEntriesButTheFileKeepsThemUntilTheNextSavePoint) {
    StartRun();
    SampleDataModel& model = AddModel<SampleDataModel>();
    model.SetCoins(40);
    model.SetSoundOn(false);
    model.Save();

    model.Clear();
    EXPECT_EQ(model.Coins(), 10);
    EXPECT_TRUE(model.SoundOn());
    // Clearing removes the entry from the store in memory, while the model is already back at its
    // default of 10.
    EXPECT_FALSE(Store().HasKey("Game_Coins"));
    EXPECT_TRUE(Store().HasPendingChanges());
    EXPECT_EQ(StoreFile()->GetInt("Game_Coins", -1), 40);

    // The pause makes the model save its current values. The cleared keys therefore come back with
    // the defaults, 10 and 1, instead of staying absent.
    engine_->NotifyApplicationPause(true);
    EXPECT_FALSE(Store().HasPendingChanges());
    EXPECT_EQ(StoreFile()->GetInt("Game_Coins", -1), 10);
    EXPECT_EQ(StoreFile()->GetInt("Game_SoundOn", -1), 1);
}

TEST_F(GeneratedDataModelTest, TheDebugPanelShowsTheNumbersAndFlagsWhileTheModelLives) {
    StartRun();
    Platform::DebugOptionsRegistry& options = Platform::DebugOptionsRegistry::Of(*engine_);
    SampleDataModel& model = AddModel<SampleDataModel>();
    std::vector<std::string> names;
    for (const Platform::DebugOption& option : options.Options()) {
        names.push_back(option.name);
        EXPECT_EQ(option.category, "SampleDataModel");
    }
    // Four options for five variables, in the order of declaration: PlayerName is a string and has
    // no option. The class name in front keeps equal variable names of different models apart.
    EXPECT_EQ(names, (std::vector<std::string>{"SampleDataModel.Coins", "SampleDataModel.Volume",
                                               "SampleDataModel.SoundOn", "SampleDataModel.X"}));

    std::vector<std::string> changed;
    // Subscribed after the model was added, so the list holds only changes made below.
    options.Changed().Subscribe([&](const std::string& name) { changed.push_back(name); });
    options.SetInteger("SampleDataModel.Coins", 40);
    options.SetDecimal("SampleDataModel.Volume", 0.25);
    // A flag is an integer option as well, with 0 for false.
    options.SetInteger("SampleDataModel.SoundOn", 0);
    EXPECT_EQ(model.Coins(), 40);
    EXPECT_FLOAT_EQ(model.Volume(), 0.25f);
    EXPECT_FALSE(model.SoundOn());
    // The way back from the model: its setter updates the option and raises Changed(), just as a
    // change made in the panel does.
    model.SetX(9);
    EXPECT_EQ(options.GetInteger("SampleDataModel.X"), 9);
    EXPECT_EQ(options.GetInteger("SampleDataModel.SoundOn"), 0);
    // Each name appears once. A change from the panel reaches the model's setter but must not be
    // announced a second time on its way back.
    EXPECT_EQ(changed, (std::vector<std::string>{"SampleDataModel.Coins", "SampleDataModel.Volume",
                                                 "SampleDataModel.SoundOn", "SampleDataModel.X"}));

    engine_->DestroyImmediate(model.Owner());
    EXPECT_TRUE(options.Options().empty());
    // The value set through the panel is saved like any other when the model is destroyed.
    EXPECT_EQ(StoreFile()->GetInt("Game_Coins", -1), 40);
}

TEST_F(GeneratedDataModelTest, TwoModelsWithAVariableOfTheSameNameKeepTheirOwnOptions) {
    StartRun();
    Platform::DebugOptionsRegistry& options = Platform::DebugOptionsRegistry::Of(*engine_);
    SampleDataModel& sample = AddModel<SampleDataModel>();
    RivalDataModel& rival = AddModel<RivalDataModel>();
    options.SetInteger("SampleDataModel.Coins", 40);
    options.SetInteger("RivalDataModel.Coins", 7);
    EXPECT_EQ(sample.Coins(), 40);
    EXPECT_EQ(rival.Coins(), 7);

    // Only the options under the destroyed model's own class name may go; removal by the bare name
    // "Coins" would hit the sample model too.
    engine_->DestroyImmediate(rival.Owner());
    EXPECT_EQ(options.GetInteger("SampleDataModel.Coins"), 40) << "the other model's option stays";
    options.SetInteger("SampleDataModel.Coins", 41);
    EXPECT_EQ(sample.Coins(), 41);
    // What remains is Coins, Volume, SoundOn and X of the sample model.
    EXPECT_EQ(options.Options().size(), 4u);
}

} // namespace
