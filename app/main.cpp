/*
 * Turns the command line into one run and its outcome into an exit code: 2 when the options do not
 * parse, 1 when a run throws, otherwise what the run returns. Help and version are answered before
 * any run starts.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "BalanceRun.h"
#include "HeadlessRun.h"
#ifdef __EMSCRIPTEN__
#include "BrowserRun.h"
#else
#include "EditorRun.h"
#include "WindowRun.h"
#endif
#include "platform/core/Application.h"

int main(int argc, char** argv) {
    using Tossmark::App::AppOptions;
    AppOptions options;
    try {
        options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tossmark: %s\n%s", e.what(), AppOptions::Usage());
        return 2;
    }
    if (options.showHelp) {
        // Help that was asked for goes to stdout with code 0; after a parse error the same text
        // goes to stderr.
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The web build carries the game's data in its WebAssembly file, under /data.
    if (options.gameDataDir.empty()) options.gameDataDir = "/data";
#endif
    if (options.showVersion) {
        std::printf("tossmark %s\n", Platform::Application::Version());
        return 0;
    }
    try {
        // The first match wins: with both balance and headless set, the balance run is taken.
        if (options.balance) return Tossmark::App::RunBalance(options, stdout);
        if (options.headless) return Tossmark::App::RunHeadless(options, stdout);
#ifdef __EMSCRIPTEN__
        return Tossmark::App::RunInBrowser(options, stdout);
#else
        if (options.edit) return Tossmark::App::RunEditor(options, stdout);
        return Tossmark::App::RunWindow(options, stdout);
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tossmark: %s\n", e.what());
        return 1;
    }
}
