#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

class GlQuadBatch;
class GlTextAtlas;
class Text;

// Turns a Text into glyph quads: lines from the top of its text rectangle (Text::TextRect), each
// placed left, centred or right by the alignment, with the font's advances and kerning, in the
// element's local space and then through `localToWorld`.
class GlTextMesher {
public:
    static void Append(const Text& text, GlTextAtlas& atlas, const Matrix4& localToWorld, const Color& color,
                       GlQuadBatch& batch);
};

} // namespace Platform
