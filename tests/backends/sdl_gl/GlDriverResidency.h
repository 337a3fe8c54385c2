#pragma once

namespace WindowTests {

// Mesa's GL driver releases its allocations only when it is unloaded, which happens each time the
// last window closes; the leak checker (the asan preset), running at exit, then reports that
// memory as leaked from an unknown module. Call this with a window open: it keeps the driver
// loaded for the rest of the run (as in a game that keeps its window), so that its memory stays
// reachable from the driver's globals. Only the first call does anything.
void KeepGlDriverLoaded();

} // namespace WindowTests
