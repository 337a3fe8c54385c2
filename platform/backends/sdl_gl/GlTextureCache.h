#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace Platform {

class Log;

// The textures named by materials and images: image files (PNG, JPEG...) under the data folder,
// read on first use and kept while they are drawn. A name that is unsafe as a data path or names
// no readable image is reported once and drawn as the white texture.
class GlTextureCache {
public:
    GlTextureCache(std::filesystem::path dataFolder, Log& log);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // A 1x1 white texture, what a surface without a texture samples.
    GLuint White() const { return white_; }
    // The texture for `name` (White() for an empty name); allocates nothing once it was read.
    GLuint Get(const std::string& name);
    // Releases textures that were not asked for during the last kUnusedFrames calls.
    void EndFrame();

    static constexpr int kUnusedFrames = 300;

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t lastUsed = 0;
    };

    GLuint Load(const std::string& name);

    std::filesystem::path dataFolder_;
    Log& log_;
    GLuint white_ = 0;
    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t frame_ = 0;
};

} // namespace Platform
