/*
 * Draws one frame in OnRenderPhase: it gathers the scene's drawable components, renders the world
 * through one camera, lays the canvases over it and then lets the caches drop what is no longer
 * used. Within the world pass CollectMeshes fills the batcher first, because the shadow pass, the
 * opaque draws and the transparent draws all read from it. Parts holds the programs, caches and
 * batches that these steps share and reuse from frame to frame. The steps also share GL state such
 * as depth mask, culling, blending and the program in use, so their order matters and a step that
 * changes such state affects those after it.
 */
#include "platform/backends/sdl_gl/GlApi.h"

#include "platform/backends/sdl_gl/GlRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/sdl_gl/GlFontAtlases.h"
#include "platform/backends/sdl_gl/GlGraphicMesher.h"
#include "platform/backends/sdl_gl/GlMeshBatcher.h"
#include "platform/backends/sdl_gl/GlMeshCache.h"
#include "platform/backends/sdl_gl/GlParticleMesher.h"
#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/backends/sdl_gl/GlSceneLists.h"
#include "platform/backends/sdl_gl/GlShaderProgram.h"
#include "platform/backends/sdl_gl/GlShaderSources.h"
#include "platform/backends/sdl_gl/GlShadowMap.h"
#include "platform/backends/sdl_gl/GlTextureCache.h"
#include "platform/backends/sdl_gl/IGlSurface.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkyGradient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Platform {
namespace {

// Writes to the program in use, so the matching Use() must come first. glm stores matrices by
// column as GL expects, hence no transposing.
void SetMatrix(GLint location, const Matrix4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

// The first box replaces the total instead of extending it; otherwise last frame's box, still held
// in Parts, would stay included and the bounds could only grow.
void AddBounds(Bounds& total, bool& haveAny, const Bounds& bounds) {
    if (haveAny)
        total.Encapsulate(bounds);
    else
        total = bounds;
    haveAny = true;
}

} // namespace

// Construction compiles programs and creates GL objects, so it needs a current context. Members
// are built in declaration order: fonts and textures must stay above graphics, whose constructor
// receives both.
struct GlRenderer::Parts {
    Parts(Engine& engine, bool openGlEs)
        : lit("Lit", GlShaderSources::kLitVertex, GlShaderSources::kLitFragment, openGlEs),
          litUntextured("Lit untextured", GlShaderSources::kLitVertex, GlShaderSources::kLitFragment, openGlEs,
                        "#define UNTEXTURED\n"),
          shadow("Shadow", GlShaderSources::kShadowVertex, GlShaderSources::kShadowFragment, openGlEs),
          quad("Quad", GlShaderSources::kQuadVertex, GlShaderSources::kQuadFragment, openGlEs),
          textures(engine.GetApplication().DataFolder(), engine.GetLog()),
          graphics(fonts, textures) {}

