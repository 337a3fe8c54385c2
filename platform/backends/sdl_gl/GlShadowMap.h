#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace Platform {

class Camera;

// The depth map of the directional light, rendered from the light with an orthographic
// projection fitted to what the camera sees of the scene: the part of the scene's bounds inside
// the camera's view (up to kMaxDistance in front of it) across the light, and the whole scene
// along the light, so that a caster outside the view still shadows what is in it.
class GlShadowMap {
public:
    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Computes the light's view-projection for this frame.
    void Fit(const Vector3& lightDirection, const Camera& camera, const Bounds& sceneBounds);
    const Matrix4& LightViewProjection() const { return lightViewProjection_; }

    // Binds the depth framebuffer, cleared, with the viewport and depth bias for casters.
    void BeginCasters() const;
    // Restores the state BeginCasters changed (the caller binds its own framebuffer).
    void EndCasters() const;
    GLuint DepthTexture() const { return depthTexture_; }

    static constexpr int kSize = 1024;
    static constexpr float kMaxDistance = 60.0f;

private:
    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    Matrix4 lightViewProjection_{1.0f};
};

} // namespace Platform
