/*
 * Breaks a key-value store's file in controlled ways and checks that the game keeps its values in
 * memory, hears of the failure once and gets everything saved when the cause is gone. Faults come
 * from SQL run on a closed store, a folder at the file's path, a small mounted disk that can be
 * filled or made read-only, and the immutable file flag. FailureSpy gathers what the store tells
 * its listeners, while Errors filters what it logs. Tests whose fault cannot be set up on the
 * machine are skipped. Saved values are read back through a newly opened store.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <string>

#include "SmallDisk.h"
#include "StoreFixture.h"

namespace {

using Platform::StoreFailure;
using testing::HasSubstr;

// Edits the file behind the store's back over a separate connection. The ASSERT macros return from
// the function they stand in, so it must return void, and a failure here ends this helper but not
// the calling test.
void RunSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts what the store tells its listeners.
struct FailureSpy {
    // Both callbacks capture this, so the spy must stay at the address where it was built and not
    // be copied or moved.
    explicit FailureSpy(Platform::KeyValueStore& store) {
        store.SaveFailed().Subscribe([this](const StoreFailure& failure) { failures.push_back(failure); });
        store.SaveRecovered().Subscribe([this] { ++recoveries; });
    }
    std::vector<StoreFailure> failures;
    int recoveries = 0;
};

// Copies the messages out, so a result stays valid while the log grows. Entries of other levels
// are left out and cannot upset the counts.
std::vector<std::string> Errors(const std::vector<Platform::LogEntry>& entries) {
    std::vector<std::string> errors;
    for (const auto& entry : entries)
        if (entry.level == Platform::LogLevel::Error) errors.push_back(entry.message);
    return errors;
}

using StoreFaultTest = TestSupport::StoreFixture;

TEST_F(StoreFaultTest, AnEntryThatIsNotOfItsTypeIsDroppedAloneAndReportedOnce) {
    struct Case {
        const char* storedAs;
        const char* tag;
    };
    // 2147483648 is one more than the largest 32-bit int. In the last case the value 7 would fit
    // an int, so the tag alone makes the entry bad.
    const Case cases[] = {{"'abc'", "1"}, {"2147483648", "1"}, {"1.5", "1"}, {"NULL", "1"},
                          {"x'01'", "1"}, {"'text'", "2"},     {"7", "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedAs) + " tagged " + c.tag);
        // The cases share one file, and the store left open by the previous case is reused here,
        // so its entries must go first.
        Store().DeleteAll();
        Store().SetInt("Level Index", 5);
        Store().SetInt("Level Progression", 6);
        Store().SetString("country", "NL");
        Store().Flush();
        // The store must be closed before RunSql changes the file, or the edit would be made under
        // a running store that holds its own values.
        CloseStore();
        // SQLite never treats a text as equal to a blob. Without the cast the WHERE would match no
        // row, and an UPDATE of no rows still returns SQLITE_OK, so the case would test an intact
        // entry.
        RunSql(StorePath(), std::string("UPDATE kv SET t = ") + c.tag + ", v = " + c.storedAs +
                                " WHERE k = CAST('Level Index' AS BLOB)");
        // The fixture's log lives through all the cases, so the errors of earlier ones are counted
        // first and only the growth is checked.
        const std::size_t before = Errors(LogEntries()).size();

        // This reference ends with the Reopen() further down, which destroys the store it names.
        auto& store = Reopen();
        EXPECT_EQ(store.GetInt("Level Index", -1), -1);
        EXPECT_EQ(store.GetInt("Level Progression"), 6);
        EXPECT_EQ(store.GetString("country"), "NL");
        const auto errors = Errors(LogEntries());
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_THAT(errors.back(), HasSubstr("'Level Index'"));
        EXPECT_THAT(errors.back(), HasSubstr(StorePath().string()));
        EXPECT_FALSE(std::filesystem::exists(StorePath().string() + ".damaged-")) << "nothing set aside";

        // Dropped from the file too: the next run finds the good entries and no bad one.
        store.Flush();
        // The two entries left are "Level Progression" and "country".
        EXPECT_EQ(Reopen().Count(), 2u);
        EXPECT_EQ(Errors(LogEntries()).size(), before + 1);
    }
}

TEST_F(StoreFaultTest, AFolderInTheStoresPlacePlaysOnInMemoryAndSaysWhy) {
    std::filesystem::create_directories(StorePath());
    Platform::Log log(false);
    auto sink = std::make_shared<Platform::CapturingLogSink>();
    log.AddSink(sink);
    // The spy can subscribe only after the constructor has returned, so a failure met while
    // opening must still reach a listener that comes later.
    Platform::KeyValueStore store(StorePath(), log);
    FailureSpy spy(store);

    store.SetInt("Level Index", 3);
    EXPECT_EQ(store.GetInt("Level Index"), 3);
    ASSERT_EQ(spy.failures.size(), 1u);
    EXPECT_EQ(spy.failures[0].reason, StoreFailure::Reason::CannotWrite);
    ASSERT_EQ(Errors(sink->Entries()).size(), 1u);
    EXPECT_THAT(Errors(sink->Entries())[0], HasSubstr("'" + StorePath().string() + "' is a folder"));
    EXPECT_THAT(Errors(sink->Entries())[0], HasSubstr("plays on without saving"));

    Platform::Promise<void> flush = store.Flush();
    // Checked with no wait in between: the promise is already rejected when Flush returns it.
    EXPECT_TRUE(flush.IsRejected());
    store.FlushAndWait();
    // The folder is left as it was, and the two further flushes add neither a second report nor a
    // second error line.
    EXPECT_TRUE(std::filesystem::is_directory(StorePath()));
    EXPECT_EQ(spy.failures.size(), 1u);
    EXPECT_EQ(Errors(sink->Entries()).size(), 1u);
}

TEST_F(StoreFaultTest, AFullDiskKeepsTheValuesReportsOnceAndSavesEverythingOnceThereIsRoom) {
    TestSupport::SmallDisk disk(200 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const auto path = disk.Path() / "store.sqlite";
    Platform::Log log(false);
    auto sink = std::make_shared<Platform::CapturingLogSink>();
    log.AddSink(sink);
    {
        Platform::KeyValueStore store(path, log);
        FailureSpy spy(store);
        store.SetInt("Level Index", 15);
        // One save succeeds before the disk is filled, so the file exists and the later failures
        // come from the lack of room.
        store.FlushAndWait();
        ASSERT_TRUE(spy.failures.empty());

        disk.Fill();
        for (int level = 16; level <= 18; ++level) {
            store.SetInt("Level Index", level);
            // The text grows from 65536 to 73728 bytes, so each round has new data that needs room
            // on the full disk.
            store.SetString("history", std::string(static_cast<std::size_t>(level) * 4096, 'h'));
            Platform::Promise<void> flush = store.Flush();
            // The promise is looked at only after the pending write has ended, since its outcome
            // is not settled before that.
            store.WaitForWrites();
            EXPECT_TRUE(flush.IsRejected()) << level;
            EXPECT_EQ(store.GetInt("Level Index"), level);
        }
        ASSERT_EQ(spy.failures.size(), 1u) << "reported once";
        EXPECT_EQ(spy.failures[0].reason, StoreFailure::Reason::DiskFull);
        EXPECT_EQ(spy.failures[0].PlayerNotice(), "Progress can't be saved: the disk is full");
        EXPECT_THAT(spy.failures[0].message, HasSubstr(path.string()));
        EXPECT_EQ(Errors(sink->Entries()).size(), 1u);
        EXPECT_TRUE(store.HasPendingChanges());

        disk.Free();
        store.FlushAndWait();
        EXPECT_FALSE(store.HasPendingChanges());
        // One recovery answers the one report, although three flushes had failed.
        EXPECT_EQ(spy.recoveries, 1);
    }
    // The first store was closed at the end of the block above, so these values can come only from
    // the file. The last round wins: 18, with 73728 characters of history.
    Platform::KeyValueStore next(path, log);
    EXPECT_EQ(next.GetInt("Level Index"), 18);
    EXPECT_EQ(next.GetString("history").size(), 18u * 4096);
}

// Nothing else on the disk: the store's own write-ahead log grows until it fills it. The store
// makes room by checkpointing the log, so saving never stops.
TEST_F(StoreFaultTest, AStoreWhoseOwnLogFillsASmallDiskKeepsSaving) {
    TestSupport::SmallDisk disk(200 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const auto path = disk.Path() / "store.sqlite";
    Platform::Log log(false);
    {
        Platform::KeyValueStore store(path, log);
        FailureSpy spy(store);
        // A hundred texts of 4000 bytes make 400000 bytes written to a disk of 204800, while the
        // entries themselves need room for only the latest text. The letter changes from one save
        // to the next, so no save is without changes.
        for (int save = 1; save <= 100; ++save) {
            store.SetInt("Level Progression", save);
            store.SetString("history", std::string(4000, static_cast<char>('a' + save % 26)));
            store.FlushAndWait();
        }
        // The streamed part is evaluated only when the check fails, so failures[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(spy.failures.empty()) << spy.failures[0].message;
        EXPECT_FALSE(store.HasPendingChanges());
    }
    EXPECT_EQ(Platform::KeyValueStore(path, log).GetInt("Level Progression"), 100);
}

// No store file can be made at start (a full disk, a read-only folder): the game plays on in
// memory, says why, and the store is made at the first save once it can be.
TEST_F(StoreFaultTest, AStoreThatCannotBeMadeAtStartPlaysOnInMemoryAndIsMadeOnceItCan) {
    enum class Fault { DiskFull, ReadOnlyFolder };
    for (const Fault fault : {Fault::DiskFull, Fault::ReadOnlyFolder}) {
        SCOPED_TRACE(fault == Fault::DiskFull ? "a full disk" : "a read-only folder");
        TestSupport::SmallDisk disk(200 * 1024);
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        const auto path = disk.Path() / "store.sqlite";
        // The fault has to be in place before the store is constructed, since the test is about a
        // file that cannot be made at opening.
        if (fault == Fault::DiskFull) disk.Fill();
        if (fault == Fault::ReadOnlyFolder) {
            ASSERT_TRUE(disk.SetReadOnly(true));
        }
        Platform::Log log(false);
        Platform::KeyValueStore store(path, log);
        FailureSpy spy(store);

        store.SetInt("Level Index", 4);
        EXPECT_EQ(store.GetInt("Level Index"), 4);
        ASSERT_EQ(spy.failures.size(), 1u);
        // Refers into the spy's vector, which may move its elements when another failure is added,
        // so it is used only before the next flush.
        const StoreFailure& failure = spy.failures[0];
        EXPECT_THAT(failure.message, HasSubstr(path.string()));
        EXPECT_THAT(failure.message, HasSubstr("tries to create it again"));
        if (fault == Fault::DiskFull) {
            EXPECT_EQ(failure.reason, StoreFailure::Reason::DiskFull) << failure.message;
        } else {
            EXPECT_EQ(failure.reason, StoreFailure::Reason::CannotWrite) << failure.message;
            EXPECT_THAT(failure.message, HasSubstr("Read-only file system"));
        }
        store.FlushAndWait();
        EXPECT_TRUE(store.HasPendingChanges());

        // Both faults are undone whichever one was set, so this part is the same for both passes.
        disk.Free();
        disk.SetReadOnly(false);
        store.FlushAndWait();
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(spy.recoveries, 1);
        // Read through a second store on the same path, so the 4 must have reached the file and
        // not just the first store's memory.
        EXPECT_EQ(Platform::KeyValueStore(path, log).GetInt("Level Index"), 4);
    }
}

// Sets or clears the file's immutable flag (which even root cannot write through); false where
// the file system has no such flag or the flag may not be set.
bool SetImmutable(const std::filesystem::path& path, bool immutable) {
    // Read-only access is enough for the flag calls, and an immutable file could not be opened for
    // writing when the flag is to be cleared.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The current flags are read first and only this one bit changed, because the set call
        // replaces the whole set.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Clears the flag on every way out of the test, including a failed ASSERT or a skip. An immutable
// file cannot be deleted, so the fixture's temporary folder could not be removed otherwise. As a
// local of the test it is destroyed before the fixture's members.
struct ImmutableGuard {
    std::filesystem::path path;
    ~ImmutableGuard() { SetImmutable(path, false); }
};

TEST_F(StoreFaultTest, AStoreThatCannotBeWrittenIsReportedAndWrittenOnceItCanBe) {
    auto& store = Store();
    FailureSpy spy(store);
    store.SetInt("Level Index", 1);
    store.FlushAndWait();
    // SQLite keeps its write-ahead log beside the database under this suffix. The flush above has
    // written to the store first, so that there is a log to set the flag on.
    const std::filesystem::path log = StorePath().string() + "-wal";
    // Built before the flag is set, so there is no moment at which the flag is on and nothing
    // would clear it.
    ImmutableGuard guard{log};
    if (!SetImmutable(log, true)) GTEST_SKIP() << "the immutable flag cannot be set on " << log;

    store.SetInt("Level Index", 2);
    store.FlushAndWait();
    ASSERT_EQ(spy.failures.size(), 1u);
    EXPECT_EQ(spy.failures[0].reason, StoreFailure::Reason::CannotWrite) << spy.failures[0].message;
    EXPECT_TRUE(store.HasPendingChanges());

    SetImmutable(log, false);
    store.FlushAndWait();
    EXPECT_EQ(spy.recoveries, 1);
    EXPECT_EQ(Reopen().GetInt("Level Index"), 2);
}

// The next run can only read an immutable file: it starts from what the file holds and saves once
// the file can be written again.
TEST_F(StoreFaultTest, AStoreFileThatCannotBeWrittenAtStartIsReadAndSavedOnceItCanBe) {
    Store().SetInt("Level Index", 7);
    Store().Flush();
    CloseStore();
    ImmutableGuard guard{StorePath()};
    if (!SetImmutable(StorePath(), true)) GTEST_SKIP() << "the immutable flag cannot be set on " << StorePath();

    auto& store = Reopen();
    FailureSpy spy(store);
    // Reading still works with the flag set. The failure concerns only the save of 8 below.
    EXPECT_EQ(store.GetInt("Level Index"), 7);
    store.SetInt("Level Index", 8);
    store.FlushAndWait();
    ASSERT_EQ(spy.failures.size(), 1u);
    EXPECT_EQ(spy.failures[0].reason, StoreFailure::Reason::CannotWrite);
    EXPECT_THAT(spy.failures[0].message, HasSubstr(StorePath().string()));

    SetImmutable(StorePath(), false);
    store.FlushAndWait();
    EXPECT_EQ(spy.recoveries, 1);
    // Reopen destroys the store first, so the 8 is read from the file and not from memory.
    EXPECT_EQ(Reopen().GetInt("Level Index"), 8);
}

} // namespace
