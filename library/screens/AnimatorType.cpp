/*
 * Loads a stored animator kind as two plain strings, without checking that the class exists.
 */
#include "library/screens/AnimatorType.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Screens::Controller {

void AnimatorType::ReadFields(Platform::FieldReader& fields) { fields("assemblyName", assemblyName_)("name", name_); }

} // namespace Vornkit::Assembly::Screens::Controller
