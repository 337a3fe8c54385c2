#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace Platform {

class Camera;

// The depth map of the directional light, rendered from the light with an orthographic
// projection fitted to the shadows the camera can see: across the light, the part of the casters'
// bounds over the camera's view (up to kMaxDistance in front of it), since a light from one
// direction shadows nothing beside its casters; along the light, the whole scene, so that a caster
// outside the view still shadows what is in it and every receiver lies inside the depth range.
// Fitting the casters rather than the whole scene (a ground plane reaching to the horizon) spends
// the map's texels where shadows fall.
class GlShadowMap {
public:
    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Computes the light's view-projection for this frame.
    void Fit(const Vector3& lightDirection, const Camera& camera, const Bounds& sceneBounds,
             const Bounds& casterBounds);
    const Matrix4& LightViewProjection() const { return lightViewProjection_; }

    // Binds the depth framebuffer, cleared, with the viewport and depth bias for casters.
    void BeginCasters() const;
    // Restores the state BeginCasters changed (the caller binds its own framebuffer).
    void EndCasters() const;
    GLuint DepthTexture() const { return depthTexture_; }

    // Fitted to the casters (a table and its players), a texel of this map covers about what one
    // of a 1024 map over the whole visible ground did: the lit shader's four filtered taps keep
    // edges as soft, and each frame clears and fills a seventh of the depth texels.
    static constexpr int kSize = 384;
    static constexpr float kMaxDistance = 60.0f;

private:
    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    Matrix4 lightViewProjection_{1.0f};
};

} // namespace Platform
