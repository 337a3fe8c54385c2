#pragma once

namespace benchmark {
class State;
}

namespace BenchSupport {

// Whether a window can open (DISPLAY is set); otherwise the benchmark is skipped with a note that
// says how to run it under Xvfb.
bool HaveDisplay(benchmark::State& state);

} // namespace BenchSupport
