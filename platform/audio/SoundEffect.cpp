/*
 * Gives each sound effect a printable name from a table indexed by the enum's value.
 */
#include "platform/audio/SoundEffect.h"

#include <array>

namespace Platform {

std::string_view SoundEffectName(SoundEffect effect) {
    // Listed in the enum's order, so a new effect needs its name here.
    static constexpr std::array<std::string_view, kSoundEffectCount> kNames = {
        "Throw",    "ComputerThrow", "RollLand", "RollSlide", "ZonePay",
        "NextStep", "WalkBack",      "Win",      "Lose",      "ButtonTap"};
    const auto index = static_cast<std::size_t>(effect);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

} // namespace Platform
