/*
 * Plays one level in a game session of its own, stepping it with a fixed frame time until the
 * first level result appears or the time limit is reached. The saved data lives in a folder named
 * after the trial, which is removed last, after the session has closed.
 */
#include "BalanceTrial.h"

#include <stdexcept>
#include <string>

#include "GameSession.h"

namespace Tossmark::App {

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// A folder no other trial of any process uses: the seed, level and thumb name the trial.
std::filesystem::path TrialFolder(const BalanceTrial& trial, const std::filesystem::path& scratchFolder) {
    // Seed 42, level index 3 and thumb value 1 give "trial-42-3-1".
    const std::string name = "trial-" + std::to_string(trial.seed) + "-" + std::to_string(trial.levelIndex) + "-" +
                             std::to_string(static_cast<int>(trial.thumb));
    return scratchFolder / name;
}

// Removes the trial's saved data whichever way the trial ends.
struct RemovedAtEnd {
    std::filesystem::path folder;
    ~RemovedAtEnd() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

BalanceTrial::Outcome BalanceTrial::Play(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& scratchFolder) const {
    // Made before the folder is created, so the cleanup also runs if anything below throws.
    RemovedAtEnd saved{TrialFolder(*this, scratchFolder)};
    std::filesystem::create_directories(saved.folder);
    GameSession::Options options;
    options.userDataFolder = saved.folder;
    options.dataFolder = dataFolder;
    options.seed = seed;
    options.autoplay = true;
    options.thumb = thumb;
    options.startLevelIndex = levelIndex;
    options.consoleLog = false;
    Outcome outcome;
    {
        GameSession session(options);
        // 600 seconds at 1/60 second a frame is about 36000 frames. Game time is counted, not real
        // time, so a slow machine does not give up earlier.
        const long maxFrames = static_cast<long>(kMaxGameSeconds / kFrameStep);
        for (long frame = 0; frame < maxFrames && session.Results().Results().empty(); ++frame) {
            session.Frame(kFrameStep);
        }
        if (!session.Results().Results().empty()) {
            const LevelResult& result = session.Results().Results().front();
            // Results count levels from 1 and the list from 0: index 3 must report level 4. Any
            // other level would be credited to the wrong row.
            if (result.level != levelIndex + 1) {
                throw std::logic_error("a balance trial of level " + std::to_string(levelIndex + 1) + " played level " +
                                       std::to_string(result.level));
            }
            outcome = {true, result.won, result.gameSeconds, result.humanMoney};
        }
    }
    // Without a result this is still the default outcome, with finished and won false.
    return outcome;
}

} // namespace Tossmark::App
