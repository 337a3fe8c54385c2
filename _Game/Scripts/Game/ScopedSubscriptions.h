#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Tossmark {

// Undoes subscriptions to events that outlive a context (process- or engine-wide events) when the
// context goes: bound as a single instance of the context, it is destroyed with the container.
class ScopedSubscriptions {
public:
    ScopedSubscriptions() = default;
    ScopedSubscriptions(const ScopedSubscriptions&) = delete;
    ScopedSubscriptions& operator=(const ScopedSubscriptions&) = delete;
    ~ScopedSubscriptions() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    }

    // `unsubscribe` runs when this object is destroyed (the last added first).
    void Add(std::function<void()> unsubscribe) { undo_.push_back(std::move(unsubscribe)); }

private:
    std::vector<std::function<void()>> undo_;
};

} // namespace Tossmark
