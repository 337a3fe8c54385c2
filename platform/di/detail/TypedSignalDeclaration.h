/*
 * Puts a typed event behind the type-erased declaration interface that the bus stores.
 */
#pragma once

#include "platform/di/SignalDeclaration.h"
#include "platform/events/Event.h"

namespace Platform::Detail {

// DeclareSignal stores this under typeid(S), which makes the static_cast in SignalBus::FindTyped
// valid.
template <typename S>
class TypedSignalDeclaration final : public SignalDeclaration {
public:
    TypedSignalDeclaration() : SignalDeclaration(typeid(S)) {}

    int SubscriberCount() const override { return event.SubscriberCount(); }
    void Unsubscribe(EventToken token) override { event.Unsubscribe(token); }

    Event<const S&> event;
};

} // namespace Platform::Detail
