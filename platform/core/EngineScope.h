#pragma once

namespace Platform {

class Engine;

// Which engine is at work on this thread: the innermost of the engines running a frame, else the
// newest engine alive. An engine holds one scope for its whole life and one more for each frame.
// It serves the few facilities below the engine that have no engine at hand when they report
// (a promise chain that fails at its end); everything else is given its engine.
//
// Scopes may end out of order (an engine destroyed before a newer one): each leaves only its own
// place. Main thread only, as frames are; another thread sees no engine.
class EngineScope {
public:
    explicit EngineScope(Engine& engine);
    ~EngineScope();
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

    // Null when no engine is alive on this thread.
    static Engine* Innermost();

private:
    Engine& engine_;
};

} // namespace Platform
