/*
 * Tells the roll's container how to supply what the controller and the states request in their
 * Inject methods. Types that are not bound here, such as Settings and the level, have to come from
 * the parent context.
 */
#include "_Game/Scripts/Roll/RollInstaller.h"

#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollFailThrowState.h"
#include "_Game/Scripts/Roll/RollIdleState.h"
#include "_Game/Scripts/Roll/RollMoveOnTableState.h"
#include "_Game/Scripts/Roll/RollMoveToTableState.h"
#include "library/relays/ColliderRelay.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace Tossmark {

void RollInstaller::InstallBindings(Platform::DiContainer& container) {
    using Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay;
    using Vornkit::Assembly::StateMachine::StateMachineController;

    container.Bind<StateMachineController>().FromNewComponentOnNewObject().AsSingle();
    // The states keep data for one entry, such as isRolling_ and isStalled_, which their Begin
    // does not reset, so a reused object would start with old values.
    container.Bind<RollIdleState>().AsPerRequest();
    container.Bind<RollMoveToTableState>().AsPerRequest();
    container.Bind<RollMoveOnTableState>().AsPerRequest();
    container.Bind<RollFailThrowState>().AsPerRequest();
    container.Bind<RollController>().FromComponentOnRoot().AsSingle();
    // One shared body lets a state build on the settings the previous state left.
    container.Bind<Platform::Rigidbody>().FromComponentInHierarchy().AsSingle();
    container.Bind<ColliderRelay>().FromComponentInHierarchy().AsSingle();
    container.Bind<Platform::MeshRenderer>().FromComponentInHierarchy().AsSingle();
}

} // namespace Tossmark
