#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::KeyValueStore;

class KeyValueStoreSystemTest : public TestSupport::EngineFixture {
protected:
    // What the next run would read from the engine's store file.
    int StoredInt(const std::string& key) {
        Platform::Log log(false);
        return KeyValueStore(KeyValueStore::Of(GetEngine()).FilePath(), log).GetInt(key, -1);
    }
};

TEST_F(KeyValueStoreSystemTest, TheEngineHasOneStoreInItsUserDataFolderOpenedOnFirstUse) {
    KeyValueStore& store = KeyValueStore::Of(GetEngine());
    EXPECT_EQ(&KeyValueStore::Of(GetEngine()), &store);
    EXPECT_EQ(store.FilePath(), GetEngine().GetApplication().UserDataFolder() / "store.sqlite");
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    store.SetInt("Level Index", 2);
    EXPECT_TRUE(std::filesystem::exists(store.FilePath()));
}

TEST_F(KeyValueStoreSystemTest, PausingResumingAndQuittingFlushTheStore) {
    KeyValueStore& store = KeyValueStore::Of(GetEngine());
    store.SetInt("Level Progression", 4);
    Step();
    EXPECT_EQ(StoredInt("Level Progression"), -1);

    GetEngine().NotifyApplicationPause(true);
    EXPECT_EQ(StoredInt("Level Progression"), 4);
    store.SetInt("Level Progression", 5);
    GetEngine().NotifyApplicationPause(false);
    EXPECT_EQ(StoredInt("Level Progression"), 5);
    store.SetInt("Level Progression", 6);
    GetEngine().NotifyApplicationQuit();
    EXPECT_EQ(StoredInt("Level Progression"), 6);
    EXPECT_TRUE(LogEntries().empty());
}

TEST_F(KeyValueStoreSystemTest, TheEndOfTheEngineFlushesTheStore) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    options.userDataFolder = TempPath() / "other run";
    {
        Platform::Engine engine(options);
        KeyValueStore::Of(engine).SetString("country", "NL");
    }
    Platform::Engine next(options);
    EXPECT_EQ(KeyValueStore::Of(next).GetString("country"), "NL");
}

} // namespace
