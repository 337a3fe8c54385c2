#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

// The game's sound effects. Each is synthesised by the sound bank; none is a recording.
enum class SoundEffect {
    Throw,         // the player's roll leaves the hand
    ComputerThrow, // a computer's roll leaves its hand (played quieter)
    RollLand,      // the roll hits the table or a bottle
    RollSlide,     // the roll slides over the paper
    ZonePay,       // a zone pays (played higher for larger values)
    NextStep,      // a next-step zone chimes
    WalkBack,      // footsteps of a player walking back one step
    Win,           // the fanfare of a won level
    Lose,          // the falling tone of a lost level
    ButtonTap,     // a button is pressed
};

inline constexpr std::size_t kSoundEffectCount = static_cast<std::size_t>(SoundEffect::ButtonTap) + 1;

std::string_view SoundEffectName(SoundEffect effect);

} // namespace Platform
