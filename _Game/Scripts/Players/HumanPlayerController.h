#pragma once

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "library/feedback/IFeedbackObject.h"

namespace Tossmark {

// The player on the touch screen: it throws with a swipe (HumanPlayerInstaller binds
// HumanPlayerThrowState as its throw state). It is the player whose finish wins the level, and
// the only player that is a feedback source: its results are felt, the computers' are not.
class HumanPlayerController : public AbstractPlayerController, public Vornkit::Assembly::Feedback::IFeedbackObject {};

} // namespace Tossmark
