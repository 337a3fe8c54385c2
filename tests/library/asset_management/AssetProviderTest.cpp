/*
 * Packs a few real files into a bundle and tests the asset providers against it: loading, failing,
 * fetching by name or position, and unloading. A provider opens its bundle on a worker thread and
 * settles its promise during engine frames, so the tests step frames until the promise is done.
 * Assets can be requested only after that. Log messages are part of the expected behaviour, which
 * is why tests clear the log before the step they check.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "bundle_packer/BundlePacker.h"
#include "library/asset_management/AbstractAssetOrderModel.h"
#include "library/asset_management/AbstractAssetProvider.h"
#include "library/asset_management/AbstractOrderedAssetProvider.h"
#include "library/asset_management/WeakReference.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleLoader.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/promise/Promises.h"

namespace {

namespace fs = std::filesystem;
using Platform::Promise;
using Platform::Promises;
using testing::ElementsAre;
using testing::HasSubstr;
using Vornkit::Assembly::AssetManagement::AbstractAssetOrderModel;
using Vornkit::Assembly::AssetManagement::AbstractAssetProvider;
using Vornkit::Assembly::AssetManagement::AbstractOrderedAssetProvider;
using Vornkit::Assembly::AssetManagement::WeakReference;

// The typed form of a level file. ReadFields ties JSON keys to members, so a file without them,
// such as order.json, cannot be read as a LevelData.
struct LevelData {
    std::string name;
    int steps = 0;
    void ReadFields(Platform::FieldReader& fields) { fields("name", name)("steps", steps); }
};

class LevelsProvider : public AbstractAssetProvider {
public:
    // Public and writable so that a test can point the provider at a broken bundle; it must be set
    // before Load.
    std::string bundlePath = "Bundles/levels.bundle";
    // Counts the unload hook, which should run for a real unload and not for an idle provider.
    int unloadedCalls = 0;

protected:
    std::string AssetBundlePath() const override { return bundlePath; }
    void OnUnloaded() override { ++unloadedCalls; }
};

// Lists the data assets that describe a level.
class LevelOrderModel : public AbstractAssetOrderModel {
public:
    // The name is ignored and the content decides: the level files carry "steps", while order.json
    // has only "names" and is left out.
    bool ShouldIncludeAsset(const std::string&, const nlohmann::json& asset) const override {
        return asset.contains("steps");
    }
};

class OrderedLevelsProvider : public AbstractOrderedAssetProvider {
public:
    // Can be changed before Load to name an order asset that the bundle lacks.
    std::string orderAsset = "order.json";

protected:
    std::string AssetBundlePath() const override { return "Bundles/levels.bundle"; }
    std::string OrderAssetName() const override { return orderAsset; }
    std::shared_ptr<AbstractAssetOrderModel> NewOrderModel() const override {
        return std::make_shared<LevelOrderModel>();
    }
};

// Puts a promise's state into one string, so a single comparison covers both the rejection and its
// reason. The error is read only after the rejection is confirmed.
template <typename T>
std::string Describe(const Promise<T>& promise) {
    if (promise.IsPending()) return "pending";
    if (promise.IsRejected()) return "rejected: " + Promises::ExceptionMessage(promise.Error());
    return "resolved";
}

// The value of an asset promise settled when returned; fails the test otherwise.
template <typename T>
std::shared_ptr<T> ValueOf(const Promise<std::shared_ptr<T>>& promise) {
    std::shared_ptr<T> value;
    EXPECT_TRUE(promise.IsResolved()) << Describe(promise);
    // `value` is a local captured by reference, so the promise must already be settled: the
    // callback then runs before this function returns.
    promise.Then([&value](const std::shared_ptr<T>& asset) { value = asset; });
    return value;
}

class AssetProviderTest : public TestSupport::EngineFixture {
protected:
    // Prepares the source files, packs them, and adds a broken bundle. The source folder has to be
    // complete before Pack runs, since the bundle is made from what is there at that moment.
    AssetProviderTest() : EngineFixture(DataFolder::Temporary) {
        const fs::path source = TempPath() / "levels";
        Write(source / "Level_01.json", R"({"name":"Level 1","steps":3})");
        Write(source / "Level_02.json", R"({"name":"Level 2","steps":4})");
        Write(source / "Level_10.json", R"({"name":"Level 10","steps":12})");
        Write(source / "notes.txt", "Plain text notes.\n");
        // The order 2, 1, 10 differs from the alphabetical one, so a provider that ignored this
        // asset would be noticed.
        Write(source / "order.json",
              R"({"names":[{"path":"Level_02.json"},{"path":"Level_01.json"},{"path":"Level_10.json"}]})");
        // The length is given because the data starts with a zero byte; without it the string
        // constructor would stop there and the file would be empty.
        Write(source / "Sub/icon.bin", std::string("\x00\x01\xff", 3));
        fs::create_directories(DataPath() / "Bundles");
        Tools::BundlePacker::Pack(source, DataPath() / "Bundles/levels.bundle");
        // This file exists but is no archive, which tests a different failure from a missing file.
        Write(DataPath() / "Bundles/garbage.bundle", "this is not a zip archive");
    }

    // Binary mode keeps newlines and raw bytes unchanged on every platform. The temporary stream
    // closes at the end of the statement, so the file is complete when the packer reads it.
    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Each call creates a new object, so one test can hold several independent providers. The
    // engine owns them.
    template <typename P>
    P& MakeProvider() {
        return CreateObject("Provider").AddComponent<P>();
    }

    // Frames with short real pauses until `promise` settles (the bundle opens on a worker thread).
    template <typename T>
    void StepUntilSettled(const Promise<T>& promise) {
        // The limit uses real time because the worker thread does not follow the simulated frame
        // time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (promise.IsPending() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT leaves only this helper, not the calling test, so callers still check the
        // promise's state themselves.
        ASSERT_FALSE(promise.IsPending()) << "the load never finished";
    }

    // Clears the log after loading, so that tests see only the messages of their own requests.
    template <typename P>
    P& LoadedProvider() {
        auto& provider = MakeProvider<P>();
        const auto loading = provider.Load();
        StepUntilSettled(loading);
        EXPECT_TRUE(loading.IsResolved()) << Describe(loading);
        ClearLog();
        return provider;
    }

    // Also 0 when the engine has no loader system at all, so it can be called at any time.
    std::size_t PendingOpens() {
        auto* loader = GetEngine().FindSystem<Platform::AssetBundleLoader>();
        return loader != nullptr ? loader->PendingCount() : 0;
    }
};

TEST_F(AssetProviderTest, ConcurrentLoadsShareOneLoadAndALaterLoadIsAlreadyResolved) {
    auto& provider = MakeProvider<LevelsProvider>();
    const auto first = provider.Load();
    const auto second = provider.Load();
    // Equality means the same shared promise, not the same outcome: `third` below is resolved like
    // `first` and still compares unequal.
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(PendingOpens(), 1u);

    StepUntilSettled(first);
    EXPECT_TRUE(first.IsResolved()) << Describe(first);
    EXPECT_TRUE(provider.IsLoaded());
    EXPECT_THAT(LogMessages(), ElementsAre("[LevelsProvider] Loaded AssetBundle levels"));

    const auto third = provider.Load();
    EXPECT_TRUE(third.IsResolved());
    EXPECT_FALSE(third == first);
    EXPECT_EQ(PendingOpens(), 0u);
    // The names come in byte order, where capitals precede small letters, so "Sub/icon.bin" stands
    // before "notes.txt".
    EXPECT_THAT(provider.GetAllAssetNames(), ElementsAre("Level_01.json", "Level_02.json", "Level_10.json",
                                                         "Sub/icon.bin", "notes.txt", "order.json"));
}

TEST_F(AssetProviderTest, AFailedLoadIsKeptAndReturnedAgainWithoutRetrying) {
    struct Case {
        std::string path;
        std::string cause;
    };
    // The three paths fail for different reasons: no file, a file that is not an archive, and a
    // path that climbs out of the data folder and is refused by its name.
    for (const Case& c :
         {Case{"Bundles/missing.bundle", "missing.bundle"}, Case{"Bundles/garbage.bundle", "garbage.bundle"},
          Case{"../levels/order.json", "Refused bundle name"}}) {
        auto& provider = MakeProvider<LevelsProvider>();
        provider.bundlePath = c.path;
        const auto failed = provider.Load();
        StepUntilSettled(failed);
        ASSERT_TRUE(failed.IsRejected()) << c.path;
        EXPECT_EQ(Promises::ExceptionMessage(failed.Error()), "AssetBundle " + c.path + " was not loaded");
        try {
            // The outer message is the same for each failure, so the real reason has to be dug out
            // of the nested exception. If nothing is nested, rethrow_if_nested returns and the
            // line after it fails the test.
            std::rethrow_exception(failed.Error());
        } catch (const std::runtime_error& failure) {
            try {
                std::rethrow_if_nested(failure);
                ADD_FAILURE() << "no cause for " << c.path;
            } catch (const std::exception& cause) {
                EXPECT_THAT(cause.what(), HasSubstr(c.cause));
            }
        }

        const auto again = provider.Load();
        // The same rejected promise comes back and no open is queued, so a caller cannot retry a
        // failed provider simply by calling Load again.
        EXPECT_TRUE(again == failed) << c.path;
        EXPECT_EQ(PendingOpens(), 0u);
        EXPECT_FALSE(provider.IsLoaded());
    }
    EXPECT_TRUE(LogMessages().empty());
}

TEST_F(AssetProviderTest, LoadsAssetsOfEachKindByNameAndLogsThem) {
    auto& provider = MakeProvider<LevelsProvider>();
    EXPECT_EQ(Describe(provider.LoadAsset<LevelData>("Level_01.json")), "rejected: Not loaded");
    EXPECT_EQ(Describe(provider.LoadAssetAtIndexLooped<LevelData>(0)), "rejected: Not loaded");
    const auto loading = provider.Load();
    // A load in progress does not queue asset requests: they are rejected just as if Load had
    // never been called.
    EXPECT_EQ(Describe(provider.LoadAsset<LevelData>("Level_01.json")), "rejected: Not loaded");
    StepUntilSettled(loading);
    ClearLog();

    const auto level = ValueOf(provider.LoadAsset<LevelData>("Level_02.json"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Level 2");
    EXPECT_EQ(level->steps, 4);
    EXPECT_EQ(*ValueOf(provider.LoadAsset<std::string>("notes.txt")), "Plain text notes.\n");
    EXPECT_EQ(*ValueOf(provider.LoadAsset<std::vector<std::byte>>("Sub/icon.bin")),
              (std::vector<std::byte>{std::byte{0}, std::byte{1}, std::byte{0xff}}));
    EXPECT_EQ((*ValueOf(provider.LoadAsset<nlohmann::json>("Level_10.json")))["steps"], 12);
    // The log uses the bare file name, so "Sub/icon.bin" appears as "icon".
    EXPECT_THAT(LogMessages(),
                ElementsAre("[LevelsProvider] Loaded asset Level_02", "[LevelsProvider] Loaded asset notes",
                            "[LevelsProvider] Loaded asset icon", "[LevelsProvider] Loaded asset Level_10"));
}

TEST_F(AssetProviderTest, AMissingAssetResolvesWithNothingAfterListingWhatThereIs) {
    auto& provider = LoadedProvider<LevelsProvider>();
    // The second name has a folder prefix that leads upwards; it is looked up among the bundle's
    // names like any other and not found.
    for (const std::string name : {"Level_99.json", "../levels/Level_01.json"}) {
        ClearLog();
        EXPECT_EQ(ValueOf(provider.LoadAsset<LevelData>(name)), nullptr);
        // Eight entries: one error, the six names in the bundle, and the closing "Loaded asset"
        // line, whose name is blank because nothing was found.
        ASSERT_EQ(LogEntries().size(), 8u) << name;
        EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
        EXPECT_EQ(LogEntries()[0].message, "Requested asset " + name + " not found.");
        EXPECT_EQ(LogEntries()[1].message, "Level_01.json");
        EXPECT_EQ(LogEntries()[6].message, "order.json");
        EXPECT_EQ(LogEntries()[7].message, "[LevelsProvider] Loaded asset ");
    }
}

// Unlike a missing asset, which resolves with null, unreadable content rejects. notes.txt is not
// JSON at all, and order.json is JSON without the level fields.
TEST_F(AssetProviderTest, ContentOfAnotherTypeRejectsNamingTheAsset) {
    auto& provider = LoadedProvider<LevelsProvider>();
    for (const std::string name : {"notes.txt", "order.json"}) {
        const auto wrong = provider.LoadAsset<LevelData>(name);
        ASSERT_TRUE(wrong.IsRejected()) << name;
        EXPECT_THAT(Promises::ExceptionMessage(wrong.Error()), HasSubstr(name));
    }
}

TEST_F(AssetProviderTest, PositionalLoadsLoopOrClampOverTheOrderModel) {
    auto& provider = LoadedProvider<OrderedLevelsProvider>();
    EXPECT_EQ(provider.Count(), 3);
    // An ordered provider lists the entries of its order model, three here, instead of the six
    // files in the bundle.
    EXPECT_THAT(provider.GetAllAssetNames(), ElementsAre("Level_02.json", "Level_01.json", "Level_10.json"));

    struct Case {
        int index;
        std::string looped;
        std::string clamped;
    };
    // Looping must wrap negatives too: -7 lands on 2, "Level 10", although -7 % 3 is -1 in C++.
    // Index 4 loops to 1, "Level 1", but clamps to 2, "Level 10"; negative indices clamp to 0,
    // "Level 2".
    for (const Case& c :
         {Case{0, "Level 2", "Level 2"}, Case{1, "Level 1", "Level 1"}, Case{4, "Level 1", "Level 10"},
          Case{5, "Level 10", "Level 10"}, Case{-1, "Level 10", "Level 2"}, Case{-7, "Level 10", "Level 2"}}) {
        EXPECT_EQ(ValueOf(provider.LoadAssetAtIndexLooped<LevelData>(c.index))->name, c.looped) << c.index;
        EXPECT_EQ(ValueOf(provider.LoadAssetAtIndexClamped<LevelData>(c.index))->name, c.clamped) << c.index;
    }
}

TEST_F(AssetProviderTest, TheOrderModelIsReadBeforeTheLoadResolvesUnlessOneWasSet) {
    auto& provider = MakeProvider<OrderedLevelsProvider>();
    const auto loading = provider.Load();
    StepUntilSettled(loading);
    // Both messages are present once the promise settles, so whoever waits for Load can use
    // positions straight away.
    EXPECT_THAT(LogMessages(), ElementsAre("[OrderedLevelsProvider] Loaded AssetBundle levels",
                                           "[OrderedLevelsProvider] Loaded asset order"));
    EXPECT_NE(dynamic_cast<LevelOrderModel*>(provider.OrderModel().get()), nullptr);

    auto& preset = MakeProvider<OrderedLevelsProvider>();
    auto model = std::make_shared<LevelOrderModel>();
    model->Names() = {WeakReference{"Level_10.json"}};
    // The model must be set before Load; a provider that already has one skips the order asset, as
    // the single log message below shows.
    preset.SetOrderModel(model);
    ClearLog();
    StepUntilSettled(preset.Load());
    EXPECT_THAT(LogMessages(), ElementsAre("[OrderedLevelsProvider] Loaded AssetBundle levels"));
    EXPECT_EQ(preset.OrderModel(), model);
    // With one entry, index 3 loops to 0.
    EXPECT_EQ(ValueOf(preset.LoadAssetAtIndexLooped<LevelData>(3))->name, "Level 10");
}

TEST_F(AssetProviderTest, WithoutItsOrderAssetTheProviderLoadsWithNoEntries) {
    auto& provider = MakeProvider<OrderedLevelsProvider>();
    provider.orderAsset = "missing_order.json";
    const auto loading = provider.Load();
    StepUntilSettled(loading);
    EXPECT_TRUE(loading.IsResolved());
    EXPECT_EQ(provider.Count(), 0);
    // Entry 0 is the message about the opened bundle, so the error comes second.
    EXPECT_EQ(LogEntries()[1].message, "Requested asset missing_order.json not found.");
    // The load itself succeeds without an order, but zero entries leave no position to clamp to,
    // so the request rejects instead of giving a null asset.
    const auto none = provider.LoadAssetAtIndexClamped<LevelData>(0);
    EXPECT_TRUE(none.IsRejected());
}

TEST_F(AssetProviderTest, UnloadKeepsWhatWasTakenAndALaterLoadOpensTheBundleAgain) {
    auto& idle = MakeProvider<LevelsProvider>();
    // Unloading a provider that was never loaded does nothing: no message and no hook.
    idle.Unload();
    EXPECT_TRUE(LogMessages().empty());
    EXPECT_EQ(idle.unloadedCalls, 0);

    auto& provider = LoadedProvider<LevelsProvider>();
    const auto notes = ValueOf(provider.LoadAsset<std::string>("notes.txt"));
    // The test keeps its own reference to the bundle, so it can verify that Unload closes it even
    // while someone else still holds it.
    const std::shared_ptr<Platform::AssetBundle> bundle = provider.Bundle();
    ClearLog();
    provider.Unload();
    EXPECT_THAT(LogMessages(), ElementsAre("[LevelsProvider] Unloaded AssetBundle levels"));
    EXPECT_EQ(provider.unloadedCalls, 1);
    EXPECT_FALSE(provider.IsLoaded());
    EXPECT_FALSE(bundle->IsLoaded());
    // An asset already handed out has its own shared ownership and outlives the bundle.
    EXPECT_EQ(*notes, "Plain text notes.\n");
    EXPECT_EQ(Describe(provider.LoadAsset<std::string>("notes.txt")), "rejected: Not loaded");

    const auto reload = provider.Load();
    // Pending again, so the earlier resolved promise is not reused after an unload.
    EXPECT_TRUE(reload.IsPending());
    StepUntilSettled(reload);
    EXPECT_TRUE(provider.IsLoaded());
}

TEST_F(AssetProviderTest, AProviderDestroyedWhileLoadingLeavesItsPromisePending) {
    auto& provider = MakeProvider<LevelsProvider>();
    const auto loading = provider.Load();
    // `provider` refers to a destroyed component from here on; only the promise may still be used.
    GetEngine().DestroyImmediate(provider.Owner());
    // At least 60 ms of real time lets the worker finish opening the bundle, so its late result
    // has a chance to arrive and must be dropped silently.
    for (int i = 0; i < 30; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(loading.IsPending());
    EXPECT_TRUE(LogMessages().empty());
}

TEST(WeakReferenceTest, ItsTextFormIsTheFileNameWithoutFolderOrExtension) {
    EXPECT_EQ(WeakReference{"Assets/Levels/Level_03.asset"}.ToString(), "Level_03");
    EXPECT_EQ(WeakReference{"order.json"}.ToString(), "order");
    EXPECT_EQ(WeakReference{""}.ToString(), "");
}

TEST_F(AssetProviderTest, AnOrderModelListsTheDataAssetsItAcceptsInBundleOrder) {
    const auto bundle = Platform::AssetBundle::Open(DataPath(), "Bundles/levels.bundle");
    LevelOrderModel model;
    // Works straight on an opened bundle, without a provider. The names follow the bundle's order
    // 1, 2, 10 and not that of order.json, which is itself left out for lack of "steps".
    model.ListAssetsOf(*bundle);
    EXPECT_THAT(model.Names(), ElementsAre(WeakReference{"Level_01.json"}, WeakReference{"Level_02.json"},
                                           WeakReference{"Level_10.json"}));
}

} // namespace
