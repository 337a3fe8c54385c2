/*
 * Resolves a signal type to its nearest declaration, walking from this bus up through its parents.
 * Firing, subscribing and unsubscribing all go through this lookup, so a declaration on an inner
 * bus hides a parent's for the same type.
 */
#include "platform/di/SignalBus.h"

#include <stdexcept>
#include <string>

#include "platform/core/Object.h"

namespace Platform {

SignalDeclaration* SignalBus::Find(const std::type_info& signal) const {
    const std::type_index key(signal);
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_.get()) {
        const auto it = bus->declarations_.find(key);
        if (it != bus->declarations_.end()) return it->second.get();
    }
    return nullptr;
}

// A null operation selects the duplicate-declaration message, which DeclareSignal uses; otherwise
// the operation is a verb phrase such as "subscribe to".
void SignalBus::ThrowUndeclared(const std::type_info& signal, const char* operation) {
    const std::string name = ShortTypeName(signal);
    if (operation == nullptr) throw std::logic_error("SignalBus: " + name + " is already declared on this bus");
    throw std::logic_error("SignalBus: cannot " + std::string(operation) + " " + name +
                           ": it is not declared on this bus or its parents");
}

void SignalBus::Unsubscribe(const SignalSubscription& subscription) {
    if (!subscription) return;
    if (SignalDeclaration* declaration = Find(*subscription.signal)) declaration->Unsubscribe(subscription.token);
}

} // namespace Platform
