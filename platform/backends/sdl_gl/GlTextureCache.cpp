/*
 * Loads image files into GL textures on first request and hands out the same handle until the
 * texture has gone unused for a while. Get looks a name up and calls Load on a miss, and EndFrame
 * advances the frame counter that ages the entries. Failed loads share the one white texture, so
 * code that deletes entries must leave that handle alone. A GL context must be current during
 * construction, loading, eviction and destruction.
 */
#include "platform/backends/sdl_gl/GlTextureCache.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <stb_image.h>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

GLuint MakeTexture(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

} // namespace

GlTextureCache::GlTextureCache(std::filesystem::path dataFolder, Log& log)
    : dataFolder_(std::move(dataFolder)), log_(log) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (const auto& [name, entry] : textures_) {
        // Entries for failed loads hold white_ itself, which is deleted once after the loop.
        if (entry.texture != white_) glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::string& name) {
    if (name.empty()) return white_;
    auto found = textures_.find(name);
    // A failed load is stored as well, so the file is not read again, nor the warning repeated,
    // until the entry is evicted.
    if (found == textures_.end()) found = textures_.emplace(name, Entry{Load(name), 0}).first;
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void GlTextureCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used at frame 10 survives while frame_ is at most 310 and is released
        // when it reaches 311.
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (it->second.texture != white_) glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GlTextureCache::Load(const std::string& name) {
    std::filesystem::path path;
    try {
        path = DataPath::Resolve(dataFolder_, name);
    } catch (const std::invalid_argument& e) {
        log_.Warning(std::string("GlRenderer: texture refused, drawn white: ") + e.what());
        return white_;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 forces RGBA output, so four bytes per pixel holds whatever the file contains.
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        log_.Warning("GlRenderer: texture '" + path.string() + "' cannot be read (" + stbi_failure_reason() +
                     "), drawn white");
        return white_;
    }
    // Image rows run top down; texture coordinates start at the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> row(rowBytes);
    // With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = pixels + static_cast<std::size_t>(y) * rowBytes;
        unsigned char* bottom = pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::copy(top, top + rowBytes, row.data());
        std::copy(bottom, bottom + rowBytes, top);
        std::copy(row.data(), row.data() + rowBytes, bottom);
    }
    const GLuint texture = MakeTexture(width, height, pixels);
    stbi_image_free(pixels);
    return texture;
}

} // namespace Platform
