#pragma once

#include <memory>

#include "library/miscellaneous/AnimationCurvePlayer.h"
#include "platform/core/Ref.h"
#include "platform/di/Factory.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Makes curve players in the context where it is bound (DiContainer::BindFactory), each a new
// component on a new scene object of that context, injected and created.
class AnimationCurvePlayer::Factory : public Platform::Factory<AnimationCurvePlayer> {
public:
    // A new player of `curve` on the clock `mode`, not yet playing. Throws std::logic_error when the
    // factory's context is gone.
    Platform::Ref<AnimationCurvePlayer> Create(std::shared_ptr<Model::IScaledAnimationCurve> curve,
                                               Modes mode = Modes::Scaled);
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
