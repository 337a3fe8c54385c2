/*
 * Hands out glyph atlases keyed by font path, building one the first time its font is asked for.
 */
#include "platform/backends/sdl_gl/GlFontAtlases.h"

#include "platform/ui/Font.h"

namespace Platform {

GlTextAtlas& GlFontAtlases::Get(const std::filesystem::path& fontPath) {
    const std::string& key = fontPath.native();
    auto found = atlases_.find(key);
    if (found == atlases_.end()) found = atlases_.emplace(key, std::make_unique<GlTextAtlas>(key)).first;
    return *found->second;
}

GlTextAtlas& GlFontAtlases::Default() {
    // The cached pointer stays good because the map owns atlases through unique_ptr and nothing
    // here erases them.
    if (default_ == nullptr) default_ = &Get(Font::DefaultPath());
    return *default_;
}

} // namespace Platform
