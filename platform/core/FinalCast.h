#pragma once

#include <type_traits>
#include <typeinfo>

namespace Platform {

// dynamic_cast to a final class, as a comparison of type ids: a class nothing derives from is
// the object's own type or not at all. Per-frame lookups use it, because a failed dynamic_cast
// walks the whole class hierarchy, and under WebAssembly it costs several times more than natively.
template <typename T, typename From>
std::conditional_t<std::is_const_v<From>, const T, T>* FinalCast(From* from) {
    static_assert(std::is_final_v<T>, "FinalCast needs a final class; use dynamic_cast");
    using Target = std::conditional_t<std::is_const_v<From>, const T, T>;
    if (from == nullptr || typeid(*from) != typeid(T)) return nullptr;
    return static_cast<Target*>(from);
}

} // namespace Platform
