#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Platform {

// The pixels of a rendered frame: 8-bit RGBA, rows from the top of the picture down.
struct Screenshot {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at column x, row y counted from the top; asserts that it is inside.
    Pixel At(int x, int y) const;
    // The same pixel addressed as screen points are (y from the bottom).
    Pixel AtScreenPoint(int x, int yFromBottom) const { return At(x, height - 1 - yFromBottom); }

    // Writes a PNG; std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& path) const;
};

} // namespace Platform
