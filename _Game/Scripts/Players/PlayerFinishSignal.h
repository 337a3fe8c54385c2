#pragma once

#include "platform/core/Ref.h"

namespace Tossmark {

class AbstractPlayerController;

// Fired on the level's signal bus when a player has completed the level's steps.
class PlayerFinishSignal {
public:
    explicit PlayerFinishSignal(Platform::Ref<AbstractPlayerController> player) : player_(std::move(player)) {}

    // The player who finished.
    const Platform::Ref<AbstractPlayerController>& Player() const { return player_; }

private:
    Platform::Ref<AbstractPlayerController> player_;
};

} // namespace Tossmark
