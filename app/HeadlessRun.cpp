#include "HeadlessRun.h"

#include "GameSession.h"

namespace Tossmark::App {

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

GameSession::Options SessionOptionsFor(const AppOptions& options) {
    GameSession::Options session;
    session.userDataFolder = options.dataDir;
    if (options.hasSeed) session.seed = options.seed;
    session.autoplay = options.autoplay;
    return session;
}

} // namespace

int RunHeadless(const AppOptions& options, std::FILE* out) {
    if (!options.autoplay && !options.frames) {
        std::fputs("tossmark: headless without --autoplay: nobody plays; stop it with Ctrl+C or give --frames N\n",
                   stderr);
    }
    GameSession session(SessionOptionsFor(options));
    std::size_t printed = 0;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        session.Frame(kFrameStep);
        const auto& results = session.Results().Results();
        for (; printed < results.size(); ++printed) {
            std::fprintf(out, "%s\n", results[printed].Line().c_str());
            std::fflush(out);
        }
        // The last result's closing chain runs to the next level's load, so that a win's advance
        // is saved before the run ends.
        if (options.levels && static_cast<long>(printed) >= *options.levels && !session.Results().AwaitingNextLevel())
            break;
        if (session.GetEngine().GetApplication().QuitRequested()) break;
    }
    session.Quit();
    return 0;
}

} // namespace Tossmark::App
