/*
 * Checks how a settings record travels from JSON to a container. The first test takes the whole
 * route: LoadLevel writes the record to a file, the game scene names that file by path, and both
 * the game and the level container resolve the result. The other tests drive the installer
 * directly, calling Read and then InstallBindings, with the record or a path given as the scene
 * field. Failures pass through ErrorOf, which turns a DataFileError into text so that one table of
 * cases can compare messages.
 */
#include <gmock/gmock.h>

#include <string>

#include "../support/GameRulesFixture.h"
#include "ParsedJson.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Settings/SettingsInstaller.h"
#include "platform/core/DataFileError.h"
#include "platform/di/ContextKind.h"

namespace GameTests {
namespace {

using testing::HasSubstr;
using Tossmark::Settings;
using Tossmark::SettingsInstaller;

// Every field of the record, with values that tell them apart.
constexpr const char* kFullSettings = R"({
  "cameraModel": {"offset": [0, 4, -6], "angle": [30, 0, 0], "smoothTime": 0.3, "updateMode": "PhysicsStep"},
  "playerThrowSpeed": 0.02,
  "playerMinSpeedToThrow": 1.5,
  "playerThrowMaxAngle": 40,
  "playerWalkSpeed": 2,
  "playerStepThrowModels": [
    {"step": 0, "minimumSpeed": 3}, {"step": 1, "minimumSpeed": 4}, {"step": 1, "minimumSpeed": 9}
  ],
  "playerUpdateMoneyDuration": 0.25,
  "playerEarnMoneyColor": "#00FF00",
  "playerEarnNextStepColor": [1, 0.5, 0, 1],
  "levelStepDistance": 1.25,
  "levelSteps": 2,
  "finishCameraDuration": 1.5,
  "finishRotateCharacterToCameraDuration": 0.4,
  "computerMinMaxStrength": [100, 300],
  "computerThrowInterval": [1, 3],
  "rollDrag": 0.5,
  "rollSpeedForHighDrag": 1,
  "rollHighDrag": 3,
  "rollSpeedForDone": 0.05,
  "rollDisappearDelay": 0.5,
  "rollDisappearDelayAfterRow": 0.75,
  "rollMinPathNodeDistance": 0.1,
  "rollTrailFadeDelay": 1,
  "rollTrailDisappearDuration": 0.25,
  "physicsGravity": 20,
  "rollPrefab": "_Game/Prefabs/Roll.json",
  "rollTrailPrefab": "_Game/Prefabs/RollTrail.json"
})";

class SettingsInstallerTest : public GameRulesFixture {
protected:
    // Reads `field` (JSON text) as the installer's "settings" field of a scene file.
    static void Read(SettingsInstaller& installer, const std::string& field) {
        // The text goes in as written, so a path must bring its own JSON quotes: "12" gives
        // {"settings": 12}, a number and not a string.
        const auto fields = TestSupport::ParsedJson(R"({"settings": )" + field + "}");
        // This file name and JSON path are the prefix that the expected messages show when the
        // fault lies in the scene field itself.
        Platform::FieldReader reader(*fields, "Scenes/Game.json", "$.installers[0].fields", nullptr);
        installer.ReadFields(reader);
        // Has to follow ReadFields, because a field counts as unread until the installer has asked
        // for it.
        reader.RejectUnread();
    }
    // The message of the DataFileError that reading (and installing) `field` throws.
    std::string ErrorOf(const std::string& field) {
        // Reading and installing share one try, so a case passes whichever of the two steps
        // reports the problem. Exceptions of other types leave the function and fail the test.
        try {
            SettingsInstaller installer;
            Read(installer, field);
            auto container = Platform::DiContainer::Create();
            container->SetContextObject(CreateObject("Context"), Platform::ContextKind::Object);
            installer.InstallBindings(*container);
        } catch (const Platform::DataFileError& e) {
            return e.what();
        }
        // No expected message is contained in this text, so a field that is wrongly accepted fails
        // its case with a readable difference.
        return "no error";
    }
};

