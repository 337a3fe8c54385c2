/*
 * Opens zip bundles through the loader or directly and checks what they list, load and refuse. A
 * loader open does its work on another thread, but its callback is delivered on the thread that
 * steps the engine, so tests must Step until an answer comes. AssetBundle::Open returns the bundle
 * at once and takes the data folder itself. The fixture works in a temporary data folder with a
 * copy of the levels bundle, to which tests add broken, malformed or oversized archives. Failures
 * are mostly compared by message, since the message has to name the bundle or asset concerned.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "bundle_packer/ZipWriter.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleLoader.h"
#include "platform/assets/AssetError.h"
#include "platform/core/SceneObject.h"
#include "platform/net/JsonError.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Platform::AssetBundle;
using Platform::AssetBundleLoader;
using Platform::AssetBundleResult;
using Platform::AssetError;

const fs::path kFixtures = TOSSMARK_ASSET_FIXTURES;
const fs::path kSources = TOSSMARK_ASSET_SOURCES;
const std::string kLevels = "Bundles/levels.bundle";

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps the bytes as they are; a newline translation would damage an archive.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed by the end of this statement and the
    // file can be read back at once.
    std::ofstream(file, std::ios::binary) << bytes;
}

class AssetBundleTest : public TestSupport::EngineFixture {
protected:
    // The engine's data folder is the test's own, holding a copy of the levels bundle, so that tests
    // may damage or add bundles beside it.
    AssetBundleTest() : EngineFixture(DataFolder::Temporary) {
        fs::create_directories(DataPath() / "Bundles");
        fs::copy_file(kFixtures / kLevels, DataPath() / kLevels, fs::copy_options::overwrite_existing);
    }

    fs::path OwnDataFolder() { return DataPath(); }

    AssetBundleLoader& Loader() { return GetEngine().GetSystem<AssetBundleLoader>(); }

    AssetBundleResult OpenThroughFrames(const std::string& path) {
        std::optional<AssetBundleResult> result;
        Loader().Open(path, [&](const AssetBundleResult& r) { result = r; });
        // The limit is wall-clock time, because the worker runs in real time and not in frames. On
        // a timeout the test is marked failed and an empty result is returned, rather than
        // hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(result.has_value()) << "no answer for " << path;
        return result.value_or(AssetBundleResult{});
    }

    // Frames with real pauses, long enough for the worker to finish an open.
    void StepForAWhile() {
        for (int i = 0; i < 50; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(AssetBundleTest, OpensOffTheMainThreadListsInBundleOrderAndLoadsEachType) {
    std::optional<AssetBundleResult> result;
    std::thread::id callbackThread;
    const auto handle = Loader().Open(kLevels, [&](const AssetBundleResult& r) {
        result = r;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_TRUE(handle.IsPending());
    // Even a worker that has already finished cannot deliver before a Step, so this holds whatever
    // its speed.
    EXPECT_FALSE(result.has_value());
    while (!result) Step();
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(handle.IsPending());
    ASSERT_TRUE(result->Succeeded()) << result->ErrorMessage();

    const AssetBundle& bundle = *result->bundle;
    EXPECT_EQ(AssetBundleLoader::BundlePath("levels"), kLevels);
    EXPECT_EQ(bundle.Path(), kLevels);
    EXPECT_EQ(bundle.Name(), "levels");
    // The names come in byte order, capitals before small letters; a nested file is listed by its
    // full path and its folder is not listed.
    EXPECT_EQ(bundle.AssetNames(), (std::vector<std::string>{"Level_01.json", "Level_02.json", "Level_10.json",
                                                             "Sub/icon.bin", "notes.txt", "order.json"}));

    const nlohmann::json level = bundle.LoadJson("Level_10.json");
    EXPECT_EQ(level["name"], "Level 10");
    EXPECT_EQ(level["steps"], 12);
    EXPECT_EQ(bundle.Load<nlohmann::json>("order.json")["names"][0], "Level_02.json");
    EXPECT_EQ(bundle.LoadText("notes.txt"), ReadFile(kSources / "levels/notes.txt"));
    EXPECT_EQ(bundle.Load<std::string>("notes.txt"), "Plain text notes.\nSecond line.\n");
    const std::vector<std::byte> icon = bundle.Load<std::vector<std::byte>>("Sub/icon.bin");
    ASSERT_EQ(icon.size(), 256u);
    // The file holds the byte values 0 to 255 in order, so a read that stopped at a zero or
    // translated line ends would show.
    for (std::size_t i = 0; i < icon.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(icon[i]), i);
    EXPECT_TRUE(bundle.Contains("Sub/icon.bin"));
    EXPECT_FALSE(bundle.Contains("Sub"));
}

TEST_F(AssetBundleTest, UnloadKeepsWhatWasTakenAndRefusesLaterLoads) {
    const auto first = AssetBundle::Open(kFixtures, kLevels);
    const auto second = AssetBundle::Open(kFixtures, kLevels); // the same archive, held twice
    const nlohmann::json level = first->LoadJson("Level_01.json");
    const std::string notes = first->LoadText("notes.txt");

    first->Unload();
    // A second Unload has no effect. What was loaded before is a copy that outlives the bundle's
    // data, and the list of names stays available too.
    first->Unload();
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(level["name"], "Level 1");
    EXPECT_EQ(notes, "Plain text notes.\nSecond line.\n");
    EXPECT_EQ(first->AssetNames().size(), 6u);
    try {
        first->LoadText("notes.txt");
        FAIL() << "an unloaded bundle loaded";
    } catch (const AssetError& error) {
        EXPECT_STREQ(
            error.what(),
            R"(Bundle Bundles/levels.bundle is unloaded: cannot load asset "notes.txt" of bundle Bundles/levels.bundle)");
    }
    // The other hold on the archive still reads.
    EXPECT_EQ(second->LoadJson("Level_02.json")["steps"], 4);
}

TEST_F(AssetBundleTest, MissingAssetAndMissingBundleAreClearErrors) {
    const auto bundle = AssetBundle::Open(kFixtures, kLevels);
    try {
        bundle->LoadJson("Level_99.json");
        FAIL() << "a missing asset loaded";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(), R"(Bundle Bundles/levels.bundle has no asset "Level_99.json")");
    }
    EXPECT_THROW(bundle->LoadText("Sub"), AssetError); // a folder is not an asset

    const AssetBundleResult missing = OpenThroughFrames("Bundles/nope.bundle");
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.ErrorMessage(), "Bundle Bundles/nope.bundle was not found in " + DataPath().string());
    EXPECT_THROW(std::rethrow_exception(missing.error), AssetError);
}

TEST_F(AssetBundleTest, DamagedArchivesFailToOpenNamingTheBundle) {
    const fs::path data = OwnDataFolder();
    const std::string good = ReadFile(data / kLevels);
    // A zip is read starting from its end record, so half a file has lost the directory that lists
    // its entries.
    WriteFile(data / "Bundles/truncated.bundle", good.substr(0, good.size() / 2));
    WriteFile(data / "Bundles/garbage.bundle", std::string(4096, '\x5a'));
    WriteFile(data / "Bundles/empty.bundle", "");
    std::string badDirectory = good;
    // Without an archive comment, the end record closes the file with a four-byte offset and a
    // two-byte comment length, so the offset starts 6 bytes from the end. It becomes 0x7fffffff,
    // low byte first, far beyond the file.
    badDirectory.replace(badDirectory.size() - 6, 4, "\xff\xff\xff\x7f"); // central directory offset
    WriteFile(data / "Bundles/bad-directory.bundle", badDirectory);
    fs::create_directories(data / "Bundles/folder.bundle");
    // Cut inside its end record, which PhysicsFS fails on without an error code.
    WriteFile(data / "Bundles/cut-end.bundle", good.substr(0, good.size() - 10));

    const std::vector<std::string> damaged = {"Bundles/truncated.bundle", "Bundles/garbage.bundle",
                                              "Bundles/empty.bundle",     "Bundles/bad-directory.bundle",
                                              "Bundles/folder.bundle",    "Bundles/cut-end.bundle"};
    for (const std::string& path : damaged) {
        const AssetBundleResult result = OpenThroughFrames(path);
        EXPECT_FALSE(result.Succeeded()) << path;
        EXPECT_EQ(result.ErrorMessage().rfind("Bundle " + path + " is not a", 0), 0u) << result.ErrorMessage();
        // A library failure without an error code must not reach the message as the words for no
        // error.
        EXPECT_EQ(result.ErrorMessage().find("no error"), std::string::npos) << result.ErrorMessage();
    }
    EXPECT_EQ(OpenThroughFrames("Bundles/cut-end.bundle").ErrorMessage(),
              "Bundle Bundles/cut-end.bundle is not a readable archive: it is truncated or damaged");
    EXPECT_TRUE(OpenThroughFrames(kLevels).Succeeded());
}

TEST_F(AssetBundleTest, HostileBundleNamesAreRefusedNamingTheName) {
    const fs::path data = OwnDataFolder();
    // Inside the data folder by name, outside it in fact.
    const fs::path outside = TempPath() / "outside.bundle";
    // A sound copy of the bundle, so the names that lead here can fail only for being refused, not
    // for their content.
    fs::copy_file(data / kLevels, outside);
    fs::create_symlink(outside, data / "Bundles/linked.bundle");

    struct Case {
        std::string path;
        std::string message;
    };
    // Messages quote the name escaped: a backslash is doubled and NUL becomes \x00. The s suffix
    // keeps the text behind the NUL in the name, where a plain literal would end at it.
    const std::vector<Case> cases = {
        {"../outside.bundle", R"(Refused bundle name "../outside.bundle": it has a '..' path element)"},
        {"Bundles/../../outside.bundle",
         R"(Refused bundle name "Bundles/../../outside.bundle": it has a '..' path element)"},
        {(TempPath() / "outside.bundle").string(),
         "Refused bundle name \"" + outside.string() + "\": it is an absolute path"},
        {"Bundles\\levels.bundle", R"(Refused bundle name "Bundles\\levels.bundle": it contains a backslash)"},
        {"C:/Bundles/levels.bundle",
         R"(Refused bundle name "C:/Bundles/levels.bundle": it contains ':' (a drive letter or a scheme))"},
        {"Bundles/levels.bundle\0.txt"s,
         R"(Refused bundle name "Bundles/levels.bundle\x00.txt": it contains a NUL byte)"},
        {"Bundles/./levels.bundle", R"(Refused bundle name "Bundles/./levels.bundle": it has a '.' path element)"},
        {"Bundles/linked.bundle", R"(Refused bundle name "Bundles/linked.bundle": it leads outside the data folder)"},
    };
    for (const Case& c : cases) {
        const AssetBundleResult result = OpenThroughFrames(c.path);
        EXPECT_FALSE(result.Succeeded()) << c.path;
        // The whole message is compared, so each name has to be refused for its own reason.
        EXPECT_EQ(result.ErrorMessage(), c.message);
    }
}

void WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    Tools::ZipWriter zip(file);
    // Names are handed over as given, which lets tests build entries that point outside the
    // archive. as_bytes only views the text, which the caller's vector keeps alive.
    for (const auto& [name, text] : entries) zip.Add(name, std::as_bytes(std::span(text.data(), text.size())));
    zip.Finish();
}

TEST_F(AssetBundleTest, HostileAssetNamesAreRefusedAndHostileEntriesAreNotListed) {
    const fs::path data = OwnDataFolder();
    // A real file where ../evil.txt leads from the Bundles folder, so a read that escaped would
    // find something and be noticed.
    WriteFile(data / "evil.txt", "outside the archive");
    WriteZip(data / "Bundles/hostile.bundle",
             {{"../evil.txt", "evil"}, {"Sub/../../evil.txt", "evil"}, {"x:evil.txt", "evil"}, {"good.txt", "good"}});
    const auto bundle = AssetBundle::Open(data, "Bundles/hostile.bundle");
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"good.txt"}));
    EXPECT_EQ(bundle->LoadText("good.txt"), "good");

    // The names are std::string through the s suffix because one carries a trailing NUL; it must
    // be refused rather than read as good.txt.
    for (const std::string& name : {"../evil.txt"s, "Sub/../../evil.txt"s, "/absolute.txt"s, "dir\\evil.txt"s,
                                    "x:evil.txt"s, "good.txt\0"s, ""s}) {
        try {
            bundle->LoadBytes(name);
            ADD_FAILURE() << "loaded " << name;
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Refused asset name \"", 0), 0u) << error.what();
        }
    }

    // PhysicsFS cannot list a folder that holds an absolute entry: the entry drops only itself.
    WriteZip(data / "Bundles/absolute.bundle",
             {{"/absolute.txt", "evil"}, {"good.txt", "good"}, {"Sub/inner.txt", "inner"}});
    const AssetBundleResult absolute = OpenThroughFrames("Bundles/absolute.bundle");
    ASSERT_TRUE(absolute.Succeeded()) << absolute.ErrorMessage();
    // Sub/inner.txt comes first although good.txt was added before it: the list is sorted, not in
    // archive order.
    EXPECT_EQ(absolute.bundle->AssetNames(), (std::vector<std::string>{"Sub/inner.txt", "good.txt"}));
    EXPECT_EQ(absolute.bundle->LoadText("Sub/inner.txt"), "inner");
}

// An entry whose header says it unpacks to 1 GiB (a zip bomb, or a lie) is refused before
// anything is read; the bundle's other entries still load.
TEST_F(AssetBundleTest, AnEntryLargerThanTheCapIsRefusedBeforeItIsRead) {
    const fs::path data = OwnDataFolder();
    const fs::path file = data / "Bundles/bomb.bundle";
    WriteZip(file, {{"small.txt", "small"}, {"huge.bin", std::string(100, 'x')}});
    std::string bytes = ReadFile(file);
    // Deflated, claiming 1 GiB: in the local header (method at 8, size at 22) and the central
    // directory's entry (method at 10, size at 24).
    const auto patch = [&](std::size_t at, std::uint32_t value, int size) {
        // Zip numbers are stored low byte first: 1u << 30 is written as 00 00 00 40.
        for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    // The search starts at small.txt, behind the first entry's signature, so it finds the local
    // header of huge.bin.
    const std::size_t local = bytes.find(std::string("PK\x03\x04", 4), bytes.find("small.txt"));
    // huge.bin was added last, so the last directory signature is its own.
    const std::size_t central = bytes.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    patch(local + 8, 8, 2);
    patch(local + 22, 1u << 30, 4);
    patch(central + 10, 8, 2);
    patch(central + 24, 1u << 30, 4);
    WriteFile(file, bytes);

    const auto bundle = AssetBundle::Open(data, "Bundles/bomb.bundle");
    try {
        // Opening worked; the refusal comes with the load. 1u << 30 is 1073741824, against a cap
        // of 67108864, which is 64 MiB.
        bundle->LoadBytes("huge.bin");
        FAIL() << "a 1 GiB entry was read";
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()), R"(Cannot read asset "huge.bin" of bundle Bundles/bomb.bundle: it is )"
                                             "1073741824 bytes uncompressed, more than the 67108864 an entry may have");
    }
    EXPECT_EQ(bundle->LoadText("small.txt"), "small");
}

TEST_F(AssetBundleTest, GarbageJsonAssetNamesTheBundleAndTheAsset) {
    const fs::path data = OwnDataFolder();
    // The archive is sound and only the JSON is cut off after the colon, so the load fails in
    // parsing, with a JsonError.
    WriteZip(data / "Bundles/broken.bundle", {{"broken.json", "{\"name\": "}});
    const auto bundle = AssetBundle::Open(data, "Bundles/broken.bundle");
    try {
        bundle->LoadJson("broken.json");
        FAIL() << "garbage read as JSON";
    } catch (const Platform::JsonError& error) {
        EXPECT_EQ(std::string(error.what())
                      .rfind(R"(asset "broken.json" of bundle Bundles/broken.bundle is not readable JSON)", 0),
                  0u)
            << error.what();
    }
}

TEST_F(AssetBundleTest, AssetsOfEverySizeReadWhole) {
    const fs::path data = OwnDataFolder();
    std::vector<std::pair<std::string, std::string>> entries;
    // Besides empty and one byte, the sizes sit one below, at and one above 16384, where a chunked
    // read could lose or repeat a byte, and 300000 spans many such blocks.
    for (const std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 300000u}) {
        std::string text(size, '\0');
        // A repeatable pattern that changes with the position, so a shifted or repeated block
        // would not compare equal.
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 2654435761u) >> 13);
        entries.emplace_back("blob-" + std::to_string(size), text);
    }
    WriteZip(data / "Bundles/sizes.bundle", entries);
    const auto bundle = AssetBundle::Open(data, "Bundles/sizes.bundle");
    // Interleaved, so reads of one entry cannot lean on another's buffered bytes.
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, text] : entries) EXPECT_EQ(bundle->LoadText(name), text) << name;
}

TEST_F(AssetBundleTest, CancelledOrOrphanedOpensNeverCallBack) {
    Platform::SceneObject& owner = CreateObject("Provider");
    bool cancelledCalled = false, orphanCalled = false, keptCalled = false;
    auto cancelled = Loader().Open(kLevels, [&](const AssetBundleResult&) { cancelledCalled = true; });
    // This open is tied to an owner through a Ref; once the owner is destroyed its callback is
    // dropped.
    Loader().Open(kLevels, Platform::Ref<Platform::Object>(&owner),
                  [&](const AssetBundleResult&) { orphanCalled = true; });
    Loader().Open(kLevels, [&](const AssetBundleResult& r) { keptCalled = r.Succeeded(); });
    // Cancelling and destroying happen before the first Step, so no callback can have been
    // delivered yet.
    cancelled.Cancel();
    GetEngine().DestroyImmediate(owner);
    EXPECT_FALSE(cancelled.IsPending());
    StepForAWhile();
    EXPECT_FALSE(cancelledCalled);
    EXPECT_FALSE(orphanCalled);
    // The kept open shows that the frames were enough for an open to finish, so the silence of the
    // other two is not mere slowness.
    EXPECT_TRUE(keptCalled);
    EXPECT_EQ(Loader().PendingCount(), 0u);
}

TEST(AssetBundleLoaderLifetimeTest, DestroyingTheLoaderDropsItsOpensWithoutCallingBack) {
    bool called = false;
    Platform::AssetBundleRequestHandle handle;
    {
        AssetBundleLoader loader(kFixtures);
        // Many opens make it likely that some are still queued or running when the loader is
        // destroyed.
        for (int i = 0; i < 20; ++i) handle = loader.Open(kLevels, [&](const AssetBundleResult&) { called = true; });
        EXPECT_TRUE(handle.IsPending());
    }
    // The handle outlives its loader and still has to answer.
    EXPECT_FALSE(handle.IsPending());
    EXPECT_FALSE(called);
}

} // namespace
