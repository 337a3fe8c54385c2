/*
 * Composes the error's message once, at construction; std::runtime_error keeps its own copy, so
 * the string views need not outlive the call.
 */
#include "library/promise_tools/MissingObjectError.h"

#include <fmt/format.h>

namespace Vornkit::Assembly::Tools {

MissingObjectError::MissingObjectError(std::string_view step, std::string_view what, std::string_view objectName)
    : std::runtime_error(fmt::format("Missing object: {} '{}' of {} was destroyed", what, objectName, step)) {}

} // namespace Vornkit::Assembly::Tools
