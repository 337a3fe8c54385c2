/*
 * Carries out a declaration's choice for a signal fired without subscribers: stay silent, log a
 * warning or throw.
 */
#include "platform/di/SignalDeclaration.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace Platform {

SignalDeclaration::~SignalDeclaration() = default;

void SignalDeclaration::ReportNoSubscriber() const {
    switch (handling_) {
        case MissingSubscriberHandling::Ignore:
            return;
        case MissingSubscriberHandling::Warn:
            Log::Current().Warning("[SignalBus] Fired " + ShortTypeName(signal_) + " without subscribers");
            return;
        // The exception passes through SignalBus::Fire or TryFire to the code that fired, so
        // TryFire tolerates only undeclared signals.
        case MissingSubscriberHandling::Throw:
            throw std::logic_error("SignalBus: fired " + ShortTypeName(signal_) +
                                   ", which requires a subscriber, without one");
    }
}

} // namespace Platform
