/*
 * Translates a haptic pulse name in data into its enum value through a fixed table.
 */
#include "library/feedback/HapticTypeField.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Feedback {

void ReadHapticType(Platform::FieldReader& fields, std::string_view name, Platform::HapticType& value) {
    using Platform::HapticType;
    // The strings are the data format: an enumerator can be renamed in code, but its string must
    // keep matching what data files contain.
    fields.ReadEnum(name, value,
                    {{"Selection", HapticType::Selection},
                     {"Success", HapticType::Success},
                     {"Warning", HapticType::Warning},
                     {"Failure", HapticType::Failure},
                     {"LightImpact", HapticType::LightImpact},
                     {"MediumImpact", HapticType::MediumImpact},
                     {"HeavyImpact", HapticType::HeavyImpact},
                     {"None", HapticType::None}});
}

} // namespace Vornkit::Assembly::Feedback
