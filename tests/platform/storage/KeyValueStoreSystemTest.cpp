/*
 * Checks how the key-value store is tied to the engine's life: one store per engine, flushed on
 * pause, resume, quit and the engine's end. The tests change values through the engine's store and
 * then look at the file through a second, short-lived store, which can't see changes still waiting
 * in memory.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include "EngineFixture.h"
#include "platform/core/Application.h"
#include "platform/core/EngineOptions.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::KeyValueStore;

class KeyValueStoreSystemTest : public TestSupport::EngineFixture {
protected:
    // What the next run would read from the engine's store file.
    int StoredInt(const std::string& key) {
        // A log of its own keeps anything this extra store reports out of LogEntries(), which the
        // tests count. The default of -1 stands for a key that isn't in the file.
        Platform::Log log(false);
        return KeyValueStore(KeyValueStore::Of(GetEngine()).FilePath(), log).GetInt(key, -1);
    }
};

TEST_F(KeyValueStoreSystemTest, TheEngineHasOneStoreInItsUserDataFolderOpenedOnFirstUse) {
    KeyValueStore& store = KeyValueStore::Of(GetEngine());
    EXPECT_EQ(&KeyValueStore::Of(GetEngine()), &store);
    EXPECT_EQ(store.FilePath(), GetEngine().GetApplication().UserDataFolder() / "store.sqlite");
    // Getting the store and its path creates nothing; the first SetInt opens the file.
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    store.SetInt("Level Index", 2);
    EXPECT_TRUE(std::filesystem::exists(store.FilePath()));
}

TEST_F(KeyValueStoreSystemTest, PausingResumingAndQuittingFlushTheStore) {
    KeyValueStore& store = KeyValueStore::Of(GetEngine());
    store.SetInt("Level Progression", 4);
    // An ordinary frame doesn't flush, so the value is still missing from the file.
    Step();
    EXPECT_EQ(StoredInt("Level Progression"), -1);

    GetEngine().NotifyApplicationPause(true);
    EXPECT_EQ(StoredInt("Level Progression"), 4);
    // Each notification gets a value of its own, 4, 5 and 6, so the number read back shows which
    // one wrote it.
    store.SetInt("Level Progression", 5);
    GetEngine().NotifyApplicationPause(false);
    EXPECT_EQ(StoredInt("Level Progression"), 5);
    store.SetInt("Level Progression", 6);
    GetEngine().NotifyApplicationQuit();
    EXPECT_EQ(StoredInt("Level Progression"), 6);
    EXPECT_TRUE(LogEntries().empty());
}

// Another program holding the file's write lock makes the pause's flush fail: the failure is
// logged, the change stays pending and the next flush writes it.
TEST_F(KeyValueStoreSystemTest, AFlushThatFailsOnPauseIsLoggedAndRetriedLater) {
    KeyValueStore& store = KeyValueStore::Of(GetEngine());
    store.SetInt("Level Index", 1);
    // Puts 1 safely in the file before the lock is taken, so the check below can tell the old
    // value from the pending 2.
    store.FlushAndWait();
    store.SetInt("Level Index", 2);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // flush on pause finds it held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    GetEngine().NotifyApplicationPause(true);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
    EXPECT_THAT(LogEntries()[0].message, testing::HasSubstr("'" + store.FilePath() + "'"));
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(StoredInt("Level Index"), 1);

    GetEngine().NotifyApplicationQuit();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(StoredInt("Level Index"), 2);
}

TEST_F(KeyValueStoreSystemTest, TheEndOfTheEngineFlushesTheStore) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    // A separate folder keeps this store apart from the one of the fixture's engine.
    options.userDataFolder = TempPath() / "other run";
    {
        // The scope destroys the engine with no flush, pause or quit called here, so the text can
        // reach the file only through the engine's own shutdown.
        const auto engine = TestSupport::MakeEngine(options);
        KeyValueStore::Of(*engine).SetString("country", "NL");
    }
    const auto next = TestSupport::MakeEngine(options);
    EXPECT_EQ(KeyValueStore::Of(*next).GetString("country"), "NL");
}

} // namespace
