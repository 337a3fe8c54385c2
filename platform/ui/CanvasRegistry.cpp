/*
 * Keeps an engine's list of canvases, where adding one twice leaves it at its first place and
 * removing an absent one does nothing.
 */
#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Platform {

CanvasRegistry& CanvasRegistry::Of(Engine& engine) { return engine.GetSystem<CanvasRegistry>(); }

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

} // namespace Platform
