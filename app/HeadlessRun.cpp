#include "HeadlessRun.h"

#include "GameSession.h"
#include "ResultPrinter.h"
#include "RunSeed.h"

namespace Tossmark::App {

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

} // namespace

int RunHeadless(const AppOptions& options, std::FILE* out) {
    if (!options.autoplay && !options.frames) {
        std::fputs("tossmark: headless without --autoplay: nobody plays; stop it with Ctrl+C or give --frames N\n",
                   stderr);
    }
    const RunSeed seed = RunSeed::Choose(options);
    if (seed.drawn) std::fprintf(out, "%s\n", seed.Note().c_str());
    GameSession session(GameSession::Options::From(options, seed.value));
    ResultPrinter printer(session.Results(), out, options.levels);
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        session.Frame(kFrameStep);
        printer.PrintNew();
        if (printer.Done() || session.GetEngine().GetApplication().QuitRequested()) break;
    }
    session.Quit();
    return 0;
}

} // namespace Tossmark::App
