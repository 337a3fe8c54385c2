#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform {

// The glyphs of one TrueType font, rasterised on first use into one texture (coverage in its
// alpha, white in its colour) that also holds a white patch, so that plain rectangles and text
// share the texture and draw together. Horizontal metrics are the font's own (advances and
// kerning as Font measures them), so drawn text covers the rectangle layout measured for it.
class GlTextAtlas {
public:
    struct Glyph {
        int index = 0;   // the font's glyph index (0: the missing-glyph box)
        int advance = 0; // font units
        // The bitmap's box at BakeSize(), pixels from the pen on the baseline, y up; empty for
        // glyphs without ink (a space).
        Vector2 boxMin{0.0f};
        Vector2 boxMax{0.0f};
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
    };

    // Reads the font file; std::runtime_error naming the file when it cannot be read or holds no
    // font. Needs a current GL context.
    explicit GlTextAtlas(const std::string& fontPath);
    ~GlTextAtlas();
    GlTextAtlas(const GlTextAtlas&) = delete;
    GlTextAtlas& operator=(const GlTextAtlas&) = delete;

    // The glyph of a codepoint, rasterised into the texture when first asked for. When the
    // texture is full, further new glyphs draw as the missing-glyph box.
    const Glyph& GlyphOf(char32_t codepoint);
    // The kerning between two glyphs, font units.
    int Kerning(const Glyph& previous, const Glyph& next) const;
    // Pixels per font unit at a size (em height).
    float Scale(float size) const;
    float Ascent(float size) const;
    float LineHeight(float size) const;
    // The width of one line at a size ('\n' is not special here).
    float LineWidth(std::string_view line, float size);

    // A texture coordinate inside the white patch.
    Vector2 WhiteUv() const;
    // Makes the texture ready to sample after glyphs were added (mipmaps).
    GLuint Texture();

    // The pixel size glyphs are rasterised at; larger text is magnified, smaller minified.
    static constexpr float kBakeSize = 48.0f;
    static constexpr int kTextureSize = 1024;

private:
    struct FontData;
    Glyph Rasterise(char32_t codepoint);
    bool Reserve(int width, int height, int& x, int& y);

    std::unique_ptr<FontData> font_;
    GLuint texture_ = 0;
    bool mipmapsStale_ = true;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, Glyph> others_;
    Glyph missing_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::vector<unsigned char> bitmap_;
};

} // namespace Platform
