#pragma once

#include <cstdint>

namespace Platform {

// What the renderer sent to the GPU in one frame.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    void CountDraw(std::int64_t drawnTriangles) {
        ++drawCalls;
        triangles += drawnTriangles;
    }
};

} // namespace Platform
