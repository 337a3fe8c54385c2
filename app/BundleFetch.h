#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/assets/AssetBundleRequestHandle.h"
#include "platform/net/WebRequestHandle.h"

namespace Platform {
class Engine;
struct AssetBundleResult;
struct WebResponse;
} // namespace Platform

namespace Tossmark::App {

// A bundle the build did not ship, fetched by testers over HTTP: the game's web client downloads
// it (with its timeouts and size cap), it is written to the data folder as
// Bundles/<name>.bundle and opened there by the engine's bundle loader, as a shipped one would be.
// Failures (the fetch's, the bundle's) are logged as errors and kept in the status.
class BundleFetch {
public:
    struct Status {
        // "fetching", "opening", "loaded" or "failed".
        std::string state;
        std::string url;
        std::string name;
        std::vector<std::string> assets;
        // The text of each asset, for assets of at most a kilobyte (others: empty).
        std::vector<std::string> texts;
        std::string error;
    };

    explicit BundleFetch(Platform::Engine& engine);
    ~BundleFetch();
    BundleFetch(const BundleFetch&) = delete;
    BundleFetch& operator=(const BundleFetch&) = delete;

    // Starts fetching `url`, dropping a fetch still running. The bundle's name is the URL's last
    // path element without ".bundle"; a name a bundle path refuses fails at once (status "failed").
    // `maxBodyBytes` 0 keeps the web client's default cap.
    void Start(const std::string& url, std::size_t maxBodyBytes);

    // The latest fetch; state empty before the first.
    const Status& Current() const { return status_; }

private:
    void Fail(const std::string& error);
    void Fetched(const Platform::WebResponse& response);
    void Opened(const Platform::AssetBundleResult& result);

    Platform::Engine& engine_;
    Status status_;
    // Cancelled when dropped or destroyed: then no callback runs.
    Platform::WebRequestHandle request_;
    Platform::AssetBundleRequestHandle open_;
};

} // namespace Tossmark::App
