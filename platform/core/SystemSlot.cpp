/*
 * Counts up from 0 atomically, so concurrent callers get distinct numbers.
 */
#include "platform/core/SystemSlot.h"

#include <atomic>

namespace Platform::Detail {

std::size_t NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace Platform::Detail
