#pragma once

#include <string>
#include <typeinfo>

namespace Vornkit::Assembly::Screens::detail {

// The class's full name with its namespaces ("Vornkit::Assembly::...::ScaleScreenElementAnimator").
std::string QualifiedTypeName(const std::type_info& type);

} // namespace Vornkit::Assembly::Screens::detail
