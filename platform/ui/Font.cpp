/*
 * Reads TrueType files through stb_truetype and measures text with them. Load turns a file into
 * bytes and the constructor parses them, so a Font that exists has usable metrics. Widths are
 * summed per line in whole font units, and Measure converts the widest line to pixels once at the
 * end. The vertical figures are font-unit values read at construction and multiplied by Scale on
 * request.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

#include "platform/ui/Utf8.h"

namespace Platform {

// The values are in font units. info keeps a pointer into the font bytes, so data_ must stay alive
// and unchanged for as long as the font is measured.
struct Font::Metrics {
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

std::filesystem::path Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Font: cannot read '" + path.string() + "'");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw std::runtime_error("Font: error while reading '" + path.string() + "'");
    return std::make_shared<const Font>(std::move(data), path.string());
}

Font::Font(std::vector<unsigned char> data, std::string sourceName)
    : data_(std::move(data)), sourceName_(std::move(sourceName)), metrics_(std::make_unique<Metrics>()) {
    // stb_truetype trusts the tables it reads: check that there is at least a font header.
    const int offset = data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data_.data(), 0) : -1;
    // The offset is negative for too few bytes as well as for an unknown header, and testing it
    // first keeps it from reaching stbtt_InitFont.
    if (offset < 0 || stbtt_InitFont(&metrics_->info, data_.data(), offset) == 0) {
        throw std::runtime_error("Font: '" + sourceName_ + "' is not a TrueType font");
    }
    stbtt_GetFontVMetrics(&metrics_->info, &metrics_->ascent, &metrics_->descent, &metrics_->lineGap);
}

// Defined here because destroying the unique_ptr needs the complete Metrics type, which the header
// only declares.
Font::~Font() = default;

// Pixels per font unit: with 2048 units to the em, size 16 gives 1/128, so an advance of 1024
// units is 8 pixels.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&metrics_->info, size); }

float Font::Ascent(float size) const { return static_cast<float>(metrics_->ascent) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(metrics_->descent) * Scale(size); }
float Font::LineGap(float size) const { return static_cast<float>(metrics_->lineGap) * Scale(size); }
float Font::LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }

float Font::LineWidthInUnits(std::string_view line) const {
    int width = 0;
    int previousGlyph = 0;
    for (std::size_t i = 0; i < line.size();) {
        // NextCodepoint moves i past the bytes it read; the loop has no other increment.
        const char32_t codepoint = Utf8::NextCodepoint(line, i);
        const int glyph = stbtt_FindGlyphIndex(&metrics_->info, static_cast<int>(codepoint));
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&metrics_->info, glyph, &advance, &bearing);
        // Glyph 0 is the missing-glyph box and also the starting value, so neither the first
        // character nor one after a missing glyph is kerned.
        if (previousGlyph != 0) width += stbtt_GetGlyphKernAdvance(&metrics_->info, previousGlyph, glyph);
        width += advance;
        previousGlyph = glyph;
    }
    return static_cast<float>(width);
}

Vector2 Font::Measure(std::string_view text, float size) const {
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        // A trailing break counts: "ab\n" gives two lines, the second empty.
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, LineWidthInUnits(line));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Descent is negative, so subtracting it adds to the height. Gaps lie only between lines:
    // three lines have two.
    const float height =
        static_cast<float>(lines) * (Ascent(size) - Descent(size)) + static_cast<float>(lines - 1) * LineGap(size);
    return {widest * Scale(size), height};
}

} // namespace Platform
