#pragma once

#include "platform/di/Installer.h"

namespace Tossmark {

// The bindings of a player's own context (on the player's root object): its state machine (one,
// made on first request as a new component on a new object under the player), PlayerIdleState,
// PlayerWaitForResultState, PlayerStepBackState and PlayerFinishState (a new one per request), the
// AbstractPlayerController on the context's root, and the CharacterView and EarnView found in the
// player's hierarchy. Subclasses bind PlayerThrowState to their kind of throw.
class AbstractPlayerInstaller : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override;

protected:
    virtual void InstallThrowState(Platform::DiContainer& container) = 0;
};

} // namespace Tossmark
