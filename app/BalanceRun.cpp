/*
 * Runs the balancing report from end to end: options become a plan, the plan becomes trials, the
 * trials are played on threads and their outcomes are written out as a folder. The level names are
 * read first, through a short-lived engine, because the plan is built from them. The outcomes come
 * back in the order of the plan's trials, and the report gets that same plan to match them up.
 * Saved data goes to scratch folders that vanish when their scope ends, also when an exception
 * ends it.
 */
#include "BalanceRun.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BalanceReport.h"
#include "BalanceRunner.h"
#include "RunSeed.h"

#include "_Game/Scripts/Game/GameStartup.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/SettingsFile.h"

namespace Tossmark::App {

namespace {

// A folder of this run alone for the trials' saved data, removed at the end.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-balance-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so it needs a writable buffer; the path is taken
        // from it only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder for the balancing report in '" +
                                     std::filesystem::temp_directory_path().string() + "'");
        }
        path = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw: an exception leaving a destructor during
        // unwinding would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

BalancePlan PlanOf(const AppOptions& options, std::uint64_t seed) {
    BalancePlan plan;
    plan.levelNames = BalanceLevelNames(options.gameDataDir);
    // A limit at or above the list's size changes nothing: of 20 levels, 5 keeps the first five
    // and 30 keeps all 20.
    if (options.levels && *options.levels < static_cast<long>(plan.levelNames.size())) {
        plan.levelNames.resize(static_cast<std::size_t>(*options.levels));
    }
    plan.thumbs = BalancePlan::ReportedThumbs();
    plan.runs = static_cast<int>(options.runs);
    plan.baseSeed = seed;
    return plan;
}

} // namespace

std::vector<std::string> BalanceLevelNames(const std::filesystem::path& dataFolder) {
    // Declared before the engine and so destroyed after it: the engine never outlives its user
    // data folder.
    const ScratchFolder saved;
    Platform::EngineOptions engineOptions;
    engineOptions.userDataFolder = saved.path;
    engineOptions.dataFolder = dataFolder;
    engineOptions.consoleLog = false;
    const Platform::Engine engine(engineOptions);
    const auto settings = Platform::SettingsFile::Read<Vornkit::Assembly::LevelManagement::LevelManagementSettings>(
        engine.GetApplication(), GameStartup::LevelSettingsPath);
    std::vector<std::string> names;
    for (const auto& level : settings->OrderedLevels()) {
        // The size is taken before the push, so an unnamed third entry becomes "Level3".
        names.push_back(level.IsSceneLevel() ? level.SceneName() : "Level" + std::to_string(names.size() + 1));
    }
    if (names.empty()) throw std::runtime_error(std::string(GameStartup::LevelSettingsPath) + " lists no levels");
    return names;
}

int RunBalance(const AppOptions& options, std::FILE* out) {
    const RunSeed seed = RunSeed::Choose(options);
    if (seed.drawn) std::fprintf(out, "%s\n", seed.Note().c_str());
    const BalancePlan plan = PlanOf(options, seed.value);
    const std::vector<BalanceTrial> trials = plan.Trials();
    const ScratchFolder scratch;
    // A steady clock is not moved by changes of the system time. The duration goes to `out` only,
    // since a time in the report would make its bytes differ between runs.
    const auto start = std::chrono::steady_clock::now();
    const auto outcomes =
        BalanceRunner(options.gameDataDir, scratch.path, static_cast<int>(options.jobs)).PlayAll(trials);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    BalanceReport(plan, outcomes).Write(options.reportDir);
    std::fprintf(out,
                 "balancing report: %zu levels x %zu thumbs x %d runs = %zu plays on %ld threads in %.1f s -> %s\n",
                 plan.levelNames.size(), plan.thumbs.size(), plan.runs, trials.size(), options.jobs, wall.count(),
                 (options.reportDir / "report.md").string().c_str());
    return 0;
}

} // namespace Tossmark::App
