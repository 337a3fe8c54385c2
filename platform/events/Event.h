#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Identifies a lambda subscription so that it can be removed again.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

// When an unsubscription made during a raise takes effect for that raise.
enum class EventRemoval {
    // The removed handler is skipped by the raise in progress: the safe choice when handlers may
    // destroy the objects behind other handlers.
    AtOnce,
    // The raise in progress still calls it; later raises do not. For events whose subscribers
    // are promised a whole report: what such a handler captures must stay alive until the raise
    // in progress ends, even once it is unsubscribed.
    FromNextRaise,
};

// A multicast delegate. Handlers are called in subscription order. Raising calls the handlers that
// were subscribed when the raise began: a handler may unsubscribe itself or others (skipped by the
// raise in progress, or not, as the event's EventRemoval says), subscribe new ones (called from the
// next raise on), or destroy the event's owner. Raising allocates nothing; subscribing may.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    explicit Event(EventRemoval removal) : removal_(removal) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (destroyedDuringRaise_ != nullptr) *destroyedDuringRaise_ = true;
    }

    EventToken Subscribe(Handler handler) {
        const EventToken token{++lastId_};
        slots_.push_back(std::make_unique<Slot>(Slot{std::move(handler), token.id, nullptr, {}}));
        ++live_;
        return token;
    }

    // Subscribes obj->method; the same pair unsubscribes it again.
    template <typename C>
    void Subscribe(C* obj, void (C::*method)(Args...)) {
        Slot slot{[obj, method](Args... args) { (obj->*method)(args...); }, ++lastId_, obj, MethodKey(method)};
        slots_.push_back(std::make_unique<Slot>(std::move(slot)));
        ++live_;
    }

    void Unsubscribe(EventToken token) {
        RemoveLast([&](const Slot& s) { return s.id == token.id; });
    }

    // Removes the most recent subscription of obj->method, if any.
    template <typename C>
    void Unsubscribe(C* obj, void (C::*method)(Args...)) {
        const auto key = MethodKey(method);
        RemoveLast([&](const Slot& s) { return s.object == obj && s.method == key; });
    }

    void Clear() {
        for (auto& slot : slots_) Kill(*slot);
        Compact();
    }

    bool HasSubscribers() const { return live_ > 0; }
    int SubscriberCount() const { return live_; }

    // A handler that throws ends the raise; the exception reaches the caller and the event stays usable.
    void Raise(Args... args) {
        if (live_ == 0) return;
        RaiseScope scope(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Slots live on the heap: appending during the raise keeps this reference valid.
            Slot& slot = *slots_[i];
            if (!CalledBy(slot, scope.serial)) continue;
            slot.handler(args...);
            if (scope.destroyed) return;
        }
    }

    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 16>;

    struct Slot {
        Handler handler;
        std::uint64_t id = 0; // 0 once removed
        const void* object = nullptr;
        Key method{};
        // The last raise begun before the removal (0: removed while no raise ran).
        std::uint64_t removedDuringRaise = 0;
    };

    bool CalledBy(const Slot& slot, std::uint64_t raise) const {
        if (slot.id != 0) return true;
        return removal_ == EventRemoval::FromNextRaise && slot.removedDuringRaise >= raise;
    }

    // Marks a raise in progress; restores the event when the raise ends, also by an exception, unless
    // a handler destroyed the event (then only an enclosing raise is told).
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e), outer(e.destroyedDuringRaise_), serial(++e.raiseSerial_) {
            event.destroyedDuringRaise_ = &destroyed;
            ++event.raising_;
        }
        ~RaiseScope() {
            if (destroyed) {
                if (outer != nullptr) *outer = true;
                return;
            }
            --event.raising_;
            event.destroyedDuringRaise_ = outer;
            if (event.raising_ == 0 && event.dead_ > 0) event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

        Event& event;
        bool* const outer;
        const std::uint64_t serial;
        bool destroyed = false;
    };

    template <typename M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <typename Pred>
    void RemoveLast(Pred pred) {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            if ((*it)->id != 0 && pred(**it)) {
                Kill(**it);
                break;
            }
        }
        if (raising_ == 0 && dead_ > 0) Compact();
    }

    void Kill(Slot& slot) {
        if (slot.id == 0) return;
        slot.id = 0;
        if (raising_ > 0) slot.removedDuringRaise = raiseSerial_;
        --live_;
        ++dead_;
        // A running handler must not be destroyed under itself; it is released at compaction.
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->id == 0; });
        dead_ = 0;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    std::uint64_t lastId_ = 0;
    int live_ = 0;
    int dead_ = 0;
    int raising_ = 0;
    std::uint64_t raiseSerial_ = 0;
    EventRemoval removal_ = EventRemoval::AtOnce;
    bool* destroyedDuringRaise_ = nullptr;
};

} // namespace Platform
