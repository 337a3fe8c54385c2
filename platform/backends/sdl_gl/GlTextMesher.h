#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

class GlQuadBatch;
class GlTextAtlas;
class Text;

// Turns a Text into glyph quads: lines from the top of its text rectangle (Text::TextRect), each
// placed left, centred or right by the alignment, with the font's advances and kerning, in the
// element's local space and then through `localToWorld`. A text with an outline colour gets its
// rim first: copies of the glyphs shifted around the text in the outline's colour. `alpha` is the
// canvas groups' alpha over the text's own.
class GlTextMesher {
public:
    static void Append(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, float alpha,
                       GlQuadBatch& batch);

private:
    static void AppendGlyphs(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, const Color& color,
                             const Vector2& shift, GlQuadBatch& batch);
};

} // namespace Platform
