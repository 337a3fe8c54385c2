#pragma once

namespace Platform {

class ComponentRegistry;

// Registers the physics components under their class names, so that scenes and templates can
// carry them: Rigidbody, BoxCollider, SphereCollider, CapsuleCollider. The game calls this once at
// start-up; calling it again changes nothing.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace Platform
