#include "BrowserGame.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <exception>

#include "PageQuery.h"
#include "RunSeed.h"
#include "platform/audio/Audio.h"
#include "platform/backends/web/WebAudioBackend.h"
#include "platform/backends/web/WebDebugPanel.h"
#include "platform/backends/web/WebHapticsBackend.h"
#include "platform/backends/web/WebPageLifecycle.h"
#include "platform/backends/web/WebTouchSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/storage/KeyValueStore.h"

namespace Tossmark::App {
namespace {

// The player's data folder inside the page's file system (backed by IndexedDB).
constexpr const char* kUserDataFolder = "/userdata";
// A frame after a long gap (the tab was in the background, a debugger stopped it) is stepped as
// this long: the game catches up in one step instead of simulating the gap.
constexpr double kLongestFrameSeconds = 0.25;
// Changes are written to the store file (and so to IndexedDB) at most this often.
constexpr double kFlushIntervalMs = 1000.0;

void ShowOnPage(const std::string& message, bool fatal) {
    EM_ASM(
        {
            if (typeof Module.tossmarkNotice == "function") Module.tossmarkNotice(UTF8ToString($0), $1 != 0);
        },
        message.c_str(), fatal ? 1 : 0);
}

// The whole of `text` as a number; false for anything else.
template <typename Number>
bool ParseWhole(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

BrowserGame::BrowserGame(const AppOptions& options, std::FILE* out) : options_(options), out_(out) {
    if (options_.dataDir.empty()) options_.dataDir = kUserDataFolder;
}

BrowserGame::~BrowserGame() {
    emscripten_cancel_main_loop();
    if (game_) game_->Quit();
    if (touches_ != nullptr) touches_->SetFilter(nullptr);
    bundleFetch_.reset();
    panel_.reset();
    lifecycle_.reset();
    printer_.reset();
    game_.reset();
}

void BrowserGame::Start() {
    try {
        canvas_.Open();
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    folder_ = std::make_unique<Platform::WebStoreFolder>(options_.dataDir,
                                                         [this](const std::string& message) { Report(message); });
    folder_->Load([this] { OpenGame(); });
}

void BrowserGame::OpenGame() {
    try {
        const RunSeed seed = RunSeed::Choose(options_);
        if (seed.drawn) std::fprintf(stderr, "tossmark: %s\n", seed.Note().c_str());
        GameSession::Options session = GameSession::Options::From(options_, seed.value);
        session.screen = canvas_.DrawableSize();
        session.window = &canvas_;
        session.installTouchSource = [this](Platform::InputSystem& input) {
            touches_ = &input.UseSource<Platform::WebTouchSource>(canvas_);
        };
        game_ = std::make_unique<GameSession>(session);
        Platform::Engine& engine = game_->GetEngine();
        Platform::Haptics::Of(engine).UseBackend<Platform::WebHapticsBackend>(engine.GetLog());
        Platform::Audio::Of(engine).UseBackend<Platform::WebAudioBackend>(engine.GetLog());
        lifecycle_ = std::make_unique<Platform::WebPageLifecycle>(engine, *folder_);
        printer_ = std::make_unique<ResultPrinter>(game_->Results(), out_, options_.levels);
        panel_ = std::make_unique<Platform::WebDebugPanel>(engine, canvas_);
        if (touches_ != nullptr) touches_->SetFilter(panel_.get());
        bundleFetch_ = std::make_unique<BundleFetch>(engine);
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    lastFrameMs_ = emscripten_get_now();
    emscripten_set_main_loop_arg([](void* self) { static_cast<BrowserGame*>(self)->Tick(); }, this, 0, 0);
}

void BrowserGame::Tick() {
    if (failed_) return;
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - lastFrameMs_) / 1000.0, 0.0, kLongestFrameSeconds);
    lastFrameMs_ = now;
    try {
        canvas_.FollowLayout();
        game_->Frame(static_cast<float>(dt));
        panel_->Draw();
        printer_->PrintNew();
        FlushChangedStore(now);
        folder_->WriteThroughIfChanged();
        CountFrame(now);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void BrowserGame::CountFrame(double startedMs) {
    const double doneMs = emscripten_get_now();
    if (timing_.frames == 0) timing_.firstFrameDoneMs = doneMs;
    timing_.frameMsTotal += doneMs - startedMs;
    ++timing_.frames;
}

void BrowserGame::FlushChangedStore(double nowMs) {
    // A page can be ended without a word (a phone reclaiming the tab): what changed is kept within
    // a second of the change, not only when the page is hidden. A failed write is reported by the
    // store itself, once, and its changes wait for the next try.
    Platform::KeyValueStore& store = Platform::KeyValueStore::Of(game_->GetEngine());
    if (!store.HasPendingChanges() || nowMs - lastFlushMs_ < kFlushIntervalMs) return;
    lastFlushMs_ = nowMs;
    store.Flush();
}

void BrowserGame::Report(const std::string& message) {
    std::fprintf(stderr, "tossmark: %s\n", message.c_str());
    if (game_) game_->GetEngine().GetLog().Error(message);
    ShowOnPage(message, false);
}

void BrowserGame::Fail(const std::string& message) {
    failed_ = true;
    emscripten_cancel_main_loop();
    std::fprintf(stderr, "tossmark: %s\n", message.c_str());
    ShowOnPage(message, true);
}

std::string BrowserGame::Query() {
    // Nothing to describe until the game opened whole (a failed opening leaves parts of it).
    if (!game_ || !panel_ || !bundleFetch_) return "{}";
    return PageQuery::Describe(game_->GetEngine(), *folder_, *panel_, bundleFetch_->Current(), timing_);
}

bool BrowserGame::Command(const std::string& command) {
    if (!game_) return false;
    Platform::Engine& engine = game_->GetEngine();
    if (command.rfind("debug ", 0) == 0) {
        Platform::DebugOptionsRegistry::Of(engine).Run(command.substr(6));
        return true;
    }
    if (command.rfind("debug-set ", 0) == 0) return SetDebugOption(command.substr(10));
    if (command.rfind("store-set ", 0) == 0) {
        const std::string rest = command.substr(10);
        const std::size_t space = rest.find(' ');
        if (space == std::string::npos) return false;
        Platform::KeyValueStore::Of(engine).SetString(rest.substr(0, space), rest.substr(space + 1));
        return true;
    }
    if (command.rfind("bundle-fetch ", 0) == 0) return FetchBundle(command.substr(13));
    return false;
}

bool BrowserGame::SetDebugOption(const std::string& nameAndValue) {
    const std::size_t space = nameAndValue.find(' ');
    int value = 0;
    if (space == std::string::npos || !ParseWhole(nameAndValue.substr(space + 1), value)) return false;
    try {
        Platform::DebugOptionsRegistry::Of(game_->GetEngine()).SetInteger(nameAndValue.substr(0, space), value);
    } catch (const std::exception&) {
        return false; // no such option, or not a number one
    }
    return true;
}

bool BrowserGame::FetchBundle(const std::string& arguments) {
    const std::size_t space = arguments.find(' ');
    const std::string url = arguments.substr(0, space);
    std::size_t cap = 0;
    if (space != std::string::npos && !ParseWhole(arguments.substr(space + 1), cap)) return false;
    if (url.empty() || !bundleFetch_) return false;
    bundleFetch_->Start(url, cap);
    return true;
}

} // namespace Tossmark::App
