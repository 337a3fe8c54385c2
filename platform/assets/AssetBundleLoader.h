#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/assets/AssetBundleRequestHandle.h"
#include "platform/assets/AssetBundleResult.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

using AssetBundleCallback = std::function<void(const AssetBundleResult&)>;

// Opens asset bundles from the application's read-only data folder without stalling frames.
// Every engine has one over its data folder (PlatformSystems makes it):
// engine.GetSystem<AssetBundleLoader>().
//
// Layout: bundles are zip archives made by tossmark-pack-bundle, kept as
// <data folder>/Bundles/<name>.bundle (BundlePath(name) gives that relative path). Any path
// relative to the data folder is accepted if its name passes CheckAssetName and it stays inside
// the folder.
//
// How it runs: opens (checking the path, mounting the archive, listing its entries) happen in
// order on one worker thread of the loader's own; finished opens are handed back at the start of
// each frame (the input phase), where the callbacks run, on the main thread.
class AssetBundleLoader final : public EngineSystem {
public:
    explicit AssetBundleLoader(std::filesystem::path dataFolder);
    // Waits for the open in progress, then drops every pending open without calling back.
    ~AssetBundleLoader() override;
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // "Bundles/<name>.bundle"
    static std::string BundlePath(std::string_view name);

    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // Starts opening `bundlePath` (relative to the data folder). The callback runs once, on the
    // main thread during a later frame, with the bundle or the failure (a refused name or a
    // missing or damaged file fails the same way, never at this call) — unless cancelled first.
    AssetBundleRequestHandle Open(std::string bundlePath, AssetBundleCallback callback);
    // As above, cancelled once `owner` is destroyed (at once when it is already gone).
    AssetBundleRequestHandle Open(std::string bundlePath, Ref<Object> owner, AssetBundleCallback callback);

    // Opens started and not yet called back or dropped.
    std::size_t PendingCount() const { return pending_.size(); }

    // Runs the callbacks of finished opens. The engine calls it once a frame.
    void Poll();
    void OnInputPhase() override { Poll(); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::string path;
    };
    struct Pending {
        std::uint64_t id = 0;
        AssetBundleCallback callback;
        bool hasOwner = false;
        Ref<Object> owner;
        std::shared_ptr<detail::BundleOpenState> state;
        bool Abandoned() const;
    };

    AssetBundleRequestHandle Enqueue(std::string bundlePath, Pending pending);
    void WorkLoop();
    AssetBundleResult OpenBundle(const Job& job) const;
    void OpenQueuedHere();

    const std::filesystem::path dataFolder_;
    std::vector<Pending> pending_;
    std::uint64_t nextId_ = 1;
    // Opens handed to the worker whose results Poll has not taken yet (dropped ones included).
    std::size_t inFlight_ = 0;
    bool polling_ = false;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::pair<std::uint64_t, AssetBundleResult>> done_;
    std::vector<std::pair<std::uint64_t, AssetBundleResult>> dispatching_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Platform
