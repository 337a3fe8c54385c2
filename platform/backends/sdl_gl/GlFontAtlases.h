#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/backends/sdl_gl/GlTextAtlas.h"

namespace Platform {

// One glyph atlas per font file, made on first use and kept for the renderer's life (fonts are
// few and kept by the engine's font library for the run too).
class GlFontAtlases {
public:
    // The atlas of a font file; std::runtime_error naming the file when it cannot be read. Called
    // for every text every frame: the path is looked up as it is, never copied.
    GlTextAtlas& Get(const std::string& fontPath);
    // The atlas of the font texts use by default (whose white patch plain rectangles use).
    GlTextAtlas& Default();

private:
    std::map<std::string, std::unique_ptr<GlTextAtlas>, std::less<>> atlases_;
    GlTextAtlas* default_ = nullptr;
};

} // namespace Platform
