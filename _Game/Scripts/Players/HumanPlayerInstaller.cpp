/*
 * Makes requests for a PlayerThrowState yield the swipe-driven state, a new one each time.
 */
#include "_Game/Scripts/Players/HumanPlayerInstaller.h"

#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void HumanPlayerInstaller::InstallThrowState(Platform::DiContainer& container) {
    container.Bind<PlayerThrowState>().To<HumanPlayerThrowState>().AsPerRequest();
}

} // namespace Tossmark
