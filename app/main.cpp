#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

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

    Platform::EngineOptions engineOptions;
    engineOptions.userDataFolder = options.dataDir;
    if (options.hasSeed) engineOptions.randomSeed = options.seed;
    Platform::Engine engine(engineOptions);
    engine.GetTime().SetTargetFrameRate(60);
    engine.CreateScene("Game", 0);

    const long frames = options.frames.value_or(600);
    for (long i = 0; i < frames && !engine.GetApplication().QuitRequested(); ++i) engine.Frame(1.0f / 60.0f);
    engine.NotifyApplicationQuit();
    std::printf("tossmark %s: ran %ld frames headless\n", Platform::Application::Version(), frames);
    return 0;
}
