/*
 * Exercises the store directly, without an engine: values are set in memory, written by a flush
 * and read back through a reopened store, which shows what really reached the file. Along the way
 * the tests fix the rules for types, deletions, unusual keys and flushes with nothing to write.
 * The last two cover a file that can't be created yet and the timing of the background writer,
 * whose promises settle on the caller's thread.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "StoreFixture.h"

namespace {

using testing::HasSubstr;
using TestSupport::StoreFixture;

using KeyValueStoreTest = StoreFixture;

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsExactlyAcrossAReopen) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // These are the values a detour through text or a careless conversion would change: a fraction
    // with no exact binary form, negative zero, the extremes, a denormal, both infinities and NaN.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       FLT_MAX,
                                       -FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The empty text must come back as a stored value and not as the default. The last one is
    // 1,048,576 characters long.
    const std::vector<std::string> texts = {"", "text", std::string("nul\0inside", 10), "\xff\xfe not utf-8",
                                            std::string(1 << 20, 'x')};

    auto& store = Store();
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
    store.Flush();

    auto& reopened = Reopen();
    // 5 ints, 8 floats and 5 texts make 18 entries.
    EXPECT_EQ(reopened.Count(), ints.size() + floats.size() + texts.size());
    // The default 7 isn't among the stored values, so a lost key can't pass for a match. The float
    // and text loops choose their defaults the same way.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 7), ints[i]) << i;
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = reopened.GetFloat("float" + std::to_string(i), 7.0f);
        // NaN never equals itself, so the test asks only that a NaN comes back, not which bit
        // pattern it has.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(Bits(read), Bits(floats[i])) << i;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reopened.GetString("text" + std::to_string(i), "default"), texts[i]) << i;
}

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    auto& store = Store();
    EXPECT_EQ(store.GetInt("Level Index"), 0);
    EXPECT_EQ(store.GetInt("Level Progression", 1), 1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("country", "none"), "none");
    EXPECT_FALSE(store.HasKey("Level Index"));

    store.SetInt("number", 3);
    store.SetFloat("ratio", 2.5f);
    // Text that looks like a number stays text: GetInt("name", -1) below gives -1, not 7.
    store.SetString("name", "7");
    store.Flush();
    auto& reopened = Reopen();
    EXPECT_TRUE(reopened.HasKey("number"));
    // Types aren't converted on reading, even where it would be easy: the int 3 doesn't become
    // 3.0f, and 2.5f isn't cut down to 2.
    EXPECT_EQ(reopened.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(reopened.GetString("number", "d"), "d");
    EXPECT_EQ(reopened.GetInt("ratio", -1), -1);
    EXPECT_EQ(reopened.GetInt("name", -1), -1);

    // A key holds one type at a time: the last set wins, whatever the type.
    reopened.SetString("number", "three");
    reopened.Flush();
    auto& again = Reopen();
    EXPECT_EQ(again.GetInt("number", -1), -1);
    EXPECT_EQ(again.GetString("number"), "three");
}

TEST_F(KeyValueStoreTest, DeletionsReachTheFileOnlyWithAFlush) {
    auto& store = Store();
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    store.Flush();
    store.DeleteKey("b");
    // Deleting a key that doesn't exist is allowed and changes nothing.
    store.DeleteKey("never there");
    store.Flush();

    auto& reopened = Reopen();
    EXPECT_TRUE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_TRUE(reopened.HasKey("c"));

    // Empties the store in memory at once, while the file keeps "a" and "c" until a flush. That is
    // why the next reopen counts 2.
    reopened.DeleteAll();
    EXPECT_EQ(reopened.Count(), 0u);
    // Not flushed: the next run still finds the old entries.
    EXPECT_EQ(Reopen().Count(), 2u);

    auto& cleared = Store();
    // Clearing and setting before one flush must keep their order: the old entries go, and the key
    // set afterwards stays.
    cleared.DeleteAll();
    cleared.SetInt("after", 2);
    cleared.Flush();
    auto& last = Reopen();
    EXPECT_EQ(last.Count(), 1u);
    EXPECT_EQ(last.GetInt("after"), 2);
}

TEST_F(KeyValueStoreTest, DeletingThenSettingAKeyBeforeAFlushKeepsTheLastValue) {
    auto& store = Store();
    store.SetInt("key", 1);
    store.Flush();
    // The pending deletion must not outlive the newer text, which also changes the key's type from
    // int to string.
    store.DeleteKey("key");
    store.SetString("key", "back");
    // Set and deleted between two flushes, this key must leave nothing behind in the file.
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    store.Flush();
    auto& reopened = Reopen();
    EXPECT_EQ(reopened.GetString("key"), "back");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(KeyValueStoreTest, HostileKeysAreStoredAndReadBackExactly) {
    // Quotes, SQL fragments, parameter markers and format codes must all be taken as plain data.
    // The keys "a\0b", "a\0c" and "a" would merge into one if a key were cut at its first NUL, and
    // the count after reopening would then be too low.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "'; DROP TABLE kv; --",
        "\"); DELETE FROM kv; --",
        "?1",
        ":k",
        "%s%n",
        "",
        std::string("a\0b", 3),
        std::string("a\0c", 3),
        "a",
        std::string(1, '\0'),
        "ключ 鍵 🎲",
        "\xff\xfe\x80",
        std::string(100000, 'k'),
    };
    auto& store = Store();
    for (const std::string& key : keys) store.SetString(key, key + "=value");
    store.Flush();

    auto& reopened = Reopen();
    EXPECT_EQ(reopened.Count(), keys.size());
    // Forty characters are enough to recognise a key, and they keep the 100,000-character one out
    // of the failure message.
    for (const std::string& key : keys) EXPECT_EQ(reopened.GetString(key), key + "=value") << key.substr(0, 40);
    // The two-byte key "a\0" was never stored, so it must match neither "a" nor the longer keys
    // that begin with it.
    EXPECT_FALSE(reopened.HasKey(std::string_view("a\0", 2)));

    // Deletion has to match the keys as exactly as reading does, or some entries would remain.
    for (const std::string& key : keys) reopened.DeleteKey(key);
    reopened.Flush();
    EXPECT_EQ(Reopen().Count(), 0u);
}

TEST_F(KeyValueStoreTest, AFlushWithNothingChangedTouchesNoFile) {
    auto& store = Store();
    store.SetInt("score", 10);
    store.SetString("name", "ann");
    // Waits until the writer is done, so that the sizes and times taken below can't change because
    // of this first flush.
    store.FlushAndWait();
    // SQLite's write-ahead log lies beside the database under the same name plus "-wal". New
    // commits go there first, so the test watches both files.
    const auto log = std::filesystem::path(StorePath().string() + "-wal");
    ASSERT_TRUE(std::filesystem::exists(log));
    const auto logSize = std::filesystem::file_size(log);
    const auto logTime = std::filesystem::last_write_time(log);
    const auto fileTime = std::filesystem::last_write_time(StorePath());

    // Saving what is already stored leaves nothing to write.
    store.SetInt("score", 10);
    store.SetString("name", "ann");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.HasPendingChanges());
    store.FlushAndWait();
    EXPECT_EQ(std::filesystem::file_size(log), logSize);
    EXPECT_EQ(std::filesystem::last_write_time(log), logTime);
    EXPECT_EQ(std::filesystem::last_write_time(StorePath()), fileTime);

    // A real change makes the log grow, which shows that the unchanged size above meant no write
    // took place.
    store.SetInt("score", 11);
    EXPECT_TRUE(store.HasPendingChanges());
    store.FlushAndWait();
    EXPECT_GT(std::filesystem::file_size(log), logSize);
}

// Without its folder the store plays on in memory; the file is made at the first save that can.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeCreatedPlaysOnInMemoryAndIsCreatedAtALaterSave) {
    // The test needs a log it can count entries in, so it attaches a capturing sink to one of its
    // own.
    Platform::Log log(false);
    auto sink = std::make_shared<Platform::CapturingLogSink>();
    log.AddSink(sink);
    const auto path = Folder() / "missing folder" / "store.sqlite";
    Platform::KeyValueStore store(path, log);
    EXPECT_EQ(store.GetInt("key", -1), -1);
    ASSERT_EQ(sink->Entries().size(), 1u);
    EXPECT_THAT(sink->Entries()[0].message, HasSubstr(path.string()));
    EXPECT_THAT(sink->Entries()[0].message, HasSubstr("plays on"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "missing folder"));

    store.SetInt("key", 3);
    EXPECT_EQ(store.GetInt("key"), 3);
    store.FlushAndWait();
    // The failed save keeps its change pending, so a later flush can still write it.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(sink->Entries().size(), 1u) << "reported once";

    // The failure is not a damage: nothing is moved aside, and a later save tries again.
    std::filesystem::create_directories(path.parent_path());
    // With the folder in place, the same store object creates its file at this save, without
    // having to be built again.
    store.SetInt("key", 4);
    store.FlushAndWait();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(Platform::KeyValueStore(path, log).GetInt("key"), 4);
}

// The promise of a flush settles on the caller's thread, never inside the writer; changes made
// while a flush is being written follow in the next batch.
TEST_F(KeyValueStoreTest, AFlushReturnsAtOnceAndItsPromiseSettlesOnTheCallersThread) {
    auto& store = Store();
    store.SetInt("first", 1);
    // The promise stays pending even if the writer has already finished, because it settles only
    // when this thread collects the result, here in WaitForWrites().
    Platform::Promise<void> first = store.Flush();
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(store.IsWriting());
    store.SetInt("second", 2);
    Platform::Promise<void> second = store.Flush();
    // Nothing changed since the second request, yet this one is counted and settled as a flush of
    // its own, because earlier changes are still on their way to the file.
    Platform::Promise<void> third = store.Flush();
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(store.FlushesRequested(), 3u);

    store.WaitForWrites();
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(third.IsResolved());
    EXPECT_EQ(store.FlushesSettled(), 3u);
    EXPECT_FALSE(store.IsWriting());
    Platform::Log log(false);
    // A second store on the same path reads what was written while the first one is still open.
    Platform::KeyValueStore next(StorePath(), log);
    EXPECT_EQ(next.GetInt("first"), 1);
    EXPECT_EQ(next.GetInt("second"), 2);
    // With no pending change and no write under way, the promise is already resolved when Flush()
    // returns.
    EXPECT_TRUE(store.Flush().IsResolved()) << "nothing changed, nothing written";
}

} // namespace
