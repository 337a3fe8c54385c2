#pragma once

#include <string_view>

namespace Platform {

// A snapshot of a state an Animator plays. The names view the controller's data and stay valid
// while the animator keeps that controller. An empty info (no state) has an empty name.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    // Cycles played: 0 at the start, 1 at the end of the first cycle, 2.5 halfway through a third loop.
    float normalizedTime = 0.0f;
    // Seconds one cycle takes at the state's speed.
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
    bool IsTag(std::string_view stateTag) const { return !name.empty() && tag == stateTag; }
};

} // namespace Platform
