/*
 * Builds the sink from the engine's user data folder, log and clock, and lets callers reach it
 * with only an Engine.
 */
#include "platform/services/AnalyticsSinkSystem.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace Platform {

AnalyticsSinkSystem::AnalyticsSinkSystem(Engine& engine)
    : sink_(engine.GetApplication().UserDataFolder() / AnalyticsSink::kFileName, engine.GetLog(), &engine.GetTime()) {}

AnalyticsSink& AnalyticsSink::Of(Engine& engine) { return engine.GetSystem<AnalyticsSinkSystem>().Sink(); }

} // namespace Platform
