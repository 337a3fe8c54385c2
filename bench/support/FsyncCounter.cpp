/*
 * Wraps fsync and fdatasync: each call bumps one shared counter, then forwards to the C library's
 * function and returns its result.
 */
#include "FsyncCounter.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<std::uint64_t> fsyncs{0};

using SyncCall = int (*)(int);

// The C library's own call, found past this program's wrapper.
SyncCall Next(const char* name) { return reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" int fsync(int fd) {
    static const SyncCall next = Next("fsync");
    // Counted before the call, so failed syncs count too.
    fsyncs.fetch_add(1, std::memory_order_relaxed);
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const SyncCall next = Next("fdatasync");
    fsyncs.fetch_add(1, std::memory_order_relaxed);
    return next(fd);
}

namespace BenchSupport {

// Relaxed is enough: the total orders no other memory.
std::uint64_t FsyncCount() { return fsyncs.load(std::memory_order_relaxed); }

} // namespace BenchSupport
