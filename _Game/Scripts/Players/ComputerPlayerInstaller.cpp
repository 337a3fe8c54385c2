/*
 * Supplies the throw state that the common player bindings leave to subclasses.
 */
#include "_Game/Scripts/Players/ComputerPlayerInstaller.h"

#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/ComputerPlayerThrowState.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void ComputerPlayerInstaller::InstallThrowState(Platform::DiContainer& container) {
    container.Bind<PlayerThrowState>().To<ComputerPlayerThrowState>().AsPerRequest();
    // ComputerPlayerThrowState injects the controller by this type to read its angles.
    container.Bind<ComputerPlayerController>().FromComponentOnRoot().AsSingle();
}

} // namespace Tossmark
