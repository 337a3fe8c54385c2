#pragma once

// The coroutine library types under one name: the standard header, or the experimental one of
// toolchains whose library predates it (the web build's libc++), which the compiler then uses.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coroutines {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Platform::Coroutines
#else
#include <experimental/coroutine>
namespace Platform::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Platform::Coroutines
#endif
