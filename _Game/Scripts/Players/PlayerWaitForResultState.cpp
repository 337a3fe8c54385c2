/*
 * Polls the player's current roll each tick and, once it rests, scores it and runs a timed
 * clean-up. TakeResult sets isFinished_ before the clean-up starts, so later ticks return at once;
 * the state itself finishes only when the promise chain ends, which can be many frames after the
 * score.
 */
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollTrailView.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/extensions/Promises.h"
#include "library/promise_tools/MissingObjectError.h"
#include "library/promise_tools/PromiseTools.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void PlayerWaitForResultState::Inject(Platform::Injector& injector) {
    injector.Field(playerController_).Field(tableView_).Field(settings_);
}

void PlayerWaitForResultState::Tick() {
    if (isFinished_ || !playerController_) return;
    const Platform::Ref<RollController>& roll = playerController_->CurrentRoll();
    // Having no current roll is not an error here; the state just waits on.
    if (!roll || !roll->IsFinished()) return;
    TakeResult(*roll);
}

void PlayerWaitForResultState::TakeResult(RollController& roll) {
    // Without a table view the result is the same empty handle as for a roll outside the zones,
    // and the clean-up still runs.
    valueResult_ = tableView_ ? tableView_->GetValue(roll.GetTransform().Position()) : Platform::Ref<TableValueView>();
    if (valueResult_) playerController_->AddValue(*valueResult_);
    isFinished_ = true;
    StartCleanUp();
}

void PlayerWaitForResultState::StartCleanUp() {
    using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Promises;
    using Vornkit::Assembly::Tools::MissingObjectError;
    using Vornkit::Assembly::Tools::PromiseTools;

    Platform::Engine& engine = playerController_->GetEngine();
    const Platform::Ref<RollController> roll = playerController_->CurrentRoll();
    // The name is copied now because the error below needs it when the roll no longer exists.
    const std::string rollName = roll->Owner().Name();
    // The chain keeps this state alive: it finishes even after the machine has left it.
    std::shared_ptr<PlayerWaitForResultState> self = shared_from_this();
    const float fadeDelay = settings_->rollTrailFadeDelay;
    const float afterFade = settings_->rollDisappearDelayAfterRow;

    const Platform::Promise<void> faded = PromiseTools::Duration(engine, fadeDelay).Then([roll, rollName] {
        if (!roll) throw MissingObjectError("PlayerWaitForResultState fade-out", "roll", rollName);
        if (const Platform::Ref<RollTrailView>& trail = roll->GetRollTrailView()) trail->FadeAndDestruct();
        roll->FadeAndDestruct();
    });
    // The delays add up: 0.5 s before the fade and 1 s after its start finish the state 1.5 s
    // after the result, whether or not the fade has ended.
    Promises::Duration(faded, engine, afterFade).Then([self] { self->Finish(); }).Done();
}

} // namespace Tossmark
