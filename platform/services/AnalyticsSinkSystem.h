#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsSink.h"

namespace Platform {

// Keeps the engine's analytics sink (reach it through AnalyticsSink::Of), writing to the user
// data folder and stamping events with the engine's real time.
class AnalyticsSinkSystem final : public EngineSystem {
public:
    explicit AnalyticsSinkSystem(Engine& engine);

    AnalyticsSink& Sink() { return sink_; }

private:
    AnalyticsSink sink_;
};

} // namespace Platform
