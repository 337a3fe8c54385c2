#pragma once

#include "platform/math/Vector.h"

namespace Platform {

class GlFontAtlases;
class GlQuadBatch;
class GlTextureCache;
class Graphic;
class Image;

// Turns UI graphics (images, texts) into textured triangles in world space: the UI's world space
// (screen pixels) under a canvas, the scene's for graphics outside one. Colours carry the
// canvas groups' alpha. Plain images use the default font atlas's white patch, so that they and
// texts in the default font draw together.
class GlGraphicMesher {
public:
    GlGraphicMesher(GlFontAtlases& fonts, GlTextureCache& textures) : fonts_(fonts), textures_(textures) {}

    // Adds an Image or a Text (other graphics draw nothing).
    void Append(const Graphic& graphic, GlQuadBatch& batch);

private:
    void AppendImage(const Image& image, const Matrix4& localToWorld, GlQuadBatch& batch);

    GlFontAtlases& fonts_;
    GlTextureCache& textures_;
};

} // namespace Platform
