#pragma once

#include <cstddef>

namespace Platform::Detail {

// A small number per engine system type, handed out on first use, so that engines find their
// systems by index.
std::size_t NextSystemSlot();

template <typename T>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}

} // namespace Platform::Detail
