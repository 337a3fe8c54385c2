#include "library/debug/DebugTools.h"

#include <fmt/format.h>

namespace Vornkit::Assembly::Miscellaneous::Debug {

std::string DebugTools::Format(const std::type_info& sourceType, std::string_view message) {
    return fmt::format("[{0}] {1}", Platform::ShortTypeName(sourceType), message);
}

void DebugTools::Write(Platform::LogLevel level, const std::type_info& sourceType, std::string_view message,
                       const Platform::Object* context) {
    Platform::Log& log = Platform::Log::Current();
    // A switched-off log drops information lines: they are not formatted for nothing (the class
    // name is demangled each time, and every state a machine starts writes one).
    if (level == Platform::LogLevel::Info && !log.Enabled()) return;
    log.Write(level, Format(sourceType, message), context);
}

} // namespace Vornkit::Assembly::Miscellaneous::Debug
