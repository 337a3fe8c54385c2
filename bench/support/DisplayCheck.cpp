/*
 * Turns an unset DISPLAY into a skipped benchmark; the caller must return on false, before opening
 * a window.
 */
#include "DisplayCheck.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace BenchSupport {

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no DISPLAY: run under xvfb-run -a -s '-screen 0 1080x1920x24'");
    return false;
}

} // namespace BenchSupport
