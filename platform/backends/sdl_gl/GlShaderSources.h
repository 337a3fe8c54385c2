#pragma once

namespace Platform::GlShaderSources {

// Attribute locations shared by the sources and the vertex arrays that feed them.
enum Location : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModelColumn0 = 3, // four columns of the instance's model matrix: 3..6
    kInstanceColor = 7,
    kInstanceParams = 8, // x: receives shadows (0 or 1)
    kQuadUv = 1,
    kQuadColor = 2,
};

// Lit, textured, instanced meshes with one directional light, ambient light and a shadow map.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Textured, coloured triangles already in world space (UI, texts, particles).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

} // namespace Platform::GlShaderSources
