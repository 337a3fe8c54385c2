#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

class GlQuadBatch;
class ParticleSystem;

// Turns a particle system's live particles into quads facing the camera (spanned by the camera's
// right and up axes), each of its particle's size and colour times the material's colour.
class GlParticleMesher {
public:
    static void Append(const ParticleSystem& system, const Vector3& cameraRight, const Vector3& cameraUp,
                       GlQuadBatch& batch);
};

} // namespace Platform
