#include "GlDriverResidency.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

// libdbus, which SDL starts and never shuts down, keeps a buffer the leak checker cannot trace.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace WindowTests {
namespace {

int PinDriverModule(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    const bool driver =
        name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos ||
        name.find("libLLVM") != std::string_view::npos || name.find("libGLX_mesa") != std::string_view::npos;
    // Opening a loaded module again with RTLD_NODELETE keeps it loaded for good.
    if (driver) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void KeepGlDriverLoaded() {
    static const bool pinned = [] {
        dl_iterate_phdr(PinDriverModule, nullptr);
        return true;
    }();
    (void)pinned;
}

} // namespace WindowTests
