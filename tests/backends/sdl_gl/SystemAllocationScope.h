#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace TestSupport {

// While it lives, the leak checker ignores new allocations. For SDL's and Mesa's start-up only
// (D-Bus connection, GLX and driver state kept until the process ends), which are not ours to free;
// everything our code allocates is made outside such a scope.
class SystemAllocationScope {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemAllocationScope() { __lsan_disable(); }
    ~SystemAllocationScope() { __lsan_enable(); }
#else
    // User-provided, so a scope that does nothing is no unused variable.
    SystemAllocationScope() {}
    ~SystemAllocationScope() {}
#endif
    SystemAllocationScope(const SystemAllocationScope&) = delete;
    SystemAllocationScope& operator=(const SystemAllocationScope&) = delete;
};

} // namespace TestSupport
