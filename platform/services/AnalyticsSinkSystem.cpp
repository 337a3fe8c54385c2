/*
 * Ties the sink to an engine: Of returns the sink of the system already added, or first adds one
 * built from the engine's folder, log and clock.
 */
#include "platform/services/AnalyticsSinkSystem.h"

#include "platform/core/Engine.h"

namespace Platform {

AnalyticsSinkSystem::AnalyticsSinkSystem(Engine& engine)
    : sink_(engine.GetApplication().UserDataFolder() / AnalyticsSink::kFileName, engine.GetLog(), &engine.GetTime()) {}

AnalyticsSink& AnalyticsSink::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnalyticsSinkSystem>()) return system->Sink();
    return engine.AddSystem<AnalyticsSinkSystem>(engine).Sink();
}

} // namespace Platform
