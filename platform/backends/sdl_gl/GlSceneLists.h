#pragma once

#include <vector>

namespace Platform {

class Engine;
class Graphic;
class MeshRenderer;
class ParticleSystem;
class SceneObject;

// What a frame draws from the open scenes, gathered in one walk over the active objects in scene
// and hierarchy order: enabled mesh renderers, particle systems with live particles, and UI
// graphics outside any canvas (labels placed in the world). The lists keep their capacity.
class GlSceneLists {
public:
    void Gather(const Engine& engine);

    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    const std::vector<Graphic*>& WorldGraphics() const { return worldGraphics_; }

private:
    void Visit(const SceneObject& object, bool underCanvas);

    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Graphic*> worldGraphics_;
};

} // namespace Platform
