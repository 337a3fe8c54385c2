#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace Vornkit::Assembly::Ragdoll {

// One physics bone of a ragdoll.
struct RagdollBoneModel {
    Platform::Ref<Platform::Rigidbody> rigidbody;
};

} // namespace Vornkit::Assembly::Ragdoll
