#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "EditedLevel.h"
#include "GameSession.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/JsonFile.h"

namespace {

// What the editor does after every edit of a level, headless: the game opens again on the level,
// built from the edited document, until the new live objects are bound. Counters: frames of 1/60 s
// from the edit to the bound level (the window shows the old level, then the new one, in between).
void BM_EditorEditToLiveLevel(benchmark::State& state) {
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("tossmark-bench-editor-" + std::to_string(std::random_device{}()));
    const std::filesystem::path data = Platform::DataFolderLocator::Find();
    const auto location = Tossmark::App::EditedLevel::Locate(data, "1");
    Tossmark::App::GameSession::Options options;
    options.userDataFolder = user;
    options.seed = 42;
    options.consoleLog = false;
    options.startLevelIndex = location.levelIndex;
    auto game = std::make_unique<Tossmark::App::GameSession>(options);
    auto level = std::make_unique<Tossmark::App::EditedLevel>(*game, location);
    const auto untilReady = [&] {
        int frames = 0;
        for (; !level->IsReady() && frames < 600; ++frames) {
            game->Frame(1.0f / 60.0f);
            level->AfterFrame();
        }
        return frames;
    };
    untilReady();
    const std::string value = "/objects/0/children/2/children/4/children/1/components/1/fields/value";
    // The two values the edits take turns at, parsed before the timing starts.
    const std::shared_ptr<const nlohmann::json> values[] = {Platform::JsonFile::ParseShared("10", "value"),
                                                            Platform::JsonFile::ParseShared("11", "value")};
    long frames = 0;
    int edit = 0;
    for (auto _ : state) {
        level->Session().SetValue(value, *values[++edit % 2], "value");
        frames += untilReady();
    }
    state.counters["frames_per_edit"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    level.reset();
    game.reset();
    std::error_code error;
    std::filesystem::remove_all(user, error);
}
BENCHMARK(BM_EditorEditToLiveLevel)->Unit(benchmark::kMillisecond);

} // namespace
