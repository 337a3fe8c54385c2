#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "library/ragdoll/RagdollBoneModel.h"
#include "platform/core/Component.h"

namespace Vornkit::Assembly::Ragdoll {

// Finds the physics bones of a rigged character (rigid bodies on objects named with the bone
// prefix, on this object or below it, inactive ones included) when it is created and switches
// them between animated (kinematic, no collisions) and simulated. Starts animated.
class RagdollController : public Platform::Component {
public:
    static constexpr std::string_view kBonePrefix = "QuickRigCharacter_";

    std::span<const RagdollBoneModel> Bones() const { return bones_; }

    // true: every bone simulated and colliding; false: kinematic and without collisions.
    // Bones destroyed since are skipped.
    void ToggleRagdollEnabled(bool enabled);

    void OnCreate() override;

private:
    void CollectBones();

    std::vector<RagdollBoneModel> bones_;
};

} // namespace Vornkit::Assembly::Ragdoll
