/*
 * Appends the triangles of one UI graphic to a quad batch. The public methods choose the matrix,
 * the private Append picks image or text by runtime type, and AppendImage goes on to a plain
 * rectangle or a radial fan. Each path sets the batch's texture before adding vertices. The atlas
 * of the last text is remembered between calls, so the order of graphics decides which texture a
 * plain image uses.
 */
#include "platform/backends/sdl_gl/GlGraphicMesher.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/GlFontAtlases.h"
#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/backends/sdl_gl/GlTextMesher.h"
#include "platform/backends/sdl_gl/GlTextureCache.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr float kTau = 6.28318530718f;

// How an image's rectangle maps to texture coordinates: the whole texture across it, or one
// point (the white patch) for a plain colour.
struct UvMapping {
    Rect rect;
    bool fixed = false;
    Vector2 fixedUv{0.0f};

    // Measured against the whole rectangle even when a part is drawn, so a partial fill uncovers
    // the texture instead of squeezing it. A side of zero length maps to 0 rather than dividing by
    // zero.
    Vector2 At(const Vector2& local) const {
        if (fixed) return fixedUv;
        return {rect.width != 0.0f ? (local.x - rect.x) / rect.width : 0.0f,
                rect.height != 0.0f ? (local.y - rect.y) / rect.height : 0.0f};
    }
};

// The fourth component is dropped without a divide, so the matrix must be affine.
Vector3 ToWorld(const Matrix4& localToWorld, const Vector2& local) {
    return Vector3(localToWorld * Vector4(local.x, local.y, 0.0f, 1.0f));
}

void AddRect(const Rect& part, const UvMapping& uv, const Matrix4& m, const Color& color, GlQuadBatch& batch) {
    const Vector2 min = part.Min();
    const Vector2 max = part.Max();
    batch.AddQuad(ToWorld(m, min), ToWorld(m, {min.x, max.y}), ToWorld(m, max), ToWorld(m, {max.x, min.y}), uv.At(min),
                  uv.At(max), color);
}

// The point of the rectangle's edge in the direction `angle` (clockwise from up) from its centre.
Vector2 EdgePoint(const Rect& rect, float angle) {
    // Sine gives x and cosine y because the angle starts at up: 0 is (0, 1) and a quarter turn is
    // (1, 0).
    const Vector2 direction(std::sin(angle), std::cos(angle));
    const Vector2 half = rect.Size() * 0.5f;
    // Distances along the direction to the vertical and the horizontal sides; the nearer one is
    // the edge. A direction parallel to a pair of sides gets a huge distance so that the other
    // pair wins. In a 200 by 100 rectangle, angle 0 gives 1e30 and 50, the middle of the top side.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return rect.Center() + direction * std::min(tx, ty);
}

// A radial fill: the part of the rectangle swept clockwise from straight up through
// `amount` of a turn, as a fan around the centre with a vertex at each corner it passes.
void AddRadial(const Rect& rect, float amount, const UvMapping& uv, const Matrix4& m, const Color& color,
               GlQuadBatch& batch) {
    const float end = amount * kTau;
    // The angle from up to the top right corner; the other three follow by symmetry, in rising
    // order. A 200 by 100 rectangle has its corners at about 63, 117, 243 and 297 degrees.
    const float corner = std::atan2(rect.width, rect.height);
    const float breaks[] = {corner, kTau * 0.5f - corner, kTau * 0.5f + corner, kTau - corner};
    const Vector2 centre = rect.Center();
    const std::uint32_t hub = batch.AddVertex(ToWorld(m, centre), uv.At(centre), color);
    auto addEdge = [&](float angle) {
        const Vector2 point = EdgePoint(rect, angle);
        return batch.AddVertex(ToWorld(m, point), uv.At(point), color);
    };
    std::uint32_t previous = addEdge(0.0f);
    for (float angle : breaks) {
        // Corners at or beyond the end are left to the closing triangle. With 200 by 100 and a
        // quarter turn, the fan passes only the corner at 63 degrees and makes two triangles.
        if (angle >= end) break;
        const std::uint32_t next = addEdge(angle);
        batch.AddTriangle(hub, next, previous);
        previous = next;
    }
    batch.AddTriangle(hub, addEdge(end), previous);
}

} // namespace

