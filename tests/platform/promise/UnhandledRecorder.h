/*
 * Records unhandled promise failures as text for as long as the recorder lives, by subscribing in
 * its constructor and unsubscribing in its destructor.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/promise/Promises.h"

namespace PromiseTestSupport {

// Subscribes to the unhandled-exception event for one test and keeps what arrives as
// "sender|message" texts.
class UnhandledRecorder {
public:
    UnhandledRecorder()
        : token_(Platform::Promises::UnhandledException().Subscribe(
              [this](const Platform::PromiseSender& sender, std::exception_ptr error) {
                  reports_.push_back(sender.ToString() + "|" + Platform::Promises::ExceptionMessage(error));
              })) {}
    ~UnhandledRecorder() { Platform::Promises::UnhandledException().Unsubscribe(token_); }
    // A copy would share the token and unsubscribe it twice, while the handler keeps writing to
    // the object it captured as this.
    UnhandledRecorder(const UnhandledRecorder&) = delete;
    UnhandledRecorder& operator=(const UnhandledRecorder&) = delete;

    const std::vector<std::string>& Reports() const { return reports_; }

private:
    std::vector<std::string> reports_;
    Platform::EventToken token_;
};

} // namespace PromiseTestSupport
