/*
 * Lets the base factory make the player and only then sets its curve and mode, so code run during
 * creation still sees the defaults.
 */
#include "library/miscellaneous/AnimationCurvePlayerFactory.h"

#include <utility>

namespace Vornkit::Assembly::Miscellaneous::Controller {

Platform::Ref<AnimationCurvePlayer> AnimationCurvePlayer::Factory::Create(
    std::shared_ptr<Model::IScaledAnimationCurve> curve, Modes mode) {
    Platform::Ref<AnimationCurvePlayer> player = Platform::Factory<AnimationCurvePlayer>::Create();
    player->ScaledAnimationCurve = std::move(curve);
    player->Mode = mode;
    return player;
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
