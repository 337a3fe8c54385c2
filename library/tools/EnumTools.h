#pragma once

#include <type_traits>

#include "library/tools/EnumValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace Vornkit::Assembly::Tools {

template <typename E>
concept ListedEnum = std::is_enum_v<E> && requires {
    EnumValues<E>::values.size();
    EnumValues<E>::values[0];
};

class EnumTools {
public:
    // One of E's declared values (as listed by EnumValues<E>), picked uniformly with the engine's
    // global generator.
    template <ListedEnum E>
    static E RandomEnumValue(Platform::Engine& engine) {
        static_assert(EnumValues<E>::values.size() > 0, "EnumValues must list at least one value");
        const auto& values = EnumValues<E>::values;
        return values[static_cast<std::size_t>(engine.GetRandom().Next(0, static_cast<int>(values.size())))];
    }
};

} // namespace Vornkit::Assembly::Tools
