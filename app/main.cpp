#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "BalanceRun.h"
#include "HeadlessRun.h"
#include "WindowRun.h"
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
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("tossmark %s\n", Platform::Application::Version());
        return 0;
    }
    try {
        if (options.balance) return Tossmark::App::RunBalance(options, stdout);
        if (options.headless) return Tossmark::App::RunHeadless(options, stdout);
        return Tossmark::App::RunWindow(options, stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tossmark: %s\n", e.what());
        return 1;
    }
}
