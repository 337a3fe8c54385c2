/*
 * Reads single pixels out of a tightly packed RGBA buffer and writes the whole of it as a PNG.
 */
#include "platform/backends/sdl_gl/Screenshot.h"

#include <cassert>
#include <stdexcept>

#include <stb_image_write.h>

namespace Platform {

Screenshot::Pixel Screenshot::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Four bytes a pixel, row after row: with width 10, (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    // Widening before multiplying keeps large pictures from overflowing int.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

void Screenshot::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) throw std::runtime_error("Screenshot: nothing to write to '" + path.string() + "'");
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("Screenshot: cannot write '" + path.string() + "'");
    }
}

} // namespace Platform
