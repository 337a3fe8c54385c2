#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "BundleFetch.h"
#include "GameSession.h"
#include "PageQuery.h"
#include "ResultPrinter.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebStoreFolder.h"

namespace Platform {
class WebDebugPanel;
class WebPageLifecycle;
class WebTouchSource;
} // namespace Platform

namespace Tossmark::App {

// A game session in the page: made once the store folder is loaded, then stepped on every
// animation frame. A failure the game cannot recover from (a bad data file, no WebGL 2) stops the
// frames and shows its message on the page; it is written to stderr (the console) too.
class BrowserGame {
public:
    BrowserGame(const AppOptions& options, std::FILE* out);
    ~BrowserGame();
    BrowserGame(const BrowserGame&) = delete;
    BrowserGame& operator=(const BrowserGame&) = delete;

    // Opens the canvas and loads the player's data; the game starts when that is done.
    void Start();

    // One animation frame.
    void Tick();

    // The page's view of the game for tests, as JSON (see PageQuery.h); "{}" before it opened.
    std::string Query();
    // A tester's command from the page: "debug <option>" runs a debug option's action,
    // "debug-set <option> <integer>" sets a debug option's number, "store-set <key> <text>" stores a
    // text, "bundle-fetch <url> [<byte cap>]" fetches a bundle and opens it (see BundleFetch); false
    // for an unknown or malformed command.
    bool Command(const std::string& command);

private:
    void OpenGame();
    void Fail(const std::string& message);
    void Report(const std::string& message);
    bool SetDebugOption(const std::string& nameAndValue);
    void FlushChangedStore(double nowMs);
    void CountFrame(double startedMs);
    bool FetchBundle(const std::string& arguments);

    AppOptions options_;
    std::FILE* out_;
    Platform::WebCanvas canvas_;
    std::unique_ptr<Platform::WebStoreFolder> folder_;
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<ResultPrinter> printer_;
    std::unique_ptr<Platform::WebPageLifecycle> lifecycle_;
    std::unique_ptr<Platform::WebDebugPanel> panel_;
    std::unique_ptr<BundleFetch> bundleFetch_;
    Platform::WebTouchSource* touches_ = nullptr;
    double lastFrameMs_ = 0.0;
    PageQuery::FrameTiming timing_;
    bool failed_ = false;
    double lastFlushMs_ = 0.0;
};

} // namespace Tossmark::App
