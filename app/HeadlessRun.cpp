/*
 * Runs the game without a window in a plain loop of fixed steps. The shorter overload chooses the
 * seed and builds the session options, and the longer one does the work. After each frame it
 * prints new results and checks the reasons to stop, then it quits the session and prints once
 * more.
 */
#include "HeadlessRun.h"

#include "GameSession.h"
#include "ResultPrinter.h"
#include "RunSeed.h"
#include "platform/core/Application.h"
#include "platform/services/Notices.h"

#include <string>

namespace Tossmark::App {

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

} // namespace

int RunHeadless(const AppOptions& options, std::FILE* out) {
    const RunSeed seed = RunSeed::Choose(options);
    // Written before the session is built, so the seed is known even when the game fails to open.
    if (seed.drawn) std::fprintf(out, "%s\n", seed.Note().c_str());
    return RunHeadless(options, GameSession::Options::From(options, seed.value), out);
}

int RunHeadless(const AppOptions& options, const GameSession::Options& sessionOptions, std::FILE* out) {
    if (!options.autoplay && !options.frames) {
        std::fputs("tossmark: headless without --autoplay: nobody plays; stop it with Ctrl+C or give --frames N\n",
                   stderr);
    }
    GameSession session(sessionOptions);
    // Nobody watches a headless run: content that does not load ends it rather than being skipped.
    std::string brokenContent;
    Platform::Notices::Of(session.GetEngine())
        .PostedEvent()
        .Subscribe([&brokenContent](const Platform::Notice& notice) {
            // The first detail is kept, so the exit message names the failure that stopped the run
            // and not a later one.
            if (notice.kind == Platform::Notice::Kind::BrokenContent && brokenContent.empty())
                brokenContent = notice.detail;
        });
    ResultPrinter printer(session.Results(), out, options.levels);
    // Without a frame count the left side is true and a break alone ends the loop. A count of 0
    // runs no frame, and 600 runs ten seconds of game steps.
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        session.Frame(kFrameStep);
        printer.PrintNew();
        if (!brokenContent.empty() || printer.Done() || session.GetEngine().GetApplication().QuitRequested()) break;
    }
    // Quitting flushes the store, so wins still waiting for their save can be printed by the call
    // that follows. Leaving the quit to the destructor would come too late for them.
    session.Quit();
    printer.PrintNew();
    if (brokenContent.empty()) return 0;
    std::fprintf(stderr, "tossmark: stopped: %s\n", brokenContent.c_str());
    return 1;
}

} // namespace Tossmark::App
