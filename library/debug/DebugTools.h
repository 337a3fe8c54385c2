#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace Vornkit::Assembly::Miscellaneous::Debug {

// The library's logging helper: every line carries the run-time class name of the object that
// wrote it, as "[ClassName] message". Lines go to the engine's log, which may be switched off.
class DebugTools {
public:
    template <typename T>
    static void Log(const T& source, std::string_view message, const Platform::Object* context = nullptr) {
        Write(Platform::LogLevel::Info, typeid(source), message, context);
    }
    template <typename T>
    static void LogWarning(const T& source, std::string_view message, const Platform::Object* context = nullptr) {
        Write(Platform::LogLevel::Warning, typeid(source), message, context);
    }
    template <typename T>
    static void LogError(const T& source, std::string_view message, const Platform::Object* context = nullptr) {
        Write(Platform::LogLevel::Error, typeid(source), message, context);
    }

    // "[{0}] {1}" with the short class name and the message.
    static std::string Format(const std::type_info& sourceType, std::string_view message);

private:
    static void Write(Platform::LogLevel level, const std::type_info& sourceType, std::string_view message,
                      const Platform::Object* context);
};

} // namespace Vornkit::Assembly::Miscellaneous::Debug
