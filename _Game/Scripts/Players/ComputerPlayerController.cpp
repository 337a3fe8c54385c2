/*
 * Reads the base player's scene fields first, then the angle range, and reports a failure when the
 * minimum exceeds the maximum; equal bounds pass.
 */
#include "_Game/Scripts/Players/ComputerPlayerController.h"

#include "platform/core/FieldReader.h"

namespace Tossmark {

void ComputerPlayerController::ReadFields(Platform::FieldReader& fields) {
    AbstractPlayerController::ReadFields(fields);
    fields("throwAngle", throwAngle_);
    if (throwAngle_.x > throwAngle_.y) fields.Fail(fields.Path() + ".throwAngle", "the minimum is above the maximum");
}

} // namespace Tossmark
