#include "platform/backends/sdl_gl/GlParticleMesher.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {
namespace {

// A paper piece: narrower than tall, spinning in the view plane and flipping about its long side,
// each piece at its own pace. The pace comes from the horizontal velocity, which differs per
// particle and which gravity leaves alone, so a piece keeps its pace for its whole life.
void Tumble(const ParticleSystem::Particle& particle, Vector3& right, Vector3& up) {
    const float pace = std::atan2(particle.velocity.z, particle.velocity.x) * 3.7f +
                       std::abs(particle.velocity.x) * 1.3f + std::abs(particle.velocity.z) * 0.7f + 10.0f;
    const float spin = particle.age * (2.0f + std::fmod(pace, 3.0f)) + pace;
    const float flip = std::cos(particle.age * (5.0f + std::fmod(pace * 1.7f, 4.0f)) + pace);
    const Vector3 r = right * std::cos(spin) + up * std::sin(spin);
    const Vector3 u = up * std::cos(spin) - right * std::sin(spin);
    right = r * (0.6f * std::max(std::abs(flip), 0.15f));
    up = u;
}

} // namespace

void GlParticleMesher::Append(const ParticleSystem& system, const Vector3& cameraRight, const Vector3& cameraUp,
                              GlQuadBatch& batch) {
    const Color tint = system.GetMaterial() != nullptr ? system.GetMaterial()->GetColor() : Color::White();
    const bool tumble = system.GetSettings().tumble;
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        Vector3 right = cameraRight * (particle.size * 0.5f);
        Vector3 up = cameraUp * (particle.size * 0.5f);
        if (tumble) Tumble(particle, right, up);
        const Vector3& p = particle.position;
        const Color color(particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
                          particle.color.a * tint.a);
        batch.AddQuad(p - right - up, p - right + up, p + right + up, p + right - up, Vector2(0.0f), Vector2(1.0f),
                      color);
    }
}

} // namespace Platform
