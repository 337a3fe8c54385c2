#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "library/extensions/Collections.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Component.h"
#include "platform/core/ReadableRecord.h"
#include "platform/promise/Promise.h"

namespace Platform {
struct AssetBundleResult;
}

namespace Vornkit::Assembly::AssetManagement {

// What LoadAsset can read: raw bytes, text and JSON as the bundle stores them, and data assets:
// default-made records that read their fields from a JSON asset (see Platform::FieldReader).
template <typename T>
concept BundleAsset = std::same_as<T, std::vector<std::byte>> || std::same_as<T, std::string> ||
    std::same_as<T, nlohmann::json> ||(Platform::ReadableRecord<T>&& std::default_initializable<T>);

// Owns one asset bundle of the application's data folder: loads it once on request, hands out
// single assets by name or position as promises, and unloads it again. Subclasses name the bundle
// (AssetBundlePath) and may do more once it is loaded (OnLoaded) or unloaded (OnUnloaded).
//
// Loading:
//   - concurrent Load calls share one load: while it runs, every caller gets the same promise;
//     once the bundle is loaded Load returns an already resolved promise;
//   - the bundle is opened off the main thread (Platform::AssetBundleLoader, added to the engine
//     on first use) and the result taken in during a later frame;
//   - a failed load is kept: that rejected promise is what every later Load returns (nothing is
//     retried until the provider is made afresh);
//   - if the provider is destroyed while its bundle opens, the promise stays pending.
// Assets are read from the open bundle at once, so their promises are settled when returned.
//
// Log lines: "[<Class>] Loaded AssetBundle <bundle>", "[<Class>] Unloaded AssetBundle <bundle>",
// "[<Class>] Loaded asset <asset>" (bundle and asset by file name without folder and extension).
// Data field: "uri", kept for the subclass; the provider neither reads nor writes it.
class AbstractAssetProvider : public Platform::Component {
public:
    template <typename T>
    using AssetPromise = Platform::Promise<std::shared_ptr<T>>;

    // Makes sure the bundle is loaded (see the class comment for sharing and failures). A failed
    // load rejects with "AssetBundle <path> was not loaded", the cause nested inside.
    Platform::Promise<void> Load();
    // Releases the bundle; assets already taken from it stay alive. Does nothing when not loaded.
    void Unload();

    // The asset called `assetName`, as a T. Rejects at once with "Not loaded" before the bundle is
    // loaded. A name the bundle lacks resolves with null after logging the error "Requested asset
    // <name> not found." and every available name; content that is not a T (not JSON, fields of
    // another record) rejects with the reading error, which names the bundle and the asset.
    template <BundleAsset T>
    AssetPromise<T> LoadAsset(const std::string& assetName) {
        return LoadAssetWith<T>(assetName, [](const Platform::AssetBundle& bundle, const std::string& name) {
            return ReadAsset<T>(bundle, name);
        });
    }

    // The asset at `index` of GetAllAssetNames(), looped: past the end wraps modulo the count, any
    // negative index is the last name. Rejects with "Not loaded" before the bundle is loaded, and
    // with std::out_of_range when there are no names.
    template <BundleAsset T>
    AssetPromise<T> LoadAssetAtIndexLooped(int index) {
        return LoadAssetAtIndex<T>(index, [](std::vector<std::string>& names, int at) -> const std::string& {
            return Miscellaneous::ExtensionMethods::Collections::GetLooped(names, at);
        });
    }
    // As above, clamped: a negative index is the first name, one past the end the last.
    template <BundleAsset T>
    AssetPromise<T> LoadAssetAtIndexClamped(int index) {
        return LoadAssetAtIndex<T>(index, [](std::vector<std::string>& names, int at) -> const std::string& {
            return Miscellaneous::ExtensionMethods::Collections::GetClamped(names, at);
        });
    }

    // The bundle's asset names in the bundle's order; empty when no bundle is loaded.
    virtual std::vector<std::string> GetAllAssetNames() const;

    bool IsLoaded() const { return isLoaded_; }
    // The loaded bundle, or null.
    const std::shared_ptr<Platform::AssetBundle>& Bundle() const { return assetBundle_; }
    const std::string& Uri() const { return uri_; }
    void SetUri(std::string uri) { uri_ = std::move(uri); }

    void ReadFields(Platform::FieldReader& fields);

protected:
    // The bundle's file path relative to the application's data folder ("Bundles/levels.bundle").
    virtual std::string AssetBundlePath() const = 0;
    // Runs once the bundle is loaded, before Load's promise resolves; that promise waits for the
    // one returned. The base returns a resolved promise.
    virtual Platform::Promise<void> OnLoaded();
    // Runs after the bundle was unloaded. The base does nothing.
    virtual void OnUnloaded() {}

    using AssetReader = std::function<std::shared_ptr<void>(const Platform::AssetBundle&, const std::string&)>;

    // LoadAsset with the reading done by `read(bundle, name)`, which returns a std::shared_ptr<T>
    // (for assets whose type only a subclass knows).
    template <typename T, typename Read>
    AssetPromise<T> LoadAssetWith(const std::string& assetName, Read read) {
        try {
            std::shared_ptr<void> asset =
                ReadLoggedAsset(assetName, [&read](const Platform::AssetBundle& bundle, const std::string& name) {
                    return std::static_pointer_cast<void>(read(bundle, name));
                });
            return AssetPromise<T>::Resolved(std::static_pointer_cast<T>(std::move(asset)));
        } catch (...) {
            return AssetPromise<T>::Rejected(std::current_exception());
        }
    }

    // Reads the JSON asset `name` through `readFields` strictly: a field nobody reads is an error
    // (a DataFileError naming the bundle and the asset).
    static void ReadRecord(const Platform::AssetBundle& bundle, const std::string& name,
                           const std::function<void(Platform::FieldReader&)>& readFields);

private:
    template <typename T>
    static std::shared_ptr<T> ReadAsset(const Platform::AssetBundle& bundle, const std::string& name) {
        if constexpr (std::same_as<T, std::vector<std::byte>> || std::same_as<T, std::string> ||
                      std::same_as<T, nlohmann::json>) {
            return std::make_shared<T>(bundle.Load<T>(name));
        } else {
            auto record = std::make_shared<T>();
            ReadRecord(bundle, name, [&record](Platform::FieldReader& fields) { record->ReadFields(fields); });
            return record;
        }
    }

    template <typename T, typename Pick>
    AssetPromise<T> LoadAssetAtIndex(int index, Pick pick) {
        if (!isLoaded_) return AssetPromise<T>::Rejected(NotLoaded());
        std::vector<std::string> names = GetAllAssetNames();
        try {
            return LoadAsset<T>(pick(names, index));
        } catch (...) {
            return AssetPromise<T>::Rejected(std::current_exception());
        }
    }

    // The asset read by `read` (null when the bundle lacks it), logged as LoadAsset describes.
    // Throws "Not loaded" before the bundle is loaded, and what `read` throws.
    std::shared_ptr<void> ReadLoggedAsset(const std::string& assetName, const AssetReader& read);
    void StartLoadTask();
    void TakeOpenedBundle(const Platform::Promise<void>& loading, const std::string& path,
                          const Platform::AssetBundleResult& result);
    void ReportMissingAsset(const std::string& assetName) const;
    static std::exception_ptr NotLoaded();

    std::shared_ptr<Platform::AssetBundle> assetBundle_;
    std::string uri_;
    bool isLoaded_ = false;
    std::optional<Platform::Promise<void>> loadingPromise_;
    std::optional<Platform::Promise<void>> loadingFinishedPromise_;
};

} // namespace Vornkit::Assembly::AssetManagement
