/*
 * Bakes font glyphs on demand into one RGBA texture and answers the metric questions of text
 * layout. GlyphOf looks in its caches and on a miss calls Rasterise, which takes space from
 * Reserve, uploads the bitmap and marks the mipmaps stale. Texture rebuilds the mipmaps, so call
 * it after the glyphs of a batch have been asked for and before drawing. Glyph boxes are pixels at
 * kBakeSize while advances and kerning are font units, so each needs its own factor to reach a
 * text size.
 */
#include "platform/backends/sdl_gl/GlTextAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

#include "platform/ui/Utf8.h"

namespace Platform {
namespace {

constexpr int kPadding = 4;   // between glyphs, so that filtering and mipmaps do not bleed
constexpr int kWhiteSize = 4; // the white patch in the corner

// RGBA texels for one-channel coverage: white, with the coverage as alpha.
std::vector<unsigned char> WhiteWithAlpha(const std::vector<unsigned char>& coverage) {
    // Coverage {0, 128} becomes 255, 255, 255, 0, 255, 255, 255, 128.
    std::vector<unsigned char> texels(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) texels[i * 4 + 3] = coverage[i];
    return texels;
}

} // namespace

struct GlTextAtlas::FontData {
    // The font info points into these bytes instead of copying them, so they must stay unchanged
    // for as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

GlTextAtlas::GlTextAtlas(const std::string& fontPath) : font_(std::make_unique<FontData>()) {
    std::ifstream file(fontPath, std::ios::binary);
    if (!file) throw std::runtime_error("GlTextAtlas: cannot read '" + fontPath + "'");
    font_->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb_truetype is given no length and reads the header unchecked, so a file too short for one
    // is turned away here. Font errors are thrown before the texture exists, so there is no GL
    // object to release.
    const int offset = font_->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(font_->bytes.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(&font_->info, font_->bytes.data(), offset) == 0) {
        throw std::runtime_error("GlTextAtlas: '" + fontPath + "' is not a TrueType font");
    }
    stbtt_GetFontVMetrics(&font_->info, &font_->ascent, &font_->descent, &font_->lineGap);

    // White texels with the coverage as alpha: WebGL 2 has no texture swizzle to read one channel so.
    std::vector<unsigned char> blank(static_cast<std::size_t>(kTextureSize) * kTextureSize, 0);
    // Fills the patch in rows 0 to 3, at the texture's origin, where WhiteUv points.
    for (int y = 0; y < kWhiteSize; ++y) std::fill_n(blank.begin() + y * kTextureSize, kWhiteSize, 255);
    const std::vector<unsigned char> texels = WhiteWithAlpha(blank);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Glyphs start at x = 8, right of the white patch. This must precede Rasterise, which would
    // otherwise place the first glyph over the patch.
    shelfX_ = kWhiteSize + kPadding;
    missing_ = Rasterise(0); // glyph 0: the font's missing-glyph box
}

// Defined here because destroying font_ needs the complete FontData type.
GlTextAtlas::~GlTextAtlas() { glDeleteTextures(1, &texture_); }

// The returned reference stays valid while more glyphs are added: the ASCII table is a fixed
// array, and an unordered_map does not move its elements when it grows. LineWidth and the text
// mesher rely on this when they keep a pointer to the previous glyph.
const GlTextAtlas::Glyph& GlTextAtlas::GlyphOf(char32_t codepoint) {
    if (codepoint < ascii_.size()) {
        if (!asciiReady_[codepoint]) {
            ascii_[codepoint] = Rasterise(codepoint);
            asciiReady_[codepoint] = true;
        }
        return ascii_[codepoint];
    }
    auto found = others_.find(codepoint);
    if (found == others_.end()) found = others_.emplace(codepoint, Rasterise(codepoint)).first;
    return found->second;
}

int GlTextAtlas::Kerning(const Glyph& previous, const Glyph& next) const {
    return stbtt_GetGlyphKernAdvance(&font_->info, previous.index, next.index);
}

// With 2048 units to the em, size 48 gives 48 / 2048, about 0.0234 pixels per unit.
float GlTextAtlas::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&font_->info, size); }
float GlTextAtlas::Ascent(float size) const { return static_cast<float>(font_->ascent) * Scale(size); }
float GlTextAtlas::LineHeight(float size) const {
    // The descent is negative in font files, so subtracting it adds the part below the baseline:
    // 1900 - (-500) + 0 = 2400 units.
    return static_cast<float>(font_->ascent - font_->descent + font_->lineGap) * Scale(size);
}