    GlShaderProgram lit;
    // The same sources as lit, compiled with UNTEXTURED defined. It is a separate program with its
    // own uniforms, which is why SetLitUniforms fills both.
    GlShaderProgram litUntextured;
    GlShaderProgram shadow;
    GlShaderProgram quad;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlFontAtlases fonts;
    GlGraphicMesher graphics;
    GlMeshBatcher batcher;
    GlShadowMap shadowMap;
    GlQuadBatch sky;
    GlQuadBatch worldGraphics;
    GlQuadBatch particles;
    GlQuadBatch canvas;
    GlSceneLists lists;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> rootCanvases;
    // The two bounds are rebuilt by CollectMeshes but keep their old values when no renderer
    // contributes. RenderShadows reads them only after the batcher has reported casters.
    Bounds sceneBounds;
    Bounds casterBounds;
    // Decided by RenderWorld after the meshes are collected and before the lit uniforms are set,
    // which pass it on to the shaders.
    bool shadowsOn = false;
    // What a renderer without materials draws with.
    Material plain{"Default", "Standard"};
};

GlRenderer::GlRenderer(Engine& engine, IGlSurface& surface)
    : engine_(engine), surface_(surface), parts_(std::make_unique<Parts>(engine, surface.IsOpenGlEs())) {}

// Defined here, where Parts is a complete type; the unique_ptr in the header could not delete it
// otherwise.
GlRenderer::~GlRenderer() = default;

const GlMeshCache& GlRenderer::MeshCache() const { return parts_->meshes; }

void GlRenderer::OnRenderPhase() {
    // Reset before the size check, so a frame skipped for an empty drawable reports no draws
    // rather than the previous frame's.
    stats_ = {};
    const ScreenMetrics drawable = surface_.DrawableSize();
    if (drawable.width <= 0 || drawable.height <= 0) return;
    Parts& p = *parts_;
    p.lists.Gather(engine_);
    Camera* camera = Camera::Main(engine_);
    if (camera == nullptr) {
        Camera::AllCameras(engine_, p.cameras);
        if (!p.cameras.empty()) camera = p.cameras.front();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    // glClear is limited by the scissor box, so a scissor left on would confine the black clear
    // below to part of the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    if (camera != nullptr) {
        RenderWorld(*camera, drawable.width, drawable.height);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // glClear leaves the depth buffer untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (canvasesShown_) RenderCanvases(drawable.width, drawable.height);
    // Comes after all drawing, since the batcher's draws point to geometries the cache owns and
    // may release here. CollectMeshes clears those draws before the next frame adds new ones.
    p.meshes.Sweep();
    p.textures.EndFrame();
}

void GlRenderer::CollectMeshes(const Camera& camera) {
    Parts& p = *parts_;
    p.batcher.Clear();
    bool haveBounds = false;
    bool haveCasterBounds = false;
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 forward = camera.GetTransform().Forward();
    for (MeshRenderer* renderer : p.lists.Renderers()) {
        const auto* filter = renderer->Owner().GetComponent<MeshFilter>();
        if (filter == nullptr) continue;
        const GlGeometry* geometry = p.meshes.Acquire(filter->SharedMesh());
        if (geometry == nullptr) continue;
        const Bounds bounds = renderer->WorldBounds();
        // Added before materials are looked at, so a renderer whose sub-meshes are all skipped
        // below still widens the bounds used to fit the shadow map.
        AddBounds(p.sceneBounds, haveBounds, bounds);
        if (renderer->CastsShadows()) AddBounds(p.casterBounds, haveCasterBounds, bounds);
        GlMeshBatcher::Draw draw;
        draw.geometry = geometry;
        draw.model = renderer->GetTransform().LocalToWorldMatrix();
        draw.castsShadows = renderer->CastsShadows();
        draw.receivesShadows = renderer->ReceivesShadows();
        // Distance of the box's centre along the view direction, not from the eye in a straight
        // line; it is negative behind the camera.
        draw.depth = glm::dot(bounds.center - eye, forward);
        // Adds the box's reach along the view direction: with forward (0, 0, 1), extents (1, 2, 3)
        // and a centre 10 ahead, depth is 10 and farDepth 13.
        draw.farDepth = draw.depth + glm::dot(bounds.extents, glm::abs(forward));
        const auto& materials = renderer->SharedMaterials();
        const std::size_t subMeshes = geometry->subMeshes.size();
        for (std::size_t i = 0; i < subMeshes; ++i) {
            // Sub-meshes beyond the material list, or with an empty slot, are not drawn. Only a
            // renderer with no materials at all falls back to the plain one, and then just for
            // sub-mesh 0: three sub-meshes without materials give one draw.
            const Material* material = i < materials.size() ? materials[i].get() : nullptr;
            if (material == nullptr && materials.empty() && i == 0) material = &p.plain;
            if (material == nullptr) continue;
            draw.subMesh = static_cast<int>(i);
            draw.color = material->GetColor();
            draw.transparent = material->IsTransparent() || draw.color.a < 1.0f;
            // A fully see-through sub-mesh is dropped before it reaches the batcher, so it adds no
            // shadow caster either.
            if (draw.transparent && draw.color.a <= 0.0f) continue;
            draw.texture = p.textures.Get(material->MainTexture());
            p.batcher.Add(draw);
        }
    }
    p.batcher.Prepare();
}

void GlRenderer::RenderShadows(const Light& light, const Camera& camera) {
    Parts& p = *parts_;
    // Must precede the read of LightViewProjection below, and the same matrix is later given to
    // the lit programs so that lookups match what was rendered. The caller sets framebuffer and
    // viewport again after this pass.
    p.shadowMap.Fit(light.Direction(), camera, p.sceneBounds, p.casterBounds);
    p.shadowMap.BeginCasters();
    p.shadow.Use();
    SetMatrix(p.shadow.Uniform("uLightViewProjection"), p.shadowMap.LightViewProjection());
    p.batcher.DrawShadowCasters(stats_);
    p.shadowMap.EndCasters();
}

// Uniform values belong to a program, so each variant needs its own full set. The textured program
// is left in use.
void GlRenderer::SetLitUniforms(const Camera& camera, const Light* light, const Matrix4& viewProjection) {
    SetLitUniformsOf(parts_->litUntextured, camera, light, viewProjection);
    SetLitUniformsOf(parts_->lit, camera, light, viewProjection);
}

void GlRenderer::SetLitUniformsOf(const GlShaderProgram& lit, const Camera& camera, const Light* light,
                                  const Matrix4& viewProjection) {
    Parts& p = *parts_;
    lit.Use();
    SetMatrix(lit.Uniform("uViewProjection"), viewProjection);
    SetMatrix(lit.Uniform("uLightViewProjection"), p.shadowMap.LightViewProjection());
    // Without a light the direction is only a placeholder: colour and intensity are zero, so it
    // contributes nothing.
    const Vector3 toLight = light != nullptr ? -light->Direction() : Vector3(0.0f, 1.0f, 0.0f);
    const Color lightColor = light != nullptr ? light->GetColor() : Color::Black();
    const float intensity = light != nullptr ? light->Intensity() : 0.0f;
    // Without a light, surfaces show their own colour.
    const Color ambient = light != nullptr ? light->AmbientColor() : Color::White();
    glUniform3f(lit.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(lit.Uniform("uLightColor"), lightColor.r * intensity, lightColor.g * intensity,
                lightColor.b * intensity);
    glUniform3f(lit.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    // Falls back to the same white as the ambient colour, so both ambient uniforms agree when
    // there is no light.
    const Color ground = light != nullptr ? light->GroundAmbientColor() : ambient;
    glUniform3f(lit.Uniform("uGroundAmbient"), ground.r, ground.g, ground.b);
    glUniform1f(lit.Uniform("uRim"), light != nullptr ? light->RimStrength() : 0.0f);
    glUniform1f(lit.Uniform("uShadowsOn"), p.shadowsOn ? 1.0f : 0.0f);
    const Vector3 eye = camera.GetTransform().Position();
    glUniform3f(lit.Uniform("uEye"), eye.x, eye.y, eye.z);
    // No haze: a zero slope keeps every surface its own colour.
    const SkyGradient* sky = camera.Sky() ? &*camera.Sky() : nullptr;
    const bool haze = sky != nullptr && sky->HasHaze();
    glUniform3f(lit.Uniform("uHazeColor"), haze ? sky->bottom.r : 0.0f, haze ? sky->bottom.g : 0.0f,
                haze ? sky->bottom.b : 0.0f);
    // Start and slope of the fade, the division being done once here: a haze from 50 to 150 gives
    // a slope of 0.01, which reaches 1 at distance 150.
    glUniform2f(lit.Uniform("uHaze"), haze ? sky->hazeStart : 0.0f,
                haze ? 1.0f / (sky->hazeEnd - sky->hazeStart) : 0.0f);
    glUniform2f(lit.Uniform("uShadowTexel"), 1.0f / GlShadowMap::kSize, 1.0f / GlShadowMap::kSize);
    glUniform1i(lit.Uniform("uTexture"), 0);
    // The shadow map keeps unit 1 to itself while surface textures use unit 0. The calls below
    // leave unit 1 active; GlQuadBatch::Draw selects unit 0 again on its own.
    glUniform1i(lit.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, p.shadowMap.DepthTexture());
}

// A quad over the viewport at the far plane: the depth test leaves it only the pixels that no
// opaque surface covered, so a view filled by the ground shades no sky at all.
void GlRenderer::RenderSky(const SkyGradient& sky) {
    Parts& p = *parts_;
    p.sky.Clear();
    p.sky.SetTexture(p.textures.White());
    // The corners are already in clip space, as the matrix set below is the identity. Their z of 1
    // equals the cleared depth, so they pass only because RenderWorld sets GL_LEQUAL; GL_LESS
    // would reject the whole sky. The gradient comes from interpolating the bottom and top vertex
    // colours.
    const std::uint32_t bottomLeft = p.sky.AddVertex({-1.0f, -1.0f, 1.0f}, {0.0f, 0.0f}, sky.bottom);
    const std::uint32_t topLeft = p.sky.AddVertex({-1.0f, 1.0f, 1.0f}, {0.0f, 1.0f}, sky.top);
    const std::uint32_t topRight = p.sky.AddVertex({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, sky.top);
    const std::uint32_t bottomRight = p.sky.AddVertex({1.0f, -1.0f, 1.0f}, {1.0f, 0.0f}, sky.bottom);
    p.sky.AddTriangle(bottomLeft, topLeft, topRight);
    p.sky.AddTriangle(bottomLeft, topRight, bottomRight);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    p.quad.Use();
    SetMatrix(p.quad.Uniform("uViewProjection"), Matrix4(1.0f));
    glUniform1i(p.quad.Uniform("uTexture"), 0);
    p.sky.Draw(stats_);
    glDepthMask(GL_TRUE);
}

void GlRenderer::RenderWorld(const Camera& camera, int drawableWidth, int drawableHeight) {
    Parts& p = *parts_;
    CollectMeshes(camera);
    const Light* light = Light::Main(engine_);
    // HasShadowCasters is meaningful only once CollectMeshes has run. When any condition fails the
    // shadow pass is skipped, and the uniforms tell the shaders so.
    p.shadowsOn =
        light != nullptr && light->CastsShadows() && light->Intensity() > 0.0f && p.batcher.HasShadowCasters();
    if (p.shadowsOn) RenderShadows(*light, camera);

    const Rect& viewport = camera.ViewportRect();
    // The camera's rectangle is in fractions of the drawable, from the bottom left: x 0.5 and
    // width 0.5 on a drawable 1280 wide give pixels 640 to 1280. The casts drop any fraction.
    const GLint x = static_cast<GLint>(viewport.x * static_cast<float>(drawableWidth));
    const GLint y = static_cast<GLint>(viewport.y * static_cast<float>(drawableHeight));
    const GLsizei width = static_cast<GLsizei>(viewport.width * static_cast<float>(drawableWidth));
    const GLsizei height = static_cast<GLsizei>(viewport.height * static_cast<float>(drawableHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor box, so this keeps the background inside
    // the camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    const Color& background = camera.BackgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Applied right to left: world to camera space, then camera to clip space.
    const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    SetLitUniforms(camera, light, viewProjection);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Only the outsides of meshes are drawn, so a transparent box shows one layer. The world is
    // left-handed (x right, y up, z forward) and the view matrix mirrors it into GL's right-handed
    // camera space, so an outward face turns clockwise on the screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    const GlMeshBatcher::LitPrograms programs{p.lit.Id(), p.litUntextured.Id(), p.textures.White()};
    p.batcher.DrawOpaque(programs, stats_);
    if (camera.Sky()) {
        RenderSky(*camera.Sky());
        // RenderSky turns culling off, and the transparent meshes need it as much as the opaque
        // ones did.
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.25 over
    // 1 gives 0.25 + 0.75 = 1, where GL_SRC_ALPHA for both would give 0.0625 + 0.75 = 0.8125.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque surfaces still hide what lies behind them, but
    // transparent surfaces, texts and particles do not block one another.
    glDepthMask(GL_FALSE);
    p.batcher.DrawTransparent(programs, stats_);
    // Texts and particles are seen from either side.
    glDisable(GL_CULL_FACE);

    p.quad.Use();
    // Needed even though RenderSky uses this program too, because it leaves the identity matrix
    // behind.
    SetMatrix(p.quad.Uniform("uViewProjection"), viewProjection);
    glUniform1i(p.quad.Uniform("uTexture"), 0);
    const Vector3 eye = camera.GetTransform().Position();
    p.worldGraphics.Clear();
    for (Graphic* graphic : p.lists.WorldGraphics()) p.graphics.AppendFacing(*graphic, eye, p.worldGraphics);
    p.worldGraphics.Draw(stats_);

    p.particles.Clear();
    const Vector3 right = camera.GetTransform().Right();
    const Vector3 up = camera.GetTransform().Up();
    for (ParticleSystem* system : p.lists.ParticleSystems()) {
        const auto& material = system->GetMaterial();
        // Called for each system, yet neighbouring systems with the same texture join one run and
        // so one draw call. A system without a material asks for the empty path.
        p.particles.SetTexture(p.textures.Get(material != nullptr ? material->MainTexture() : std::string()));
        GlParticleMesher::Append(*system, right, up, p.particles);
    }
    p.particles.Draw(stats_);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::RenderCanvases(int drawableWidth, int drawableHeight) {
    Parts& p = *parts_;
    Canvas::RootCanvases(engine_, p.rootCanvases);
    if (p.rootCanvases.empty()) return;
    p.canvas.Clear();
    for (Canvas* canvas : p.rootCanvases) {
        // Parents before children, siblings in order: the last sibling is on top.
        const auto visit = [&](const auto& self, const SceneObject& object) -> void {
            // Ends the walk for the whole subtree, not just this object.
            if (!object.ActiveInHierarchy()) return;
            for (const auto& component : object.Components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (graphic != nullptr && graphic->IsActiveAndEnabled()) p.graphics.Append(*graphic, p.canvas);
            }
            // A lambda cannot refer to itself by name, so it is handed along as self for the
            // recursion.
            for (const auto& child : object.Children()) self(self, *child);
        };
        visit(visit, canvas->Owner());
    }
    if (p.canvas.Empty()) return;
    // The UI's world space is the screen the input system reports, in pixels from the bottom left.
    const ScreenMetrics screen = InputSystem::ScreenOf(engine_);
    // The projection uses the input system's screen size while the viewport uses drawable pixels,
    // which does the stretching: on a screen 800 wide with a drawable of 1600, x = 400 lands on
    // pixel 800. The wide z range keeps graphics with a z offset from being clipped.
    const Matrix4 projection = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f,
                                          static_cast<float>(screen.height), -10000.0f, 10000.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // Overlap is settled by the order in which the walk added the graphics, so depth left by the
    // world must not reject them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    p.quad.Use();
    SetMatrix(p.quad.Uniform("uViewProjection"), projection);
    glUniform1i(p.quad.Uniform("uTexture"), 0);
    p.canvas.Draw(stats_);
    glDisable(GL_BLEND);
}

} // namespace Platform
