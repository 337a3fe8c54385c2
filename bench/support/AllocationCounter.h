#pragma once

#include <cstdint>

namespace BenchSupport {

// Heap allocations made through operator new since the program started. Linking this library
// replaces the global operator new/delete of the benchmark program with counting ones.
std::uint64_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

} // namespace BenchSupport
