#pragma once

#include <memory>

#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Tossmark {

class AbstractPlayerController;
class RollController;
class Settings;
class TableValueView;
class TableView;

// Waits for the player's current roll to come to rest, then takes its result once: the table's
// zone under the roll (ValueResult; null when it rests outside every zone, which earns nothing)
// goes to AbstractPlayerController::AddValue. Then the clean-up, in game time: after
// rollTrailFadeDelay the trail (if any) and the roll fade out; rollDisappearDelayAfterRow later
// the state finishes. A wait of 0 or less is skipped.
//
// The clean-up goes on when the state is stopped meanwhile (the player set finished). It is ended
// with the promise library's done: a roll destroyed before it fades (the level unloaded) rejects
// it with a MissingObjectError, reported as an unhandled promise exception.
class PlayerWaitForResultState : public Vornkit::Assembly::StateMachine::AbstractState,
                                 public std::enable_shared_from_this<PlayerWaitForResultState> {
public:
    // The zone the roll came to rest in; null until a result is taken, and for none.
    const Platform::Ref<TableValueView>& ValueResult() const { return valueResult_; }
    // The result has been taken (the clean-up is running or done).
    bool HasResult() const { return isFinished_; }

    void Inject(Platform::Injector& injector) override;
    void Tick() override;

private:
    void TakeResult(RollController& roll);
    void StartCleanUp();

    Platform::Ref<TableValueView> valueResult_;
    Platform::Ref<AbstractPlayerController> playerController_;
    Platform::Ref<TableView> tableView_;
    std::shared_ptr<Settings> settings_;
    bool isFinished_ = false; // the result has been taken
};

} // namespace Tossmark
