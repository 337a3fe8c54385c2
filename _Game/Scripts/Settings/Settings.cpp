/*
 * Fills the tuning record from named data fields and then checks it as a whole. ReadFields copies
 * the values into the members first, because the later checks need the final paths, step count and
 * step list. The step check uses the same lookup that callers get, so both agree on which entry
 * counts.
 */
#include "_Game/Scripts/Settings/Settings.h"

#include "platform/core/DataPath.h"
#include "platform/core/FieldReader.h"

namespace Tossmark {

namespace {

// An empty path passes, so a template may stay unnamed here. A failure is reported under the
// record's own path with the field name appended.
void CheckTemplatePath(Platform::FieldReader& fields, const char* name, const std::string& path) {
    if (!path.empty() && !Platform::DataPath::IsSafe(path)) {
        fields.Fail(fields.Path() + "." + name, "'" + path + "' is not a safe data path");
    }
}

} // namespace

// Searches in list order, so entries need no sorting. The pointer leads into the vector and holds
// only until the list changes.
const StepThrowModel* Settings::FindStepThrowModel(int step) const {
    for (const StepThrowModel& model : playerStepThrowModels) {
        if (model.step == step) return &model;
    }
    return nullptr;
}

void Settings::ReadFields(Platform::FieldReader& fields) {
    fields("cameraModel", cameraModel);
    fields("playerThrowSpeed", playerThrowSpeed)("playerMinSpeedToThrow", playerMinSpeedToThrow);
    fields("playerThrowMaxAngle", playerThrowMaxAngle)("playerWalkSpeed", playerWalkSpeed);
    fields("playerStepThrowModels", playerStepThrowModels)("playerUpdateMoneyDuration", playerUpdateMoneyDuration);
    fields("playerEarnMoneyColor", playerEarnMoneyColor)("playerEarnNextStepColor", playerEarnNextStepColor);
    fields("levelStepDistance", levelStepDistance)("levelSteps", levelSteps);
    fields("finishCameraDuration", finishCameraDuration);
    fields("finishRotateCharacterToCameraDuration", finishRotateCharacterToCameraDuration);
    fields("computerMinMaxStrength", computerMinMaxStrength)("computerThrowInterval", computerThrowInterval);
    fields("rollDrag", rollDrag)("rollSpeedForHighDrag", rollSpeedForHighDrag)("rollHighDrag", rollHighDrag);
    fields("rollSpeedForDone", rollSpeedForDone)("rollDisappearDelay", rollDisappearDelay);
    fields("rollDisappearDelayAfterRow", rollDisappearDelayAfterRow)("rollMinPathNodeDistance",
                                                                     rollMinPathNodeDistance);
    fields("rollTrailFadeDelay", rollTrailFadeDelay)("rollTrailDisappearDuration", rollTrailDisappearDuration);
    fields("physicsGravity", physicsGravity)("rollPrefab", rollPrefab)("rollTrailPrefab", rollTrailPrefab);

    CheckTemplatePath(fields, "rollPrefab", rollPrefab);
    CheckTemplatePath(fields, "rollTrailPrefab", rollTrailPrefab);
    // With levelSteps at 3, steps 0, 1 and 2 each need an entry, while an extra one for step 3 is
    // accepted. At zero or below, nothing is required.
    for (int step = 0; step < levelSteps; ++step) {
        if (FindStepThrowModel(step) == nullptr) {
            fields.Fail(
                fields.Path() + ".playerStepThrowModels",
                "no entry for step " + std::to_string(step) + " (levelSteps is " + std::to_string(levelSteps) + ")");
        }
    }
}

} // namespace Tossmark
