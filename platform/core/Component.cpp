/*
 * Forwards a component's requests to its owner and engine, so these calls need a component already
 * attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag is stored; afterwards the engine must re-evaluate whether the
    // component is live.
    if (created_) GetEngine().RefreshLiveness(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return GetEngine().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }

// Passes the component itself, as routines are stopped here by owner rather than by id.
void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

} // namespace Platform