TEST_F(SettingsInstallerTest, ReadsEveryFieldFromTheSettingsFileAndSharesOneInstanceWithEveryContext) {
    LoadLevel(LevelScene("[]"), 1, kFullSettings);
    const auto game = gameContainer_->Resolve<Settings>();
    // Compares the handles and not the contents, so a level container holding an equal copy would
    // fail.
    EXPECT_EQ(LevelContainer().Resolve<Settings>(), game);
    const Settings& s = *game;
    EXPECT_EQ(s.cameraModel.offset, Platform::Vector3(0, 4, -6));
    EXPECT_EQ(s.cameraModel.angle, Platform::Vector3(30, 0, 0));
    // Decimals such as 0.3 have no exact binary form, so scalar floats get a comparison that
    // allows a few units in the last place. The vectors and colours hold values a float stores
    // exactly and can use plain equality.
    EXPECT_FLOAT_EQ(s.cameraModel.smoothTime, 0.3f);
    EXPECT_EQ(s.cameraModel.updateMode, Vornkit::Assembly::Camera::Model::CameraModel::UpdateModes::PhysicsStep);
    EXPECT_FLOAT_EQ(s.playerThrowSpeed, 0.02f);
    EXPECT_FLOAT_EQ(s.playerMinSpeedToThrow, 1.5f);
    EXPECT_FLOAT_EQ(s.playerThrowMaxAngle, 40.0f);
    EXPECT_FLOAT_EQ(s.playerWalkSpeed, 2.0f);
    ASSERT_EQ(s.playerStepThrowModels.size(), 3u);
    EXPECT_FLOAT_EQ(s.FindStepThrowModel(1)->minimumSpeed, 4.0f) << "the first entry for a step counts";
    // Two levelSteps need entries for steps 0 and 1 only. Asking for step 2 yields null instead of
    // throwing, so callers have to check the result.
    EXPECT_EQ(s.FindStepThrowModel(2), nullptr);
    EXPECT_FLOAT_EQ(s.playerUpdateMoneyDuration, 0.25f);
    // The two colours cover both spellings: a hex string without alpha digits reads as alpha 1,
    // and an array gives the four components directly.
    EXPECT_EQ(s.playerEarnMoneyColor, Platform::Color(0, 1, 0, 1));
    EXPECT_EQ(s.playerEarnNextStepColor, Platform::Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(s.levelStepDistance, 1.25f);
    EXPECT_EQ(s.levelSteps, 2);
    EXPECT_FLOAT_EQ(s.finishCameraDuration, 1.5f);
    EXPECT_FLOAT_EQ(s.finishRotateCharacterToCameraDuration, 0.4f);
    EXPECT_EQ(s.computerMinMaxStrength, Platform::Vector2(100, 300));
    EXPECT_EQ(s.computerThrowInterval, Platform::Vector2(1, 3));
    EXPECT_FLOAT_EQ(s.rollDrag, 0.5f);
    EXPECT_FLOAT_EQ(s.rollSpeedForHighDrag, 1.0f);
    EXPECT_FLOAT_EQ(s.rollHighDrag, 3.0f);
    EXPECT_FLOAT_EQ(s.rollSpeedForDone, 0.05f);
    EXPECT_FLOAT_EQ(s.rollDisappearDelay, 0.5f);
    EXPECT_FLOAT_EQ(s.rollDisappearDelayAfterRow, 0.75f);
    EXPECT_FLOAT_EQ(s.rollMinPathNodeDistance, 0.1f);
    EXPECT_FLOAT_EQ(s.rollTrailFadeDelay, 1.0f);
    EXPECT_FLOAT_EQ(s.rollTrailDisappearDuration, 0.25f);
    EXPECT_FLOAT_EQ(s.physicsGravity, 20.0f);
    EXPECT_EQ(s.rollPrefab, "_Game/Prefabs/Roll.json");
    EXPECT_EQ(s.rollTrailPrefab, "_Game/Prefabs/RollTrail.json");
}

TEST_F(SettingsInstallerTest, TakesTheRecordInPlaceAndBindsThatInstance) {
    SettingsInstaller installer;
    // About the smallest record that is accepted: one level step needs an entry for step 0, and
    // the fields left out cause no error.
    Read(installer, R"({"levelSteps": 1, "playerStepThrowModels": [{"step": 0, "minimumSpeed": 2}]})");
    auto container = Platform::DiContainer::Create();
    installer.InstallBindings(*container);
    EXPECT_EQ(container->Resolve<Settings>(), installer.GetSettings());
    EXPECT_EQ(container->Resolve<Settings>()->levelSteps, 1);
}

TEST_F(SettingsInstallerTest, BadSettingsAreErrorsThatNameTheFileThePathAndTheProblem) {
    // Three steps need entries 0, 1 and 2; the list stops at 1, so the message must name step 2.
    WriteDataFile(
        "Settings/Missing step.json",
        R"({"levelSteps": 3, "playerStepThrowModels": [{"step": 0, "minimumSpeed": 2}, {"step": 1, "minimumSpeed": 3}]})");
    WriteDataFile("Settings/Typo.json", R"({"rollDrg": 0.5})");
    struct Case {
        std::string field; // JSON text
        std::string message;
    };
    // Problems inside a settings file are reported against that file with a path starting at $,
    // while a record in place continues the scene's own path. A rejected path is blamed on the
    // scene, since that is where it is written. In the levelSteps 1 case the list is left out
    // altogether, which counts as having no entry for step 0.
    const Case cases[] = {
        {R"("Settings/Missing step.json")",
         "Settings/Missing step.json at $.playerStepThrowModels: no entry for step 2"},
        {R"("Settings/Typo.json")", "Settings/Typo.json at $.rollDrg: is not a known field"},
        {R"("Settings/Absent.json")", "Settings/Absent.json"},
        {R"("../Settings/Rules.json")",
         "Scenes/Game.json at $.installers[0].fields.settings: '../Settings/Rules.json' is not a safe data path"},
        {R"({"rollPrefab": "/etc/passwd"})",
         "$.installers[0].fields.settings.rollPrefab: '/etc/passwd' is not a safe data path"},
        {R"({"levelSteps": 1})", "$.installers[0].fields.settings.playerStepThrowModels: no entry for step 0"},
        {"12", "$.installers[0].fields.settings: expected the settings or the data path of a settings file"},
    };
    for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.field), HasSubstr(c.message)) << c.field;
}

} // namespace
} // namespace GameTests
