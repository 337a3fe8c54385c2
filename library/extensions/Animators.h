#pragma once

#include <string_view>

#include "platform/render/Animator.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Checks of what an animator plays on layer 0.
class Animators {
public:
    // The current state is named `name` and no cross-fade is running.
    static bool IsPlayingAnimation(const Platform::Animator& animator, std::string_view name);
    // The current state is tagged `tag` and no cross-fade is running.
    static bool IsPlayingAnimationTag(const Platform::Animator& animator, std::string_view tag);
    // A cross-fade is running towards the state named `name`.
    static bool IsTransitioningToAnimation(const Platform::Animator& animator, std::string_view name);
    // A cross-fade is running towards a state tagged `tag`.
    static bool IsTransitioningToAnimationTag(const Platform::Animator& animator, std::string_view tag);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
