/*
 * Checks when a data model base class calls its load, save and clear hooks, and when the results
 * reach the store file. A recording subclass notes each hook in calls_ and keeps a save counter
 * under "saves", so the stored number tells how many saves got through. Tests trigger saves
 * directly or through pause, quit and destruction, then compare the store in memory with a second
 * store opened on the same file.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/persistence/AbstractDataModel.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::KeyValueStore;
using Vornkit::Assembly::Persistence::AbstractDataModel;

// Counts its saves in the store under "saves" and records every call of the base.
class RecordingDataModel : public AbstractDataModel {
public:
    // Keeps a reference to the caller's list, so the record can still be read after the model is
    // destroyed.
    explicit RecordingDataModel(std::vector<std::string>& calls) : calls_(calls) {}

protected:
    void OnLoad() override { calls_.push_back("load " + std::to_string(Store().GetInt("saves", 0))); }
    void OnSave() override {
        calls_.push_back("save");
        // Adds one to whatever the store holds, so the count goes on from a loaded value and
        // starts again at 1 after a clear.
        Store().SetInt("saves", Store().GetInt("saves", 0) + 1);
    }
    void OnClear() override {
        calls_.push_back("clear");
        Store().DeleteKey("saves");
    }

private:
    std::vector<std::string>& calls_;
};

class AbstractDataModelTest : public TestSupport::EngineFixture {
protected:
    RecordingDataModel& AddModel() { return CreateObject("Data").AddComponent<RecordingDataModel>(calls_); }
    KeyValueStore& Store() { return KeyValueStore::Of(GetEngine()); }
    // What the next run would read from the store file.
    int StoredSaves() {
        // Writes may still be under way when a save returns; reading the file before they end
        // could give the old count.
        Store().WaitForWrites();
        Platform::Log log(false);
        // The fallback of -1 tells a missing key from a stored 0. The second store has a log of
        // its own, separate from the one the tests examine.
        return KeyValueStore(Store().FilePath(), log).GetInt("saves", -1);
    }

    std::vector<std::string> calls_;
};

TEST_F(AbstractDataModelTest, LoadsWhenCreatedAndSavesAndFlushesAtEverySavePoint) {
    // Set before the model exists, so that "load 4" proves the load happens on creation and reads
    // the store.
    Store().SetInt("saves", 4);
    RecordingDataModel& model = AddModel();
    EXPECT_EQ(calls_, std::vector<std::string>{"load 4"});
    Step(3);
    EXPECT_EQ(calls_.size(), 1u);

    GetEngine().NotifyApplicationPause(true);
    EXPECT_EQ(StoredSaves(), 5);
    // Coming back from a pause is a save point too, not only going into one.
    GetEngine().NotifyApplicationPause(false);
    EXPECT_EQ(StoredSaves(), 6);
    GetEngine().NotifyApplicationQuit();
    EXPECT_EQ(StoredSaves(), 7);
    GetEngine().DestroyImmediate(model.Owner());
    EXPECT_EQ(StoredSaves(), 8);
    EXPECT_EQ(calls_, (std::vector<std::string>{"load 4", "save", "save", "save", "save"}));
    EXPECT_TRUE(LogEntries().empty());
}

TEST_F(AbstractDataModelTest, SaveFlushesButClearLeavesTheStoreUnflushed) {
    RecordingDataModel& model = AddModel();
    model.Save();
    model.Save();
    EXPECT_EQ(StoredSaves(), 2);
    EXPECT_FALSE(Store().HasPendingChanges());

    model.Clear();
    EXPECT_EQ(calls_.back(), "clear");
    EXPECT_FALSE(Store().HasKey("saves"));
    EXPECT_TRUE(Store().HasPendingChanges());
    // The deletion is in memory only, so the next run would still read the 2 of the last flush.
    EXPECT_EQ(StoredSaves(), 2);

    GetEngine().NotifyApplicationPause(true);
    EXPECT_EQ(StoredSaves(), 1); // counted again from the cleared state
    EXPECT_FALSE(Store().HasPendingChanges());
}

// Another program holding the file's write lock makes the flushes fail: the store reports it once,
// the model goes on, and the values are written by the first flush after the lock is gone.
TEST_F(AbstractDataModelTest, AFlushThatFailsIsReportedOnceAndItsValuesAreWrittenLater) {
    RecordingDataModel& model = AddModel();
    model.Save();
    // The first save must be in the file before the lock is taken; the count of 1 below depends on
    // it.
    Store().WaitForWrites();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Store().FilePath().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, without changing anything. Other connections can still
    // read but not write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ClearLog();
    EXPECT_NO_THROW(model.Save());
    Store().WaitForWrites();
    // Destroying the model saves again, so two flushes meet the lock, yet just one error is
    // expected in the log.
    GetEngine().DestroyImmediate(model.Owner());
    Store().WaitForWrites();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
    EXPECT_THAT(LogEntries()[0].message, testing::HasSubstr(Store().FilePath()));
    // The file still has the count from before the lock, while the store in memory is at 3: one
    // locked save and one on destruction. The next flush writes that 3 although the model is gone.
    EXPECT_EQ(StoredSaves(), 1);
    Store().FlushAndWait();
    EXPECT_EQ(StoredSaves(), 3);
}

} // namespace
