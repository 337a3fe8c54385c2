#include "platform/backends/sdl_gl/GlTextMesher.h"

#include <algorithm>
#include <string_view>

#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/backends/sdl_gl/GlTextAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Platform {
namespace {

Vector3 ToWorld(const Matrix4& localToWorld, float x, float y) {
    return Vector3(localToWorld * Vector4(x, y, 0.0f, 1.0f));
}

} // namespace

void GlTextMesher::Append(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, const Color& color,
                          GlQuadBatch& batch) {
    const std::string_view content = text.GetText();
    if (content.empty() || color.a <= 0.0f) return;
    const float size = text.FontSize();
    const float scale = atlas.Scale(size);
    const float bakeToSize = size / GlTextAtlas::kBakeSize;
    const Rect block = text.TextRect();
    const int column = static_cast<int>(text.Alignment()) % 3;
    float baseline = block.YMax() - atlas.Ascent(size);
    std::size_t start = 0;
    while (start <= content.size()) {
        const std::size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view line = content.substr(start, end - start);
        float pen = block.x + (block.width - atlas.LineWidth(line, size)) * 0.5f * static_cast<float>(column);
        const GlTextAtlas::Glyph* previous = nullptr;
        for (std::size_t i = 0; i < line.size();) {
            const GlTextAtlas::Glyph& glyph = atlas.GlyphOf(Utf8::NextCodepoint(line, i));
            if (previous != nullptr && previous->index != 0)
                pen += static_cast<float>(atlas.Kerning(*previous, glyph)) * scale;
            if (glyph.boxMax.x > glyph.boxMin.x) {
                const float left = pen + glyph.boxMin.x * bakeToSize;
                const float right = pen + glyph.boxMax.x * bakeToSize;
                const float bottom = baseline + glyph.boxMin.y * bakeToSize;
                const float top = baseline + glyph.boxMax.y * bakeToSize;
                batch.AddQuad(ToWorld(localToWorld, left, bottom), ToWorld(localToWorld, left, top),
                              ToWorld(localToWorld, right, top), ToWorld(localToWorld, right, bottom), glyph.uvMin,
                              glyph.uvMax, color);
            }
            pen += static_cast<float>(glyph.advance) * scale;
            previous = &glyph;
        }
        baseline -= atlas.LineHeight(size);
        start = end + 1;
    }
}

} // namespace Platform
