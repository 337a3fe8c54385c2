/*
 * Lays out a text line by line and appends one quad for each glyph with ink to a batch. Append
 * decides the colours and passes, eight shifted copies for an outline and then the text itself,
 * and AppendGlyphs walks the lines for each pass. Glyphs missing from the atlas are rasterised on
 * the way, so the atlas texture should be fetched with GlTextAtlas::Texture after appending.
 */
#include "platform/backends/sdl_gl/GlTextMesher.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/backends/sdl_gl/GlTextAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Platform {
namespace {

// The w of 1 lets the matrix's translation apply.
Vector3 ToWorld(const Matrix4& localToWorld, float x, float y) {
    return Vector3(localToWorld * Vector4(x, y, 0.0f, 1.0f));
}

} // namespace

void GlTextMesher::Append(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, float alpha,
                          GlQuadBatch& batch) {
    const Color& own = text.GetColor();
    if (text.GetText().empty() || own.a * alpha <= 0.0f) return;
    const Color rim = text.OutlineColor();
    if (rim.a > 0.0f && text.OutlineWidth() > 0.0f) {
        // Eight directions make an even rim; the extra quads share the text's draw call.
        const float width = text.OutlineWidth() * text.FontSize();
        // The rim fades with the text.
        const Color color = rim.WithAlpha(rim.a * own.a * alpha);
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians; at a width of 2 the diagonal copies move by about
            // 1.41 on each axis.
            const float angle = static_cast<float>(i) * 0.785398163f;
            AppendGlyphs(text, atlas, localToWorld, color, Vector2(std::cos(angle), std::sin(angle)) * width, batch);
        }
    }
    AppendGlyphs(text, atlas, localToWorld, own.WithAlpha(own.a * alpha), Vector2(0.0f), batch);
}

void GlTextMesher::AppendGlyphs(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, const Color& color,
                                const Vector2& shift, GlQuadBatch& batch) {
    const std::string_view content = text.GetText();
    if (color.a <= 0.0f) return;
    const float size = text.FontSize();
    const float scale = atlas.Scale(size);
    // Boxes were baked at 48 pixels, so size 24 halves them. Advances and kerning use scale
    // instead, as they are in font units.
    const float bakeToSize = size / GlTextAtlas::kBakeSize;
    const Rect block = text.TextRect();
    // Alignment values are taken in rows of three: the remainder 0 is left, 1 centre, 2 right.
    const int column = static_cast<int>(text.Alignment()) % 3;
    float baseline = block.YMax() - atlas.Ascent(size) + shift.y;
    std::size_t start = 0;
    // The <= gives a text ending in a newline its last, empty line. Without a further newline, end
    // is clamped to the size and start then passes it, which ends the loop.
    while (start <= content.size()) {
        const std::size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view line = content.substr(start, end - start);
        float pen = block.x + shift.x + (block.width - atlas.LineWidth(line, size)) * 0.5f * static_cast<float>(column);
        const GlTextAtlas::Glyph* previous = nullptr;
        for (std::size_t i = 0; i < line.size();) {
            const GlTextAtlas::Glyph& glyph = atlas.GlyphOf(Utf8::NextCodepoint(line, i));
            // The same kerning rule as in GlTextAtlas::LineWidth; if the two differed, centred and
            // right-aligned lines would sit off their place.
            if (previous != nullptr && previous->index != 0)
                pen += static_cast<float>(atlas.Kerning(*previous, glyph)) * scale;
            if (glyph.boxMax.x > glyph.boxMin.x) {
                const float left = pen + glyph.boxMin.x * bakeToSize;
                const float right = pen + glyph.boxMax.x * bakeToSize;
                const float bottom = baseline + glyph.boxMin.y * bakeToSize;
                const float top = baseline + glyph.boxMax.y * bakeToSize;
                // The atlas stores glyph rows bottom up, so uvMin belongs to the bottom left
                // corner and uvMax to the top right.
                batch.AddQuad(ToWorld(localToWorld, left, bottom), ToWorld(localToWorld, left, top),
                              ToWorld(localToWorld, right, top), ToWorld(localToWorld, right, bottom), glyph.uvMin,
                              glyph.uvMax, color);
            }
            // Glyphs without ink add no quad but still move the pen.
            pen += static_cast<float>(glyph.advance) * scale;
            previous = &glyph;
        }
        baseline -= atlas.LineHeight(size);
        start = end + 1;
    }
}

} // namespace Platform
