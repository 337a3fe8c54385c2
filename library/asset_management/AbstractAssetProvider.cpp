/*
 * Takes one bundle through loading, reading and unloading. Load prepares a promise with its
 * follow-up steps and then has StartLoadTask ask the engine's loader for the file.
 * TakeOpenedBundle later stores the bundle and settles that promise, which leads on to OnLoaded
 * and to clearing the stored promises. Assets are then read straight from the open bundle until
 * Unload releases it, after which Load can start afresh.
 */
#include "library/asset_management/AbstractAssetProvider.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "library/debug/DebugTools.h"
#include "platform/assets/AssetBundleLoader.h"
#include "platform/assets/AssetBundleResult.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"

namespace Vornkit::Assembly::AssetManagement {

using Miscellaneous::Debug::DebugTools;

namespace {

// "AssetBundle <path> was not loaded", with the loader's reason nested inside.
std::exception_ptr BundleNotLoaded(const std::string& path, const std::exception_ptr& cause) {
    const std::runtime_error failure("AssetBundle " + path + " was not loaded");
    if (!cause) return std::make_exception_ptr(failure);
    try {
        // The cause has to be in flight when throw_with_nested runs, since it attaches the
        // exception being handled; the inner catch then picks up the combined one.
        std::rethrow_exception(cause);
    } catch (...) {
        try {
            std::throw_with_nested(failure);
        } catch (...) {
            return std::current_exception();
        }
    }
}

// An asset's text form in messages: its file name without folder and extension.
std::string AssetTextForm(const std::string& assetName) { return std::filesystem::path(assetName).stem().string(); }

// A step that finds its provider destroyed ends the chain with a clear failure.
std::runtime_error ProviderGone() {
    return std::runtime_error("The asset provider was destroyed while its bundle was loading");
}

} // namespace

void AbstractAssetProvider::ReadFields(Platform::FieldReader& fields) { fields("uri", uri_); }

Platform::Promise<void> AbstractAssetProvider::Load() {
    if (isLoaded_) return Platform::Promise<void>::Resolved();
    // A load in progress, or one that failed: every caller shares its promise.
    if (loadingFinishedPromise_) return *loadingFinishedPromise_;

    loadingPromise_.emplace();
    // Tests false once the provider is destroyed, so each step checks it before touching any
    // member.
    const Platform::Ref<AbstractAssetProvider> self(this);
    loadingFinishedPromise_ = loadingPromise_
                                  ->Then([self] {
                                      if (!self) return Platform::Promise<void>::Rejected(ProviderGone());
                                      return self->OnLoaded();
                                  })
                                  .Then([self] {
                                      if (!self) return;
                                      // A rejection skips this step, which is why a failed load's
                                      // promise stays stored for later callers. After a success
                                      // both are cleared, so a Load following Unload opens the
                                      // bundle again.
                                      self->loadingPromise_.reset();
                                      self->loadingFinishedPromise_.reset();
                                  });
    // Copied before the task starts, because the steps above clear the member and the caller still
    // needs the promise.
    const Platform::Promise<void> finished = *loadingFinishedPromise_;
    StartLoadTask();
    return finished;
}

void AbstractAssetProvider::StartLoadTask() {
    const Platform::Promise<void> loading = *loadingPromise_;
    try {
        std::string path = AssetBundlePath();
        // Tied to this component: once it is destroyed the open is dropped and never calls back.
        GetEngine().GetSystem<Platform::AssetBundleLoader>().Open(
            path, Platform::Ref<Platform::Object>(this),
            [this, loading, path](const Platform::AssetBundleResult& result) {
                TakeOpenedBundle(loading, path, result);
            });
    } catch (...) {
        // A throw from AssetBundlePath or from starting the open ends up here, so callers of Load
        // see it as a rejection like any other failed load.
        loading.Reject(std::current_exception());
    }
}

void AbstractAssetProvider::TakeOpenedBundle(const Platform::Promise<void>& loading, const std::string& path,
                                             const Platform::AssetBundleResult& result) {
    if (!result.Succeeded()) {
        loading.Reject(BundleNotLoaded(path, result.error));
        return;
    }
    assetBundle_ = result.bundle;
    // Set before the promise resolves: OnLoaded runs as a result of that, and asset reads there
    // would fail with "Not loaded" if the flag came later.
    isLoaded_ = true;
    DebugTools::Log(*this, "Loaded AssetBundle " + assetBundle_->Name());
    loading.Resolve();
}

Platform::Promise<void> AbstractAssetProvider::OnLoaded() { return Platform::Promise<void>::Resolved(); }

void AbstractAssetProvider::Unload() {
    if (!isLoaded_) return;
    // Logged first, while the bundle is still there to give its name.
    DebugTools::Log(*this, "Unloaded AssetBundle " + assetBundle_->Name());
    // Others may hold the pointer handed out by Bundle(), so the bundle is unloaded explicitly;
    // dropping this reference alone might not release it.
    assetBundle_->Unload();
    assetBundle_.reset();
    // Cleared before the hook, so OnUnloaded already sees an unloaded provider.
    isLoaded_ = false;
    OnUnloaded();
}

std::vector<std::string> AbstractAssetProvider::GetAllAssetNames() const {
    if (!isLoaded_) return {};
    return assetBundle_->AssetNames();
}

std::shared_ptr<void> AbstractAssetProvider::ReadLoggedAsset(const std::string& assetName, const AssetReader& read) {
    // LoadAssetWith catches this throw, and any from `read`, and turns it into a rejected promise.
    if (!isLoaded_) std::rethrow_exception(NotLoaded());
    std::shared_ptr<void> asset;
    if (assetBundle_->Contains(assetName)) {
        asset = read(*assetBundle_, assetName);
    } else {
        ReportMissingAsset(assetName);
    }
    // Also reached for a missing asset, with nothing after "Loaded asset ". If `read` throws, no
    // such line is written.
    DebugTools::Log(*this, "Loaded asset " + (asset ? AssetTextForm(assetName) : std::string()));
    return asset;
}

void AbstractAssetProvider::ReportMissingAsset(const std::string& assetName) const {
    Platform::Log& log = Platform::Log::Current();
    log.Error("Requested asset " + assetName + " not found.");
    // The call is virtual, so a provider with its own order logs the names in its order model, not
    // the bundle's full list.
    for (const std::string& name : GetAllAssetNames()) log.Info(name);
}

void AbstractAssetProvider::ReadRecord(const Platform::AssetBundle& bundle, const std::string& name,
                                       const std::function<void(Platform::FieldReader&)>& readFields) {
    const nlohmann::json json = bundle.LoadJson(name);
    Platform::FieldReader fields(json, bundle.Path() + ":" + name, "$", nullptr);
    readFields(fields);
    // Must follow readFields, which is what marks fields as read.
    fields.RejectUnread();
}

std::exception_ptr AbstractAssetProvider::NotLoaded() {
    return std::make_exception_ptr(std::runtime_error("Not loaded"));
}

} // namespace Vornkit::Assembly::AssetManagement
