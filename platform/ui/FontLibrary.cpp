/*
 * Caches fonts by normalised path, so that repeated requests share one Font.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Engine.h"
#include "platform/ui/Font.h"

namespace Platform {

FontLibrary& FontLibrary::Of(Engine& engine) { return engine.GetSystem<FontLibrary>(); }

std::shared_ptr<const Font> FontLibrary::Get(const std::filesystem::path& path) {
    // Normalising is purely textual: "a/./b.ttf" and "a/b.ttf" share an entry, but symbolic links
    // are not resolved.
    const std::string key = path.lexically_normal().string();
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto font = Font::Load(path);
    ++loads_;
    fonts_.emplace(key, font);
    return font;
}

} // namespace Platform
