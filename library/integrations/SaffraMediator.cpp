/*
 * Simulates an advertising service for the game. Rewarded videos and interstitials hand back a
 * promise that a routine on this component settles after a wait, or that is already resolved when
 * there is nothing to wait for. A change of availability takes one path, from the setter through
 * RvAvailabilityChanged to the event's subscribers and then to the signal bus.
 */
#include "library/integrations/SaffraMediator.h"

#include <stdexcept>

#include "library/debug/DebugTools.h"
#include "library/integrations/RvLoadedSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"

namespace Vornkit::Assembly::Integrations {

using Miscellaneous::Debug::DebugTools;

namespace {
constexpr double kSimulatedRvSeconds = 1.0;
}

void SaffraMediator::Inject(Platform::Injector& injector) { injector.Field(signalBus_); }

// Writes the availability flag directly, so a value loaded from data announces nothing, unlike one
// set through SetSimulateRvAvailable.
void SaffraMediator::ReadFields(Platform::FieldReader& fields) {
    fields("simulateCancelRvs", simulateCancelRvs_)("simulateRvAvailable", simulateRvAvailable_);
    fields("simulateInterstitialDuration", simulateInterstitialDuration_);
}

void SaffraMediator::OnFirstFrame() {
    GetEngine().GetLog().Warning("Saffra is not integrated / SAFFRA is not set as scripting define symbol", &Owner());
}

Platform::Promise<void> SaffraMediator::ShowRv(const std::string& tag) {
    DebugTools::Log(*this, "show RV with tag '" + tag + "'");
    Platform::Promise<void> promise;
    StartRoutine(SettleRvLater(promise));
    return promise;
}

Platform::Routine SaffraMediator::SettleRvLater(Platform::Promise<void> promise) {
    co_await Platform::WaitSecondsRealtime{kSimulatedRvSeconds};
    // Read after the wait, so a change of the flag during the simulated video still decides how it
    // ends.
    if (simulateCancelRvs_) {
        promise.Reject(std::runtime_error("Simulate cancelling RV"));
    } else {
        promise.Resolve();
    }
}

Platform::Promise<void> SaffraMediator::TryShowInterstitialAd() {
    DebugTools::Log(*this, "try show interstitial ad");
    Platform::Promise<void> promise;
    if (simulateInterstitialDuration_ <= 0.0f) {
        promise.Resolve();
    } else {
        // The duration is handed over by value: changing the setting now affects the next
        // interstitial, not the one being shown.
        StartRoutine(ResolveAfterGameSeconds(promise, simulateInterstitialDuration_));
    }
    return promise;
}

Platform::Routine SaffraMediator::ResolveAfterGameSeconds(Platform::Promise<void> promise, float seconds) {
    co_await Platform::WaitSeconds{seconds};
    promise.Resolve();
}

void SaffraMediator::SetInterstitialAdsDisplayConditions(std::int32_t, std::int32_t, std::int32_t) {}

void SaffraMediator::ToggleShowBanner(bool toggle) {
    DebugTools::Log(*this, toggle ? "Show banner: True" : "Show banner: False");
}

void SaffraMediator::ToggleShowCrossPromo(bool) {}

void SaffraMediator::ShowGdprBanner() {}

void SaffraMediator::ToggleShowGdprSettings() {}

std::string SaffraMediator::GetPlayerCohort() const { return {}; }

void SaffraMediator::TrackCustomEvent(const std::string&, const nlohmann::json&) {}

void SaffraMediator::ShowAbTestDebugWindow() {
    GetEngine().GetLog().Warning("SAFFRA not integrated in this build", &Owner());
}

void SaffraMediator::SetSimulateRvAvailable(bool available) {
    if (available == simulateRvAvailable_) return;
    // Stored before the announcement, so a subscriber that asks IsRvAvailable gets the new value.
    simulateRvAvailable_ = available;
    OnSimulateRvAvailableChanged();
}

void SaffraMediator::OnSimulateRvAvailableChanged() { RvAvailabilityChanged(simulateRvAvailable_); }

void SaffraMediator::RvAvailabilityChanged(bool available) {
    if (onRvLoadedChange_.HasSubscribers()) onRvLoadedChange_.Raise(available);
    // The bus is null until injection has run; a change before that reaches the event's
    // subscribers only.
    if (signalBus_) signalBus_->TryFire(RvLoadedSignal(available));
}

} // namespace Vornkit::Assembly::Integrations
