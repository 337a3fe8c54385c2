#pragma once

#include "platform/math/Vector.h"

namespace Platform {

class GlFontAtlases;
class GlQuadBatch;
class GlTextAtlas;
class GlTextureCache;
class Graphic;
class Image;

// Turns UI graphics (images, texts) into textured triangles in world space: the UI's world space
// (screen pixels) under a canvas, the scene's for graphics outside one. Colours carry the
// canvas groups' alpha. Plain images use the white patch of the atlas of the text drawn last (every
// atlas has one), so that they and the texts around them draw together. A pressed button's image
// is drawn darker.
class GlGraphicMesher {
public:
    GlGraphicMesher(GlFontAtlases& fonts, GlTextureCache& textures) : fonts_(fonts), textures_(textures) {}

    // Adds an Image or a Text (other graphics draw nothing).
    void Append(const Graphic& graphic, GlQuadBatch& batch);
    // Adds a graphic placed in the scene as seen from `eye`: a text seen from behind is drawn
    // mirrored about its rectangle's centre line, so that it never reads backwards.
    void AppendFacing(const Graphic& graphic, const Vector3& eye, GlQuadBatch& batch);

private:
    void Append(const Graphic& graphic, const Matrix4& localToWorld, GlQuadBatch& batch);
    void AppendImage(const Image& image, const Matrix4& localToWorld, GlQuadBatch& batch);

    GlFontAtlases& fonts_;
    GlTextureCache& textures_;
    GlTextAtlas* lastAtlas_ = nullptr;
};

} // namespace Platform
