#pragma once

#include "_Game/Scripts/Players/AbstractPlayerInstaller.h"

namespace Tossmark {

// A human player's context: the common player bindings, with HumanPlayerThrowState (a new one per
// request) as its PlayerThrowState.
class HumanPlayerInstaller final : public AbstractPlayerInstaller {
protected:
    void InstallThrowState(Platform::DiContainer& container) override;
};

} // namespace Tossmark
