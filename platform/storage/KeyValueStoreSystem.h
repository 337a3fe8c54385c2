#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/storage/KeyValueStore.h"

namespace Platform {

class Application;

// Keeps the engine's key-value store (reach it through KeyValueStore::Of) and flushes it when the
// application pauses, resumes or quits, and when the engine ends. A flush that fails there is
// logged as an error: there is nobody to hand the exception to.
class KeyValueStoreSystem final : public EngineSystem {
public:
    KeyValueStoreSystem(Application& application, Log& log);
    ~KeyValueStoreSystem() override;

    KeyValueStore& Store() { return store_; }

private:
    void FlushAndReport();

    Application& application_;
    Log& log_;
    KeyValueStore store_;
    EventToken pausedToken_;
    EventToken quittingToken_;
};

} // namespace Platform
