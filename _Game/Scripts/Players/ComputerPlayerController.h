#pragma once

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "platform/math/Vector.h"

namespace Tossmark {

// A computer opponent: it throws on a random timer (ComputerPlayerInstaller binds
// ComputerPlayerThrowState as its throw state) at an angle drawn from its range.
//
// Scene data, besides the base's: "throwAngle" ([minimum, maximum] in degrees around the vertical
// axis from straight ahead, positive towards +x). A minimum above the maximum is refused with a
// DataFileError naming the field.
class ComputerPlayerController : public AbstractPlayerController {
public:
    // x = minimum, y = maximum throw angle in degrees.
    const Platform::Vector2& ThrowAngle() const { return throwAngle_; }
    void SetThrowAngle(const Platform::Vector2& throwAngle) { throwAngle_ = throwAngle; }

    void ReadFields(Platform::FieldReader& fields);

private:
    Platform::Vector2 throwAngle_{0.0f};
};

} // namespace Tossmark
