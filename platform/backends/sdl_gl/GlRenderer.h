#pragma once

#include <memory>

#include "platform/backends/sdl_gl/RenderStats.h"
#include "platform/core/EngineSystem.h"
#include "platform/math/Vector.h"

namespace Platform {

class GlShaderProgram;

class Camera;
class Engine;
class GlMeshCache;
class Light;
class IGlSurface;
struct SkyGradient;

// Draws the open scenes into the window (or the page's canvas) in the engine's render phase, through Camera::Main (or
// the first enabled camera) with its background colour, or its sky gradient where it has one:
// - every enabled MeshRenderer with its MeshFilter's mesh (sub-mesh i with material i; a renderer
//   without materials draws white), lit by the main Light and its ambient colour, textured by
//   the material's texture (a data path) or white; shadows from the renderers that cast them onto
//   those that receive them, when the light casts shadows;
// - the sky gradient after the opaque meshes, on the pixels they left uncovered (one draw);
//   surfaces far away fade into its horizon colour when it has a haze;
// - transparent materials (marked so, or with alpha below 1) after the opaque ones, far to near;
// - UI graphics outside any canvas (texts and images placed in the world), then the live
//   particles as quads facing the camera;
// - then the root canvases over the whole window, in their draw order, with their canvas
//   groups' alpha (the UI's world space is the input system's screen, stretched to the window).
// Without a camera only the canvases are drawn, over black.
//
// GPU copies of meshes, textures and font glyphs are cached by the scene data's identity and
// released when that is gone; a steady frame allocates nothing. The window's context must be
// current on the thread that renders; the surface (a window, a page's canvas) must outlive
// the renderer.
class GlRenderer final : public EngineSystem {
public:
    // Compiles the shaders; std::runtime_error naming the shader program that fails.
    GlRenderer(Engine& engine, IGlSurface& surface);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void OnRenderPhase() override;
    // Off: the world alone, without the canvases (the editor's view of a level).
    void SetCanvasesShown(bool shown) { canvasesShown_ = shown; }

    // Draw calls and triangles of the last rendered frame.
    const RenderStats& LastFrameStats() const { return stats_; }
    // The GPU copies of meshes (for tests and diagnostics).
    const GlMeshCache& MeshCache() const;

private:
    struct Parts;

    void RenderWorld(const Camera& camera, int drawableWidth, int drawableHeight);
    void CollectMeshes(const Camera& camera);
    void RenderShadows(const Light& light, const Camera& camera);
    void SetLitUniforms(const Camera& camera, const Light* light, const Matrix4& viewProjection);
    void SetLitUniformsOf(const GlShaderProgram& program, const Camera& camera, const Light* light,
                          const Matrix4& viewProjection);
    void RenderSky(const SkyGradient& sky);
    void RenderCanvases(int drawableWidth, int drawableHeight);

    Engine& engine_;
    IGlSurface& surface_;
    std::unique_ptr<Parts> parts_;
    RenderStats stats_;
    bool canvasesShown_ = true;
};

} // namespace Platform
