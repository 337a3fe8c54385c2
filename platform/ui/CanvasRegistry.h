#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace Platform {

class Canvas;
class Engine;

// The canvases of one engine that are enabled on active objects, so that hit tests and drawing
// need not search the scenes. Canvases add themselves when enabled and leave when disabled
// (which they are before they are destroyed).
class CanvasRegistry final : public EngineSystem {
public:
    // The engine's registry (made where the engine is assembled).
    static CanvasRegistry& Of(Engine& engine);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // In the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

} // namespace Platform
