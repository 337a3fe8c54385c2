#pragma once

namespace Platform {

class ComponentRegistry;

// Registers the rendering components under their class names, so that scenes and templates can
// carry them: Camera, Light, MeshFilter, MeshRenderer, SplinePath, ParticleSystem, Animator.
// The game calls this once at start-up; calling it again changes nothing.
void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace Platform
