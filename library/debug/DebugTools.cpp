#include "library/debug/DebugTools.h"

#include <fmt/format.h>

namespace Vornkit::Assembly::Miscellaneous::Debug {

std::string DebugTools::Format(const std::type_info& sourceType, std::string_view message) {
    return fmt::format("[{0}] {1}", Platform::ShortTypeName(sourceType), message);
}

void DebugTools::Write(Platform::LogLevel level, const std::type_info& sourceType, std::string_view message,
                       const Platform::Object* context) {
    Platform::Log::Current().Write(level, Format(sourceType, message), context);
}

} // namespace Vornkit::Assembly::Miscellaneous::Debug
