#pragma once

#include "platform/di/Installer.h"

namespace Tossmark {

// The roll's own context: its state machine (one, on a new object below the roll), its four states
// (a new one for every entry), the RollController on the context's root, and the parts of the
// roll's body that the states and the controller use, found in the roll's hierarchy when first
// asked for: the Rigidbody, the ColliderRelay and the MeshRenderer.
class RollInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override;
};

} // namespace Tossmark
