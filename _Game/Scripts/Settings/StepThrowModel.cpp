/*
 * Reads one step's minimum throw speed from its data entry.
 */
#include "_Game/Scripts/Settings/StepThrowModel.h"

namespace Tossmark {

void StepThrowModel::ReadFields(Platform::FieldReader& fields) { fields("step", step)("minimumSpeed", minimumSpeed); }

} // namespace Tossmark
