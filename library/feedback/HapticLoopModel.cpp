/*
 * Loads a haptic loop's settings from named data fields, handing the pulse type to ReadHapticType
 * because data stores it as a name.
 */
#include "library/feedback/HapticLoopModel.h"

#include "library/feedback/HapticTypeField.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Feedback {

void HapticLoopModel::ReadFields(Platform::FieldReader& fields) {
    ReadHapticType(fields, "hapticType", hapticType_);
    fields("interval", interval_)("scaledTime", scaledTime_);
}

} // namespace Vornkit::Assembly::Feedback
