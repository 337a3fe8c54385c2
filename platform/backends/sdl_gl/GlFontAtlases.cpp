/*
 * Makes glyph atlases on demand, keyed by font path.
 */
#include "platform/backends/sdl_gl/GlFontAtlases.h"

#include "platform/ui/Font.h"

namespace Platform {

GlTextAtlas& GlFontAtlases::Get(const std::string& fontPath) {
    auto found = atlases_.find(fontPath);
    if (found == atlases_.end()) found = atlases_.emplace(fontPath, std::make_unique<GlTextAtlas>(fontPath)).first;
    return *found->second;
}

GlTextAtlas& GlFontAtlases::Default() {
    // Remembered after the first call; the atlas is allocated on its own, so later insertions do
    // not move it.
    if (default_ == nullptr) default_ = &Get(Font::DefaultPath().string());
    return *default_;
}

} // namespace Platform
