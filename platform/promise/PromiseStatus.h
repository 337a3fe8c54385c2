#pragma once

#include <cstdint>

namespace Platform {

// Where a promise stands. A promise leaves Pending once, for Resolved or Rejected, and stays there.
enum class PromiseStatus : std::uint8_t { Pending, Resolved, Rejected };

} // namespace Platform
