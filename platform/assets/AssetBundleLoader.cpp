/*
 * Opens bundles on one worker thread and reports back on the main thread. Each request is split in
 * two under a shared id: a Job with the path goes to the worker, while the callback and owner stay
 * in pending_, which only the main thread touches. The worker puts results in done_, and Poll
 * matches them to their pending entries by id. The mutex guards jobs_, done_ and stopping_.
 */
#include "platform/assets/AssetBundleLoader.h"

#include <algorithm>
#include <exception>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/detail/BundleOpenState.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThreads.h"

namespace Platform {

std::string AssetBundleResult::ErrorMessage() const {
    if (!error) return "";
    try {
        // Rethrowing is the standard way to get at the exception inside an exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown failure";
    }
}

// hasOwner tells a request made without an owner from one whose owner is gone; the Ref is null in
// both cases.
bool AssetBundleLoader::Pending::Abandoned() const { return state->cancelled || (hasOwner && !owner); }

AssetBundleLoader::AssetBundleLoader(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

AssetBundleLoader::~AssetBundleLoader() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. The lock must be released before the join, as the worker
        // takes it again after an open.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string AssetBundleLoader::BundlePath(std::string_view name) { return "Bundles/" + std::string(name) + ".bundle"; }

AssetBundleRequestHandle AssetBundleLoader::Open(std::string bundlePath, AssetBundleCallback callback) {
    Pending pending;
    pending.callback = std::move(callback);
    return Enqueue(std::move(bundlePath), std::move(pending));
}

AssetBundleRequestHandle AssetBundleLoader::Open(std::string bundlePath, Ref<Object> owner,
                                                 AssetBundleCallback callback) {
    Pending pending;
    pending.callback = std::move(callback);
    pending.hasOwner = true;
    pending.owner = owner;
    return Enqueue(std::move(bundlePath), std::move(pending));
}

AssetBundleRequestHandle AssetBundleLoader::Enqueue(std::string bundlePath, Pending pending) {
    pending.id = nextId_++;
    pending.state = std::make_shared<detail::BundleOpenState>();
    AssetBundleRequestHandle handle(pending.state);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{pending.id, std::move(bundlePath)});
        // The thread starts with the first request, so a loader that is never used has none.
        if (kHasWorkerThreads && !worker_.joinable()) worker_ = std::thread([this] { WorkLoop(); });
    }
    wake_.notify_one();
    ++inFlight_;
    pending_.push_back(std::move(pending));
    return handle;
}

void AssetBundleLoader::WorkLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over jobs still in the queue.
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The open runs unlocked, so Enqueue and Poll do not wait for the disk.
        lock.unlock();
        AssetBundleResult result = OpenBundle(job);
        lock.lock();
        done_.emplace_back(job.id, std::move(result));
    }
}

AssetBundleResult AssetBundleLoader::OpenBundle(const Job& job) const {
    AssetBundleResult result;
    result.path = job.path;
    try {
        result.bundle = AssetBundle::Open(dataFolder_, job.path);
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

void AssetBundleLoader::OpenQueuedHere() {
    // Without worker threads the bundles open on the main thread, in the poll after the request.
    std::lock_guard lock(mutex_);
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        done_.emplace_back(job.id, OpenBundle(job));
    }
}

void AssetBundleLoader::Poll() {
    // A callback may call Poll again; the flag stops that from swapping dispatching_ while the
    // loop below walks it.
    if (polling_ || inFlight_ == 0) return;
    polling_ = true;
    if constexpr (!kHasWorkerThreads) OpenQueuedHere();
    {
        std::lock_guard lock(mutex_);
        // Swapping with the emptied list keeps the lock short, and callbacks then run without it,
        // so they can call Open.
        dispatching_.swap(done_);
    }
    inFlight_ -= dispatching_.size();
    for (auto& [id, result] : dispatching_) {
        const auto it =
            std::find_if(pending_.begin(), pending_.end(), [id = id](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) continue; // dropped: the bundle closes again here
        // Taken out before the callback runs, because an Open inside it appends to pending_ and
        // may invalidate the iterator.
        Pending pending = std::move(*it);
        pending_.erase(it);
        if (pending.Abandoned() || !pending.callback) continue;
        try {
            pending.callback(result);
        } catch (const std::exception& error) {
            Log::Current().Error("AssetBundleLoader: the callback of bundle " + result.path +
                                 " threw: " + error.what());
        }
    }
    dispatching_.clear();
    // Drops abandoned requests whose opens are still under way; their results later find no entry,
    // but still count in inFlight_ until taken.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.Abandoned(); }),
                   pending_.end());
    polling_ = false;
}

} // namespace Platform
