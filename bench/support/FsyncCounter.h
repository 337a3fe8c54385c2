#pragma once

#include <cstdint>

namespace BenchSupport {

// fsync and fdatasync calls made by the program (every thread, every library) since it started.
// Linking this library puts counting wrappers in front of the C library's.
std::uint64_t FsyncCount();

} // namespace BenchSupport
