#pragma once

#include <typeinfo>

#include "platform/events/Event.h"

namespace Platform {

// What firing a declared signal does when nobody subscribed to it.
enum class MissingSubscriberHandling {
    Warn,   // the default: a warning "[SignalBus] Fired X without subscribers" in the log
    Ignore, // declared with optional subscribers: nothing
    Throw,  // a subscriber is required: std::logic_error naming the signal
};

// A signal type declared on one bus, with its subscribers. Made by SignalBus::DeclareSignal.
class SignalDeclaration {
public:
    explicit SignalDeclaration(const std::type_info& signal) : signal_(signal) {}
    virtual ~SignalDeclaration();
    SignalDeclaration(const SignalDeclaration&) = delete;
    SignalDeclaration& operator=(const SignalDeclaration&) = delete;

    // Firing without subscribers is normal for this signal.
    SignalDeclaration& OptionalSubscribers() {
        handling_ = MissingSubscriberHandling::Ignore;
        return *this;
    }
    // Firing without subscribers is a fault (an exception).
    SignalDeclaration& RequireSubscriber() {
        handling_ = MissingSubscriberHandling::Throw;
        return *this;
    }
    MissingSubscriberHandling Handling() const { return handling_; }
    const std::type_info& Signal() const { return signal_; }

    virtual int SubscriberCount() const = 0;
    virtual void Unsubscribe(EventToken token) = 0;

    // Applies the handling above; called by a fire that found no subscriber.
    void ReportNoSubscriber() const;

private:
    const std::type_info& signal_;
    MissingSubscriberHandling handling_ = MissingSubscriberHandling::Warn;
};

} // namespace Platform
