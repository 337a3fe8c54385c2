#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/EngineSystem.h"
#include "platform/services/IHapticsBackend.h"

namespace Platform {

class Engine;

// The engine's haptics: plays one pulse of a given type through the backend in use. Without a
// backend (the headless default) pulses go nowhere but are still counted. The window backend
// installs the device's own; tests install a RecordingHapticsBackend.
class Haptics final : public EngineSystem {
public:
    // The engine's haptics service (made where the engine is assembled).
    static Haptics& Of(Engine& engine);

    // Replaces the backend with a new T made from `args`; returns it.
    template <typename T, typename... Args>
    T& UseBackend(Args&&... args) {
        auto backend = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *backend;
        SetBackend(std::move(backend));
        return ref;
    }
    // nullptr leaves the service without a backend.
    void SetBackend(std::unique_ptr<IHapticsBackend> backend) { backend_ = std::move(backend); }
    IHapticsBackend* Backend() const { return backend_.get(); }

    // Plays one pulse. HapticType::None plays nothing and is not counted.
    void Pulse(HapticType type);
    // Pulses asked for so far (None excluded).
    std::int64_t PulseCount() const { return pulseCount_; }

private:
    std::unique_ptr<IHapticsBackend> backend_;
    std::int64_t pulseCount_ = 0;
};

} // namespace Platform
