#pragma once

#include <string>
#include <vector>

#include "_Game/Scripts/Settings/StepThrowModel.h"
#include "library/camera/CameraModel.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
}

namespace Tossmark {

// The game's one tuning record, shared by every context (SettingsInstaller binds one instance).
// Plain data: distances in world units, speeds in world units per second, durations in seconds,
// angles in degrees. Nothing writes it at run time but the debug options (playerThrowSpeed).
class Settings {
public:
    // Given to the level's follow camera when a level starts; the lose sequence also uses its
    // offset's z.
    Vornkit::Assembly::Camera::Model::CameraModel cameraModel;
    // Multiplier from an input vector (a swipe in pixels, a computer's strength vector) to a throw
    // vector, whose length is the roll's launch speed.
    float playerThrowSpeed = 0.0f;
    // Throw vectors shorter than this start no throw.
    float playerMinSpeedToThrow = 0.0f;
    // A throw starts only within this angle of straight up on the screen.
    float playerThrowMaxAngle = 0.0f;
    // Speed of the step-back walk.
    float playerWalkSpeed = 0.0f;
    // One entry per step a player may be at (0 to levelSteps - 1); the first entry for a step counts.
    std::vector<StepThrowModel> playerStepThrowModels;
    float playerUpdateMoneyDuration = 0.0f;
    Platform::Color playerEarnMoneyColor = Platform::Color::White();
    Platform::Color playerEarnNextStepColor = Platform::Color::White();
    // How far a player walks back (along world -Z) per step, and the steps that finish a level.
    float levelStepDistance = 0.0f;
    int levelSteps = 0;
    float finishCameraDuration = 0.0f;
    float finishRotateCharacterToCameraDuration = 0.0f;
    // Ranges: x = minimum, y = maximum.
    Platform::Vector2 computerMinMaxStrength{0.0f};
    Platform::Vector2 computerThrowInterval{0.0f};
    // The flight's per-frame decay (speed *= 1 - dt * rollDrag) and the slide's rigid-body drag.
    float rollDrag = 0.0f;
    // On the table: below rollSpeedForHighDrag the drag is rollHighDrag; below rollSpeedForDone the
    // roll counts as stopped.
    float rollSpeedForHighDrag = 0.0f;
    float rollHighDrag = 0.0f;
    float rollSpeedForDone = 0.0f;
    // From the roll stopping (or touching the ground) until it counts as finished.
    float rollDisappearDelay = 0.0f;
    // From the start of the fade-out until the player's wait for the result ends.
    float rollDisappearDelayAfterRow = 0.0f;
    // Minimum distance between two consecutive trail points.
    float rollMinPathNodeDistance = 0.0f;
    // From the result being taken until the roll and its trail start fading; the fade's duration.
    float rollTrailFadeDelay = 0.0f;
    float rollTrailDisappearDuration = 0.0f;
    // Strength of the gravity kept along the table's down axis.
    float physicsGravity = 0.0f;
    // Data paths of the roll's and the trail's templates.
    std::string rollPrefab;
    std::string rollTrailPrefab;

    // The first entry of playerStepThrowModels for `step`, or nullptr when there is none.
    const StepThrowModel* FindStepThrowModel(int step) const;

    // Reads every field by its name. Besides the reader's own checks (types, unknown fields), fails
    // with DataFileError for a template path that is not a safe data path and for a step from 0 to
    // levelSteps - 1 without an entry in playerStepThrowModels (naming the step), so that a bad
    // asset stops the start instead of a throw in the middle of a level.
    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Tossmark
