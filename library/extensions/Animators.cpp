/*
 * Answers which state an animator is in or heading for on layer 0. During a cross-fade from A to B
 * the playing checks are false for both states, and only the transitioning checks can be true, for
 * B. Outside a cross-fade it is the reverse.
 */
#include "library/extensions/Animators.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

bool Animators::IsPlayingAnimation(const Platform::Animator& animator, std::string_view name) {
    return !animator.IsInTransition(0) && animator.GetCurrentStateInfo(0).IsName(name);
}

bool Animators::IsPlayingAnimationTag(const Platform::Animator& animator, std::string_view tag) {
    return !animator.IsInTransition(0) && animator.GetCurrentStateInfo(0).IsTag(tag);
}

// The next state is looked at only once a cross-fade is known to be running.
bool Animators::IsTransitioningToAnimation(const Platform::Animator& animator, std::string_view name) {
    return animator.IsInTransition(0) && animator.GetNextStateInfo(0).IsName(name);
}

bool Animators::IsTransitioningToAnimationTag(const Platform::Animator& animator, std::string_view tag) {
    return animator.IsInTransition(0) && animator.GetNextStateInfo(0).IsTag(tag);
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
