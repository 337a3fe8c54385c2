#pragma once

#include <future>

namespace Platform {

// Whether this build can run background work on threads of its own. The web build runs on the
// page's one thread (no shared memory is asked of the page that serves it): work meant for a
// worker runs on the main thread when its result is first asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

// The launch policy for background work: a thread where there are threads, deferred otherwise.
inline constexpr std::launch kBackgroundLaunch = kHasWorkerThreads ? std::launch::async : std::launch::deferred;

} // namespace Platform
