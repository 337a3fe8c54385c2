/*
 * Picks the event that unhandled promise failures are raised on, turns exception pointers into
 * text, and keeps whatever a subscriber throws from leaving the noexcept reporting call.
 */
#include "platform/promise/Promises.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Log.h"

namespace Platform {

Promises::UnhandledExceptionEvent& Promises::UnhandledException() {
    if (Engine* engine = EngineScope::Innermost()) return engine->UnhandledPromiseException();
    static UnhandledExceptionEvent withoutEngine;
    return withoutEngine;
}

std::string Promises::ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        // An exception_ptr can't be looked into directly, so the failure is thrown again and the
        // catch clauses sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        return text != nullptr ? text : "";
    } catch (...) {
        return "unknown exception";
    }
}

void Promises::ReportUnhandled(const PromiseSender& sender, const std::exception_ptr& error) noexcept {
    try {
        UnhandledException().Raise(sender, error);
    } catch (...) {
        // Building the text or logging it may throw too, and an exception leaving a noexcept
        // function would end the program.
        try {
            Log::Current().Error("A handler of unhandled promise exceptions threw while handling " + sender.ToString() +
                                 ": " + ExceptionMessage(std::current_exception()));
        } catch (...) {
            // Nothing is left to tell; the failure must not reach the code that settled the promise.
        }
    }
}

} // namespace Platform
