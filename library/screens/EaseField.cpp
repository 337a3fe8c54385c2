/*
 * Finds the easing whose name equals a field's text by trying each candidate in turn, and reports
 * a failure on the field when none matches.
 */
#include "library/screens/EaseField.h"

#include <string>

#include "platform/core/FieldReader.h"
#include "platform/tween/Easing.h"

namespace Vornkit::Assembly::Screens {

void ReadEase(Platform::FieldReader& fields, std::string_view name, Platform::Ease& ease) {
    if (!fields.Has(name)) return;
    std::string text;
    fields(name, text);
    // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < Platform::kEaseCount; ++i) {
        const auto candidate = static_cast<Platform::Ease>(i);
        if (Platform::Easing::Name(candidate) == text) {
            ease = candidate;
            return;
        }
    }
    fields.Fail(fields.Path() + "." + std::string(name), "unknown easing '" + text + "'");
}

} // namespace Vornkit::Assembly::Screens
