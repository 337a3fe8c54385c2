/*
 * Puts a damaged file where the store expects its database, opens the store and checks how it
 * recovers. Each kind of damage must lead to the same result: the old file is moved aside byte for
 * byte, one error names both paths, and an empty store that can save takes its place. A second
 * test damages the same path twice and counts the files set aside.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "StoreFixture.h"
#include "platform/core/Random.h"

namespace {

using testing::HasSubstr;

// DamageName uses these values as indexes into its name table, so both lists must keep the same
// order.
enum class Damage { RandomBytes, TruncatedAfterFlush, EmptyFile, ForeignSchema, TableOfAnotherShape };

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The assertions need a function returning void, and a failed one leaves only this helper, not the
// test that called it.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string DamageName(const testing::TestParamInfo<Damage>& info) {
    constexpr const char* kNames[] = {"RandomBytes", "TruncatedAfterFlush", "EmptyFile", "ForeignSchema",
                                      "TableOfAnotherShape"};
    return kNames[static_cast<int>(info.param)];
}

class DamagedStoreTest : public TestSupport::StoreFixture, public testing::WithParamInterface<Damage> {
protected:
    // Leaves a damaged file at the store's path and returns its bytes.
    std::string DamageFile(Damage kind) {
        switch (kind) {
            case Damage::RandomBytes: {
                // A fixed seed gives the same bytes on each run, so a failure can be repeated.
                Platform::Random random(42);
                std::string bytes(8192, '\0');
                for (char& byte : bytes) byte = static_cast<char>(random.Next(256));
                WriteBytes(StorePath(), bytes);
                break;
            }
            case Damage::TruncatedAfterFlush: {
                auto& store = Store();
                // 300 values of 100 characters are 30,000 bytes of text, more than seven pages at
                // SQLite's default page size of 4096. Cutting the file in half therefore loses
                // real content while its beginning stays in place.
                for (int i = 0; i < 300; ++i)
                    store.SetString("key " + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
                store.Flush();
                Reopen();
                std::filesystem::resize_file(StorePath(), std::filesystem::file_size(StorePath()) / 2);
                break;
            }
            // SQLite itself accepts a zero-length file as a new, empty database, so the store has
            // to recognise this case on its own.
            case Damage::EmptyFile:
                WriteBytes(StorePath(), "");
                break;
            // A healthy SQLite database that belongs to some other program: it opens without an
            // error, and only its contents show that it isn't a store.
            case Damage::ForeignSchema:
                RunSql(StorePath(),
                       "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'ann');");
                break;
            case Damage::TableOfAnotherShape:
                // Marked as ours, but the table is not the store's.
                RunSql(StorePath(), "CREATE TABLE kv(a, b); PRAGMA application_id=1414744918; PRAGMA user_version=1;");
                break;
        }
        // The bytes are taken before the test reopens the store, since recovery moves the file
        // away.
        return ReadBytes(StorePath());
    }

    std::vector<std::filesystem::path> FilesSetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            // A write-ahead log set aside along with its database isn't counted as a second
            // damaged file.
            if (name.starts_with("store.sqlite.damaged-") && !name.ends_with("-wal")) found.push_back(entry.path());
        }
        return found;
    }
};

TEST_P(DamagedStoreTest, IsReportedKeptAsideAndReplacedByAWorkingEmptyStore) {
    const std::string damagedBytes = DamageFile(GetParam());
    auto& store = Reopen();

    EXPECT_EQ(store.Count(), 0u);
    const auto aside = FilesSetAside();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary data.
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the file set aside differs from the damaged one";

    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
    EXPECT_THAT(LogEntries()[0].message, HasSubstr("'" + StorePath().string() + "'"));
    EXPECT_THAT(LogEntries()[0].message, HasSubstr(aside[0].filename().string()));

    store.SetInt("Level Index", 3);
    store.Flush();
    EXPECT_EQ(Reopen().GetInt("Level Index"), 3);
    // Still one entry: the replacement store opens again without being taken for damaged.
    EXPECT_EQ(LogEntries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         testing::Values(Damage::RandomBytes, Damage::TruncatedAfterFlush, Damage::EmptyFile,
                                         Damage::ForeignSchema, Damage::TableOfAnotherShape),
                         DamageName);

using StoreDamageHistoryTest = TestSupport::StoreFixture;

// Two damages in one second would share a time stamp; neither file may be overwritten.
TEST_F(StoreDamageHistoryTest, EveryDamagedFileIsKept) {
    for (int round = 0; round < 2; ++round) {
        // The round number makes the two files differ, and the padding makes them longer than
        // SQLite's 100-byte header.
        WriteBytes(StorePath(), "not a database, round " + std::to_string(round) + std::string(600, '!'));
        EXPECT_EQ(Reopen().Count(), 0u);
    }
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        aside += entry.path().filename().string().starts_with("store.sqlite.damaged-");
    EXPECT_EQ(aside, 2);
}

} // namespace
