/*
 * Works in two steps: a recursive walk gathers one rigid body per object, then a name test keeps
 * the bones. Later toggles run over the kept list, so the walk is done once, at creation.
 */
#include "library/ragdoll/RagdollController.h"

#include "platform/core/SceneObject.h"

namespace Vornkit::Assembly::Ragdoll {
namespace {

// The first rigidbody of the object, then of each object below it in pre-order, inactive
// objects included.
void CollectFirstRigidbodies(const Platform::SceneObject& object, std::vector<Platform::Rigidbody*>& out) {
    if (auto* rigidbody = object.GetComponent<Platform::Rigidbody>()) out.push_back(rigidbody);
    for (const auto& child : object.Children()) CollectFirstRigidbodies(*child, out);
}

} // namespace

void RagdollController::OnCreate() {
    // The order matters: the toggle loops over bones_, so run first it would find an empty list
    // and leave the bodies as they were set up.
    CollectBones();
    ToggleRagdollEnabled(false);
}

void RagdollController::CollectBones() {
    std::vector<Platform::Rigidbody*> rigidbodies;
    CollectFirstRigidbodies(Owner(), rigidbodies);
    for (Platform::Rigidbody* rigidbody : rigidbodies) {
        if (rigidbody->Owner().Name().starts_with(kBonePrefix)) bones_.push_back({Platform::Ref(rigidbody)});
    }
}

void RagdollController::ToggleRagdollEnabled(bool enabled) {
    for (const RagdollBoneModel& bone : bones_) {
        Platform::Rigidbody* rigidbody = bone.rigidbody.Get();
        if (rigidbody == nullptr) continue;
        rigidbody->SetKinematic(!enabled);
        rigidbody->SetDetectCollisions(enabled);
    }
}

} // namespace Vornkit::Assembly::Ragdoll
