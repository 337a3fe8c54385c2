#include "library/views/ParticleSystemView.h"

#include <algorithm>

#include "library/extensions/SceneObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Miscellaneous::View {

using SystemRefs = std::vector<Platform::Ref<Platform::ParticleSystem>>;

void ParticleSystemView::ReadFields(Platform::FieldReader& fields) {
    fields("destroyAfterPlayOnCreate", destroyAfterPlayOnCreate_);
}

void ParticleSystemView::OnCreate() {
    // The flag is tested first, so with it off creation does not gather the systems.
    if (destroyAfterPlayOnCreate_ && PlayOnCreate()) PlayAndDestroySmoothly();
}

SystemRefs ParticleSystemView::Gather(const Platform::SceneObject& object) {
    SystemRefs systems;
    for (Platform::ParticleSystem* system :
         ExtensionMethods::SceneObjects::GetComponentsInChildrenRecursive<Platform::ParticleSystem>(object)) {
        systems.emplace_back(system);
    }
    return systems;
}

const SystemRefs& ParticleSystemView::ParticleSystems() {
    if (!gathered_) {
        // A separate flag marks the list as gathered, so an empty result is not searched for
        // again. Systems added below the object later are not in this list.
        gathered_ = true;
        particleSystems_ = Gather(Owner());
    }
    return particleSystems_;
}

bool ParticleSystemView::PlayOnCreate() {
    const SystemRefs& systems = ParticleSystems();
    return std::any_of(systems.begin(), systems.end(), [](const Platform::Ref<Platform::ParticleSystem>& system) {
        // The null test is needed because the kept list can outlive its systems.
        return system != nullptr && system->PlayOnAwake();
    });
}

void ParticleSystemView::Play() {
    for (const auto& system : ParticleSystems()) {
        if (system != nullptr) system->Play();
    }
}

void ParticleSystemView::Stop() {
    for (const auto& system : ParticleSystems()) {
        if (system != nullptr) system->Stop();
    }
}

void ParticleSystemView::ToggleEmissions(bool enabled) {
    for (const auto& system : ParticleSystems()) {
        if (system != nullptr) system->SetEmissionEnabled(enabled);
    }
}

void ParticleSystemView::PlayAndDestroySmoothly() {
    Play();
    const SystemRefs& systems = ParticleSystems();
    // A looping system never plays out: nothing is destroyed.
    for (const auto& system : systems) {
        if (system != nullptr && system->Loop()) return;
    }
    // With no live system the longest time is 0, so the object is destroyed after a wait of zero
    // length.
    DestroyAfter(LongestPlayOut(systems));
}

void ParticleSystemView::StopAndDestroySmoothly() {
    // A fresh search includes systems added since the kept list was made, which would otherwise go
    // on emitting.
    const SystemRefs systems = Gather(Owner());
    for (const auto& system : systems) system->SetEmissionEnabled(false);
    DestroyAfter(LongestPlayOut(systems));
}

float ParticleSystemView::LongestPlayOut(const SystemRefs& systems) {
    float longest = 0.0f;
    for (const auto& system : systems) {
        // A particle emitted at the very end still needs its lifetime. Systems with 2 + 1.5 and 3
        // + 0.2 seconds give 3.5, although the second has the longer duration.
        if (system != nullptr) longest = std::max(longest, system->Duration() + system->StartLifetime());
    }
    return longest;
}

void ParticleSystemView::DestroyAfter(float seconds) {
    // A new request replaces the pending wait, so the latest delay counts.
    destroyWait_.Kill(false);
    Platform::Sequence wait = Platform::TweenEngine::Of(GetEngine()).CreateSequence();
    // Bound to the scene object: the wait dies with it when something else destroys it first.
    wait.AppendInterval(seconds).SetTarget(Owner());
    wait.OnComplete([object = Platform::Ref<Platform::SceneObject>(Owner())] {
        if (Platform::SceneObject* live = object.Get()) live->GetEngine().Destroy(*live);
    });
    destroyWait_ = wait;
}

} // namespace Vornkit::Assembly::Miscellaneous::View
