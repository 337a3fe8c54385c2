#pragma once

#include "_Game/Scripts/Players/AbstractPlayerController.h"

namespace Tossmark {

// The player on the touch screen: it throws with a swipe (HumanPlayerInstaller binds
// HumanPlayerThrowState as its throw state). It is the player whose finish wins the level.
class HumanPlayerController : public AbstractPlayerController {};

} // namespace Tossmark
