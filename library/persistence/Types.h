#pragma once

#include <cstdint>

namespace Vornkit::Assembly::Persistence {

// The type of a declared persistent value. The numbers are part of the authoring data format.
enum class Types : std::int32_t {
    Int = 0,
    Float = 1,
    Bool = 2,
    String = 3,
};

} // namespace Vornkit::Assembly::Persistence
