#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/storage/KeyValueStore.h"

namespace Platform {

class Application;

// Keeps the engine's key-value store (reach it through KeyValueStore::Of), settles its finished
// writes at the start of every frame, and flushes it and waits for the writer when the
// application pauses, resumes or quits, and when the engine ends. The store reports its own
// failures to the log.
class KeyValueStoreSystem final : public EngineSystem {
public:
    KeyValueStoreSystem(Application& application, Log& log);
    ~KeyValueStoreSystem() override;

    KeyValueStore& Store() { return store_; }

    void OnInputPhase() override;

private:
    Application& application_;
    KeyValueStore store_;
    EventToken pausedToken_;
    EventToken quittingToken_;
};

} // namespace Platform
