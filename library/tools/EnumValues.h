#pragma once

namespace Vornkit::Assembly::Tools {

// The declared values of an enumeration, for EnumTools (C++ cannot list them by itself).
// Specialise it next to the enumeration with a constexpr array of every value, in declaration order:
//
//   template <>
//   struct Vornkit::Assembly::Tools::EnumValues<HapticTypes> {
//       static constexpr std::array values{HapticTypes::LightImpact, HapticTypes::HeavyImpact};
//   };
template <typename E>
struct EnumValues;

} // namespace Vornkit::Assembly::Tools
