#pragma once

#include "_Game/Scripts/Players/AbstractPlayerInstaller.h"

namespace Tossmark {

// A computer player's context: the common player bindings, with ComputerPlayerThrowState (a new
// one per request) as its PlayerThrowState, and the ComputerPlayerController on the context's root
// by its own type for that state.
class ComputerPlayerInstaller final : public AbstractPlayerInstaller {
protected:
    void InstallThrowState(Platform::DiContainer& container) override;
};

} // namespace Tossmark
