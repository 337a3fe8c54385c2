#pragma once

#include <exception>
#include <string>

#include "platform/events/Event.h"
#include "platform/promise/PromiseSender.h"

namespace Platform {

// The promise library's process-wide parts.
//
// UnhandledException() is where a failure that reaches the end of a chain (Done) without a
// rejection handler, or that a Done handler throws, is raised, exactly once, with the sender (the
// promise Done was called on) and the exception: the event of the engine at work (its
// Engine::UnhandledPromiseException(), see EngineScope), so that engines side by side each hear
// only their own failures; with no engine alive on the thread, the library's own process-wide
// event. A chain not ended with Done stops silently. The game's composition root subscribes to its
// engine's event at start-up and unsubscribes when it goes; a test that subscribes unsubscribes
// before it ends. With no subscriber the failure is dropped.
//
// Raised on the thread that settled the promise (the main thread). A subscriber must not throw:
// an exception it throws is caught, written to Log::Current() as an error and dropped, so that it
// never escapes into whoever resolved or rejected the promise.
class Promises {
public:
    using UnhandledExceptionEvent = Event<const PromiseSender&, std::exception_ptr>;

    static UnhandledExceptionEvent& UnhandledException();

    // The message text of a failure: what() of a standard exception, the text of a thrown string,
    // "unknown exception" for anything else, an empty text for a null pointer.
    static std::string ExceptionMessage(const std::exception_ptr& error);

    // Raises UnhandledException; never throws. Used by the chain ends; exposed for adapters that
    // end chains of their own.
    static void ReportUnhandled(const PromiseSender& sender, const std::exception_ptr& error) noexcept;
};

} // namespace Platform
