/*
 * Downloads a bundle, writes it to the data folder and opens it from there, one step starting the
 * next through callbacks. Start begins the request, Fetched saves the body and asks the loader to
 * open it, and Opened records the assets. All of them share one status, which moves from
 * "fetching" to "opening" to "loaded", or to "failed" from any step before that.
 */
#include "BundleFetch.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleLoader.h"
#include "platform/assets/AssetBundleResult.h"
#include "platform/assets/AssetName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"

namespace Tossmark::App {
namespace {

constexpr const char* kBundleExtension = ".bundle";
constexpr std::size_t kLargestShownText = 1024;

// "http://host/a/levels.bundle?x=1" -> "levels"
std::string BundleNameOf(const std::string& url) {
    // The query and fragment go first, because a slash inside them would otherwise be taken for
    // the last one of the path.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string extension = kBundleExtension;
    // The strict comparison leaves a bare ".bundle" as it is, so stripping never produces an empty
    // name. A URL ending in a slash still gives one, which Start refuses.
    if (name.size() > extension.size() && name.ends_with(extension)) name.resize(name.size() - extension.size());
    return name;
}

} // namespace

BundleFetch::BundleFetch(Platform::Engine& engine) : engine_(engine) {}

BundleFetch::~BundleFetch() {
    // Both callbacks capture `this`, so neither may run once the object is gone.
    request_.Cancel();
    open_.Cancel();
}

void BundleFetch::Start(const std::string& url, std::size_t maxBodyBytes) {
    // The earlier fetch may be in either stage, so both handles are cancelled before the status is
    // replaced; a late callback would write its result into the new fetch's status.
    request_.Cancel();
    open_.Cancel();
    status_ = Status{"fetching", url, BundleNameOf(url), {}, {}, {}};
    try {
        // The name is the URL's last path element, so nothing of the URL reaches another folder.
        if (status_.name.empty()) throw std::runtime_error("no bundle name in " + url);
        Platform::CheckAssetName(Platform::AssetBundleLoader::BundlePath(status_.name), "bundle");
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    Platform::WebRequest request;
    request.url = url;
    // Zero leaves the request's own default cap untouched.
    if (maxBodyBytes > 0) request.maxBodyBytes = maxBodyBytes;
    request_ = engine_.GetSystem<Platform::WebClient>().Get(
        std::move(request), [this](const Platform::WebResponse& response) { Fetched(response); });
}

void BundleFetch::Fetched(const Platform::WebResponse& response) {
    if (!response.Succeeded()) return Fail(response.error);
    Platform::AssetBundleLoader& loader = engine_.GetSystem<Platform::AssetBundleLoader>();
    const std::string bundlePath = Platform::AssetBundleLoader::BundlePath(status_.name);
    const std::filesystem::path file = loader.DataFolder() / bundlePath;
    // A folder that cannot be made is not reported here: the file then fails to open and the check
    // after the close catches it.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
    // Closing flushes the buffered bytes, so the check must come after it to notice a write that
    // fails only then, as on a full disk.
    out.close();
    if (!out) return Fail("cannot write the fetched bundle to " + file.string());
    status_.state = "opening";
    open_ = loader.Open(bundlePath, [this](const Platform::AssetBundleResult& result) { Opened(result); });
}

void BundleFetch::Opened(const Platform::AssetBundleResult& result) {
    if (!result.Succeeded()) return Fail(result.ErrorMessage());
    status_.state = "loaded";
    status_.assets = result.bundle->AssetNames();
    for (const std::string& asset : status_.assets) {
        std::string text = result.bundle->LoadText(asset);
        // An empty string stands in for a long text, so that texts[i] keeps belonging to
        // assets[i]: 1024 bytes are kept, 1025 are not.
        status_.texts.push_back(text.size() <= kLargestShownText ? std::move(text) : std::string());
    }
    engine_.GetLog().Info("Fetched bundle " + status_.name + " from " + status_.url + ": " +
                          std::to_string(status_.assets.size()) + " assets");
}

void BundleFetch::Fail(const std::string& error) {
    status_.state = "failed";
    status_.error = error;
    engine_.GetLog().Error("Fetching the bundle " + status_.url + " failed: " + error);
}

} // namespace Tossmark::App
