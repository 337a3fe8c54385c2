/*
 * Supplies what one player's context needs to run its state graph: a state machine on a new object
 * of its own, the states, and the controller and views found in the player's hierarchy.
 */
#include "_Game/Scripts/Players/AbstractPlayerInstaller.h"

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Players/PlayerFinishState.h"
#include "_Game/Scripts/Players/PlayerIdleState.h"
#include "_Game/Scripts/Players/PlayerStepBackState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void AbstractPlayerInstaller::InstallBindings(Platform::DiContainer& container) {
    using Vornkit::Assembly::StateMachine::StateMachineController;

    container.Bind<StateMachineController>().FromNewComponentOnNewObject().AsSingle();
    // States carry the data of one run, such as whether a wait is finished, so they are bound per
    // request and not shared like the components.
    container.Bind<PlayerIdleState>().AsPerRequest();
    container.Bind<PlayerWaitForResultState>().AsPerRequest();
    container.Bind<PlayerStepBackState>().AsPerRequest();
    container.Bind<PlayerFinishState>().AsPerRequest();
    container.Bind<AbstractPlayerController>().FromComponentOnRoot().AsSingle();
    container.Bind<CharacterView>().FromComponentInHierarchy().AsSingle();
    container.Bind<EarnView>().FromComponentInHierarchy().AsSingle();
    // The graph also needs PlayerThrowState, which has no binding above; this call is the place
    // for it.
    InstallThrowState(container);
}

} // namespace Tossmark
