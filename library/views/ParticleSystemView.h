#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// A group of particle effects played and stopped together: the first particle system on its scene
// object and on each object below it (inactive ones included), in pre-order, gathered on first use.
//
// When created with destroyAfterPlayOnCreate and at least one system that plays on creation, it
// plays them and removes its scene object once the longest has played out. A wait that is still
// running when the object goes by other means ends with it and touches nothing.
class ParticleSystemView : public Platform::Component {
public:
    bool DestroyAfterPlayOnCreate() const { return destroyAfterPlayOnCreate_; }
    void SetDestroyAfterPlayOnCreate(bool destroy) { destroyAfterPlayOnCreate_ = destroy; }

    // The gathered systems (kept from the first use on; destroyed ones read null).
    const std::vector<Platform::Ref<Platform::ParticleSystem>>& ParticleSystems();
    // True when at least one gathered system plays when it is created.
    bool PlayOnCreate();

    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    void ToggleEmissions(bool enabled);
    // Plays, then destroys the scene object after the longest (duration + start lifetime) of the
    // systems; never when one of them loops.
    void PlayAndDestroySmoothly();
    // Switches off the emission of every system on the object and below it (gathered afresh,
    // looping ones included) and destroys the object once the longest (duration + start lifetime)
    // has passed, so emitted particles live out their lifetime.
    void StopAndDestroySmoothly();

    // From data: "destroyAfterPlayOnCreate".
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

private:
    static std::vector<Platform::Ref<Platform::ParticleSystem>> Gather(const Platform::SceneObject& object);
    static float LongestPlayOut(const std::vector<Platform::Ref<Platform::ParticleSystem>>& systems);
    // Destroys the scene object after `seconds` of game time, unless it is gone by then.
    void DestroyAfter(float seconds);

    bool destroyAfterPlayOnCreate_ = true;
    std::vector<Platform::Ref<Platform::ParticleSystem>> particleSystems_;
    bool gathered_ = false;
    Platform::Tween destroyWait_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
