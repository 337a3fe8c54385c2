#include "BrowserRun.h"

#include <emscripten/emscripten.h>

#include <string>

#include "BrowserGame.h"

namespace {

// The page's one game. It lives as long as the page: nothing ends a page's run but the page.
Tossmark::App::BrowserGame* pageGame = nullptr;

} // namespace

// The page's hooks for tests and tools: the game's state as JSON, and testers' commands.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tossmark_query() {
    static std::string answer;
    answer = pageGame == nullptr ? "{}" : pageGame->Query();
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int tossmark_command(const char* command) {
    try {
        return pageGame != nullptr && pageGame->Command(command) ? 1 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tossmark: command '%s' failed: %s\n", command, error.what());
        return 0;
    }
}

namespace Tossmark::App {

int RunInBrowser(const AppOptions& options, std::FILE* out) {
    pageGame = new BrowserGame(options, out);
    pageGame->Start();
    return 0;
}

} // namespace Tossmark::App