float GlTextAtlas::LineWidth(std::string_view line, float size) {
    int width = 0;
    const Glyph* previous = nullptr;
    // NextCodepoint moves i past the bytes it reads, so the loop has no step of its own. The sum
    // stays in whole font units and is scaled once at the end.
    for (std::size_t i = 0; i < line.size();) {
        const Glyph& glyph = GlyphOf(Utf8::NextCodepoint(line, i));
        if (previous != nullptr && previous->index != 0) width += Kerning(*previous, glyph);
        width += glyph.advance;
        previous = &glyph;
    }
    return static_cast<float>(width) * Scale(size);
}

Vector2 GlTextAtlas::WhiteUv() const {
    // The middle of the patch, 2 / 1024, keeps filtering away from its edges.
    const float centre = (kWhiteSize * 0.5f) / kTextureSize;
    return {centre, centre};
}

GLuint GlTextAtlas::Texture() {
    // Rebuilding is put off until here, so many new glyphs cost one mipmap pass.
    if (mipmapsStale_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glGenerateMipmap(GL_TEXTURE_2D);
        mipmapsStale_ = false;
    }
    return texture_;
}

GlTextAtlas::Glyph GlTextAtlas::Rasterise(char32_t codepoint) {
    Glyph glyph;
    glyph.index = codepoint == 0 ? 0 : stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, glyph.index, &glyph.advance, &bearing);
    const float scale = Scale(kBakeSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font_->info, glyph.index, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // No ink: the glyph keeps its advance and an empty box, and takes no space in the texture.
    if (width <= 0 || height <= 0) return glyph;
    int atX = 0;
    int atY = 0;
    if (!Reserve(width, height, atX, atY)) {
        // The texture is full: draw the missing-glyph box where this glyph would be.
        Glyph fallback = missing_;
        // Keeps the real index and advance, so kerning and line widths do not change when the box
        // stands in.
        fallback.index = glyph.index;
        fallback.advance = glyph.advance;
        return fallback;
    }
    bitmap_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_MakeGlyphBitmap(&font_->info, bitmap_.data(), width, height, width, scale, scale, glyph.index);
    // Bitmap rows run top down; store them bottom up like every other texture.
    std::vector<unsigned char> flipped(bitmap_.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(bitmap_.begin() + row * width, width, flipped.begin() + (height - 1 - row) * width);
    }
    // Leaves the atlas bound on the active texture unit, so a first use of a glyph can change the
    // caller's binding.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, atX, atY, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    WhiteWithAlpha(flipped).data());
    mipmapsStale_ = true;
    // The rasteriser's y runs down from the baseline, so the box is negated and its ends swapped:
    // y0 = -35 and y1 = 2 give a box from -2 to 35.
    glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
    const float texel = 1.0f / kTextureSize;
    glyph.uvMin = {static_cast<float>(atX) * texel, static_cast<float>(atY) * texel};
    glyph.uvMax = {static_cast<float>(atX + width) * texel, static_cast<float>(atY + height) * texel};
    return glyph;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. At shelfX_ 1000 a glyph 30
// wide needs 1034 texels, so a new shelf opens; below a shelf 40 high it starts 44 lower. Returns
// false, leaving x and y unset, when the glyph does not fit.
bool GlTextAtlas::Reserve(int width, int height, int& x, int& y) {
    if (shelfX_ + width + kPadding > kTextureSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kTextureSize || width + kPadding > kTextureSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

} // namespace Platform
