/*
 * Drops None, counts what remains and forwards it to the backend when one is set.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Engine.h"

namespace Platform {

Haptics& Haptics::Of(Engine& engine) { return engine.GetSystem<Haptics>(); }

void Haptics::Pulse(HapticType type) {
    if (type == HapticType::None) return;
    ++pulseCount_;
    if (backend_) backend_->Play(type);
}

} // namespace Platform