void GlGraphicMesher::Append(const Graphic& graphic, GlQuadBatch& batch) {
    Append(graphic, graphic.GetRectTransform().LocalToWorldMatrix(), batch);
}

void GlGraphicMesher::AppendFacing(const Graphic& graphic, const Vector3& eye, GlQuadBatch& batch) {
    const RectTransform& transform = graphic.GetRectTransform();
    const Matrix4& localToWorld = transform.LocalToWorldMatrix();
    // Negative when the graphic's forward axis points towards the eye.
    const bool seenFromBehind = glm::dot(transform.Forward(), transform.Position() - eye) < 0.0f;
    if (!seenFromBehind || dynamic_cast<const Text*>(&graphic) == nullptr) {
        Append(graphic, localToWorld, batch);
        return;
    }
    const float centre = transform.GetRect().Center().x;
    // Works in local space, read from the innermost step outwards: move the centre line to zero,
    // flip x, move back. With the centre at 10, x = 12 becomes 2, then -2, then 8.
    const Matrix4 mirror = glm::translate(
        glm::scale(glm::translate(Matrix4(1.0f), Vector3(centre, 0.0f, 0.0f)), Vector3(-1.0f, 1.0f, 1.0f)),
        Vector3(-centre, 0.0f, 0.0f));
    Append(graphic, localToWorld * mirror, batch);
}

void GlGraphicMesher::Append(const Graphic& graphic, const Matrix4& localToWorld, GlQuadBatch& batch) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        AppendImage(*image, localToWorld, batch);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        GlTextAtlas& atlas = fonts_.Get(text->FontPath());
        lastAtlas_ = &atlas;
        batch.SetTexture(atlas.Texture());
        GlTextMesher::Append(*text, atlas, localToWorld, CanvasGroup::EffectiveAlpha(text->Owner()), batch);
    }
}

void GlGraphicMesher::AppendImage(const Image& image, const Matrix4& localToWorld, GlQuadBatch& batch) {
    Color color = image.GetColor().WithAlpha(image.EffectiveAlpha());
    // Leaves before the texture is set, so an invisible image cannot split the batch.
    if (color.a <= 0.0f) return;
    // Looks for the button on the image's own object; an image on a child object keeps its colour.
    if (const auto* button = image.Owner().GetComponent<Button>(); button != nullptr && button->IsPressed()) {
        constexpr float kPressedShade = 0.78f;
        color = Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a);
    }
    const Rect rect = image.GetRectTransform().GetRect();
    UvMapping uv{rect};
    if (image.Sprite().empty()) {
        // The default atlas serves until the first text has been drawn.
        GlTextAtlas& atlas = lastAtlas_ != nullptr ? *lastAtlas_ : fonts_.Default();
        batch.SetTexture(atlas.Texture());
        uv.fixed = true;
        uv.fixedUv = atlas.WhiteUv();
    } else {
        batch.SetTexture(textures_.Get(image.Sprite()));
    }
    // The fill amount counts for filled images alone; other types are drawn whole. A full radial
    // fill also takes the plain rectangle path below.
    const float fill = image.GetType() == Image::Type::Filled ? image.FillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) {
        AddRect(rect, uv, localToWorld, color, batch);
        return;
    }
    // Horizontal grows from the left side and vertical from the minimum y. A 200 wide image at
    // 0.25 is drawn 50 wide, with u from 0 to 0.25.
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            AddRect({rect.x, rect.y, rect.width * fill, rect.height}, uv, localToWorld, color, batch);
            break;
        case Image::FillMethod::Vertical:
            AddRect({rect.x, rect.y, rect.width, rect.height * fill}, uv, localToWorld, color, batch);
            break;
        case Image::FillMethod::Radial360:
            AddRadial(rect, fill, uv, localToWorld, color, batch);
            break;
    }
}

} // namespace Platform
