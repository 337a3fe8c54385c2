/*
 * Reads one step's number and speed bar from their named data fields.
 */
#include "_Game/Scripts/Settings/StepThrowModel.h"

#include "platform/core/FieldReader.h"

namespace Tossmark {

void StepThrowModel::ReadFields(Platform::FieldReader& fields) { fields("step", step)("minimumSpeed", minimumSpeed); }

} // namespace Tossmark
