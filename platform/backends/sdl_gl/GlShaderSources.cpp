/*
 * Holds the GLSL text of three vertex and fragment pairs: lit instanced meshes, the depth pass
 * that fills the shadow map, and coloured textured quads. The depth pass and the lit pass meet in
 * uLightViewProjection: both must get the same matrix, or the lit shader looks up depths at the
 * wrong place. Attribute locations are written as plain numbers here and must agree with the
 * Location enum in the header.
 */
#include "platform/backends/sdl_gl/GlShaderSources.h"

// GLSL 330 core and GLSL ES 300 alike: no version line (the program adds it), precision guarded,
// nothing from GLSL 4.

namespace Platform::GlShaderSources {

// Each instance brings its model matrix as four column attributes. Normals go through the inverse
// transpose so that they stay perpendicular under uneven scale: with scale (2, 1, 1) the normal
// (1, 1, 0) becomes (0.5, 1, 0). The matrix must therefore be invertible. The result is not unit
// length; the fragment shader normalises it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPosition;
out float vReceivesShadows;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadowPosition = uLightViewProjection * world;
    vReceivesShadows = aParams.x;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Unshadowed returns 1 for lit and 0 for fully shadowed; points outside the map count as lit. Its
// depth bias grows as the surface turns from the light, 0.0024 at facing 0.5, to keep surfaces
// from shadowing themselves. uToLight must be unit length, since its dot product is used as the
// cosine. Haze starting at 40 with a depth of 20 is uHaze = (40, 0.05): at distance 50 the colour
// is half haze, with alpha unchanged.
const char* const kLitFragment = R"(
#ifdef GL_ES
precision highp float;
precision highp sampler2DShadow;
#endif
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPosition;
in float vReceivesShadows;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uRim;
uniform float uShadowsOn;
uniform vec2 uShadowTexel;
uniform vec3 uEye;
uniform vec3 uHazeColor;
// Where the haze starts (world units from the eye) and one over its depth; 0 there: no haze.
uniform vec2 uHaze;
layout(location = 0) out vec4 oColor;

float Unshadowed(float facing) {
    if (uShadowsOn < 0.5 || vReceivesShadows < 0.5) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float depth = p.z - mix(0.004, 0.0008, facing);
    // Four filtered taps (each compares 2 x 2 texels) a texel and a half out: an edge about four
    // texels wide for the price of four lookups.
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -1.5) * uShadowTexel, depth));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.5, -1.5) * uShadowTexel, depth));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.5, 1.5) * uShadowTexel, depth));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.5, 1.5) * uShadowTexel, depth));
    return sum * 0.25;
}

void main() {
#ifdef UNTEXTURED
    // A surface of plain colour: no texture read for every pixel of the ground.
    vec4 base = vColor;
#else
    vec4 base = texture(uTexture, vUv) * vColor;
#endif
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, uToLight), 0.0);
    // Ambient from the sky above and the ground below shapes what the sun misses; a rim lifts
    // outlines from the background.
    vec3 ambient = mix(uGroundAmbient, uAmbient, normal.y * 0.5 + 0.5);
    vec3 toEye = uEye - vWorld;
    float eyeDistance = length(toEye);
    // Cubed by multiplying: a pow costs a log and an exp on a CPU rasteriser.
    float edge = 1.0 - max(dot(normal, toEye) / max(eyeDistance, 1e-6), 0.0);
    float rim = edge * edge * edge * uRim;
    vec3 light = ambient + uLightColor * (facing * Unshadowed(facing)) + vec3(rim);
    float haze = clamp((eyeDistance - uHaze.x) * uHaze.y, 0.0, 1.0);
    oColor = vec4(mix(base.rgb * light, uHazeColor, haze), base.a);
}
)";

// Position and model columns sit at the same locations as in kLitVertex, so vertex arrays laid out
// for the lit pass can feed this one too.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Nothing to output: the depth written comes from gl_Position alone.
const char* const kShadowFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
void main() {}
)";

// Locations 1 and 2 carry texture coordinates and colour here, but normal and texture coordinates
// in kLitVertex, so the two vertex layouts are not interchangeable.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With the glyph atlas bound, the texture gives white with coverage as alpha: coverage 0.5 under a
// colour of alpha 0.8 yields 0.4, and the white patch yields the plain vertex colour.
const char* const kQuadFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace Platform::GlShaderSources
