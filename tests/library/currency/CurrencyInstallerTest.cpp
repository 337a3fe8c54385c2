/*
 * Checks how a JSON installer entry becomes a settings record in a dependency container. The
 * fixture registers the installer type with the engine's registry, and each test has the registry
 * create an installer from a parsed entry, together with a file name and a path inside that file.
 * A good entry is then installed into a container and its settings resolved, while a bad one must
 * already throw during creation.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "ParsedJson.h"
#include "library/currency/CurrencyInstaller.h"
#include "library/currency/CurrencySettings.h"
#include "platform/core/DataFileError.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InstallerRegistry.h"

namespace {

using Vornkit::Assembly::Currency::CurrencyInstaller;
using Vornkit::Assembly::Currency::CurrencySettings;

class CurrencyInstallerTest : public TestSupport::EngineFixture {
protected:
    // Runs before each test body, because the entries select the installer by this same string in
    // their "type" field.
    CurrencyInstallerTest() { Registry().Register<CurrencyInstaller>("CurrencyInstaller"); }
    Platform::InstallerRegistry& Registry() { return Platform::InstallerRegistry::Of(GetEngine()); }
};

TEST_F(CurrencyInstallerTest, BindsOneSettingsRecordWithTheDefaultsAndTheDataOverThem) {
    const auto installer = Registry().Create(*TestSupport::ParsedJson(R"({"type": "CurrencyInstaller",
                                  "fields": {"currencyUiTemplate": "_Game/Prefabs/Coin.json", "moveDuration": 0.8,
                                             "spawnOffset": [4, -2]}})"),
                                             "Scenes/Demo.json", "/objects/0");
    auto container = Platform::DiContainer::Create();
    installer->InstallBindings(*container);

    const std::shared_ptr<CurrencySettings> settings = container->Resolve<CurrencySettings>();
    // Comparing shared pointers compares addresses, so a child container that built its own equal
    // record would fail here.
    EXPECT_EQ(settings, container->CreateChild()->Resolve<CurrencySettings>()) << "one instance for everyone";
    EXPECT_EQ(settings->currencyUiTemplate, "_Game/Prefabs/Coin.json");
    EXPECT_EQ(settings->moveDuration, 0.8f);
    EXPECT_EQ(settings->spawnOffset, Platform::Vector2(4.0f, -2.0f));
    // The entry leaves out this field and the next, so both must keep their defaults.
    EXPECT_EQ(settings->rotateOutDuration, 0.5f);
    EXPECT_EQ(settings->scaleDuration, 0.3f);
}

TEST_F(CurrencyInstallerTest, AnUnknownOrMistypedFieldIsRefusedNamingTheFile) {
    // The first entry has a valid number under a misspelt key, the second the right key with text
    // where a number belongs.
    for (const char* fields : {R"({"moveDurations": 1})", R"({"moveDuration": "slow"})"}) {
        const auto entry =
            TestSupport::ParsedJson(R"({"type": "CurrencyInstaller", "fields": )" + std::string(fields) + "}");
        EXPECT_THAT([&] { Registry().Create(*entry, "Scenes/Demo.json", "/objects/0"); },
                    testing::ThrowsMessage<Platform::DataFileError>(testing::HasSubstr("Scenes/Demo.json")))
            << fields;
    }
}

} // namespace
