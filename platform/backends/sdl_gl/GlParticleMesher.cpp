#include "platform/backends/sdl_gl/GlParticleMesher.h"

#include "platform/backends/sdl_gl/GlQuadBatch.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {

void GlParticleMesher::Append(const ParticleSystem& system, const Vector3& cameraRight, const Vector3& cameraUp,
                              GlQuadBatch& batch) {
    const Color tint = system.GetMaterial() != nullptr ? system.GetMaterial()->GetColor() : Color::White();
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const Vector3 right = cameraRight * (particle.size * 0.5f);
        const Vector3 up = cameraUp * (particle.size * 0.5f);
        const Vector3& p = particle.position;
        const Color color(particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
                          particle.color.a * tint.a);
        batch.AddQuad(p - right - up, p - right + up, p + right + up, p + right - up, Vector2(0.0f), Vector2(1.0f),
                      color);
    }
}

} // namespace Platform
