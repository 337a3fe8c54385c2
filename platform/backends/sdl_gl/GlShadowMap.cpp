/*
 * Owns a depth texture with its framebuffer and works out the matrix that renders the scene into
 * it from the light. In a frame, Fit comes first, then the casters are drawn with
 * LightViewProjection between BeginCasters and EndCasters, and then the lit pass samples
 * DepthTexture with that same matrix. Fit measures scene, casters and camera view as boxes in the
 * light's view space and builds the projection from their overlap.
 */
#include "platform/backends/sdl_gl/GlShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"

namespace Platform {
namespace {

// Starts inside out, so the first point added sets both ends.
struct Box {
    Vector3 min{1e30f};
    Vector3 max{-1e30f};
    void Add(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// All eight corners are needed: once rotated into light space, the box's extremes can come from
// any of them.
std::array<Vector3, 8> Corners(const Bounds& bounds) {
    const Vector3 a = bounds.Min();
    const Vector3 b = bounds.Max();
    return {Vector3(a.x, a.y, a.z), Vector3(b.x, a.y, a.z), Vector3(a.x, b.y, a.z), Vector3(b.x, b.y, a.z),
            Vector3(a.x, a.y, b.z), Vector3(b.x, a.y, b.z), Vector3(a.x, b.y, b.z), Vector3(b.x, b.y, b.z)};
}

} // namespace

GlShadowMap::GlShadowMap() {
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled with a comparison: the hardware filters the lit/shadowed results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1 (lit) where the reference depth is not beyond the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // The framebuffer has no colour attachment, so drawing to and reading from colour are both
    // switched off; desktop GL can otherwise treat it as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depthTexture_);
}

void GlShadowMap::Fit(const Vector3& lightDirection, const Camera& camera, const Bounds& sceneBounds,
                      const Bounds& casterBounds) {
    const Vector3 direction = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view direction; for a nearly vertical
    // light, y would be, so z takes its place.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    // The eye's distance does not matter with an orthographic projection, as the depth range is
    // measured from this view below.
    const Matrix4 view = glm::lookAt(sceneBounds.center - direction, sceneBounds.center, up);
    const auto toLight = [&](const Vector3& p) { return Vector3(view * Vector4(p, 1.0f)); };

    Box scene;
    for (const Vector3& corner : Corners(sceneBounds)) scene.Add(toLight(corner));
    Box casters;
    for (const Vector3& corner : Corners(casterBounds)) casters.Add(toLight(corner));
    Box seen;
    const float farDistance = std::min(camera.FarClipPlane(), kMaxDistance);
    // The eight corners of the camera's view volume, cut off at farDistance.
    for (float z : {camera.NearClipPlane(), farDistance}) {
        for (const Vector2 viewport : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
            seen.Add(toLight(camera.ViewportToWorldPoint(Vector3(viewport, z))));
        }
    }
    // Across the light: the casters over what is in view; along it: the whole scene.
    Vector3 min(std::max(casters.min.x, seen.min.x), std::max(casters.min.y, seen.min.y), scene.min.z);
    Vector3 max(std::min(casters.max.x, seen.max.x), std::min(casters.max.y, seen.max.y), scene.max.z);
    // Casters and view do not overlap: casters over x 0..4 and a view over 6..20 give min 6 and
    // max 4. The whole scene is used instead, as the projection needs a positive width and height.
    if (min.x >= max.x || min.y >= max.y) {
        min = scene.min;
        max = scene.max;
    }
    // Also keeps the depth range from collapsing for a flat scene. A scene z of -30..-5 gives near
    // 4.5 and far 30.5.
    const float margin = 0.5f;
    // The light looks down -z of its view space: near and far are the negated z range.
    const Matrix4 projection =
        glm::ortho(min.x - margin, max.x + margin, min.y - margin, max.y + margin, -max.z - margin, -min.z + margin);
    lightViewProjection_ = projection * view;
}

void GlShadowMap::BeginCasters() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the scissor box and the depth mask, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, against self-shadowing;
    // this adds to the bias in the lit shader.
    glPolygonOffset(1.5f, 2.0f);
}

// Viewport, scissor test, depth test and depth mask stay as BeginCasters set them, so the next
// pass has to choose its own viewport.
void GlShadowMap::EndCasters() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Platform
