#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/di/Injectable.h"
#include "platform/events/Event.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
class SignalBus;
} // namespace Platform

namespace Vornkit::Assembly::Integrations {

// The one way in to the publisher's advertising services: rewarded videos, interstitials, the
// banner, cross-promotion, consent screens, A/B cohorts and custom events. This build carries no
// publisher SDK, so every operation is simulated with the values set in data:
//   - a rewarded video ends after one second of real time (so a paused game still gets it),
//     watched, or cancelled when simulateCancelRvs is set;
//   - an interstitial closes after simulateInterstitialDuration seconds of game time;
//   - rewarded-video availability is the simulateRvAvailable switch;
//   - everything else does nothing or only logs.
// The operations, promises and notifications are the contract a real integration keeps.
//
// Data fields: simulateCancelRvs (false), simulateRvAvailable (true), simulateInterstitialDuration
// (seconds, 0). Injected: the signal bus, on which RvLoadedSignal is fired in the tolerant way.
class SaffraMediator : public Platform::Component, public Platform::Injectable {
public:
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);

    // Whether a rewarded video can be shown now.
    bool IsRvAvailable() const { return simulateRvAvailable_; }
    // Raised with the new availability of rewarded video.
    Platform::Event<bool>& OnRvLoadedChange() { return onRvLoadedChange_; }

    // Shows a rewarded video for the placement `tag`. Resolves when it was watched, rejects with
    // "Simulate cancelling RV" when it was cancelled (no reward). Availability is not consulted.
    // Settles one real second later, whatever the time scale; never if this component goes first.
    virtual Platform::Promise<void> ShowRv(const std::string& tag);
    // Shows an interstitial if one is due; resolves when it has closed: after
    // simulateInterstitialDuration seconds of game time, or already when that is 0 or less.
    virtual Platform::Promise<void> TryShowInterstitialAd();

    // When interstitials may show: a start-up delay and a time between ads in seconds, and a
    // number of games between ads. Simulated: no effect.
    void SetInterstitialAdsDisplayConditions(std::int32_t startUpDelay, std::int32_t timeBetweenAds,
                                             std::int32_t gamesBetweenAds);
    // Simulated: logs "[SaffraMediator] Show banner: True" (or False).
    void ToggleShowBanner(bool toggle);
    // Simulated: no effect.
    void ToggleShowCrossPromo(bool toggle);
    void ShowGdprBanner();
    void ToggleShowGdprSettings();
    // The player's A/B cohort; empty when there is none (always, simulated).
    std::string GetPlayerCohort() const;
    // Simulated: no effect. `eventProperties` maps names to any values (a JSON object).
    void TrackCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties);
    // Simulated: logs a warning only.
    void ShowAbTestDebugWindow();

    bool SimulateCancelRvs() const { return simulateCancelRvs_; }
    void SetSimulateCancelRvs(bool cancel) { simulateCancelRvs_ = cancel; }
    float SimulateInterstitialDuration() const { return simulateInterstitialDuration_; }
    void SetSimulateInterstitialDuration(float seconds) { simulateInterstitialDuration_ = seconds; }
    // Switches simulated availability; a change is announced as a real one would be
    // (OnRvLoadedChange, then RvLoadedSignal). Setting the value it has announces nothing.
    void SetSimulateRvAvailable(bool available);

    void OnFirstFrame() override;

private:
    Platform::Routine SettleRvLater(Platform::Promise<void> promise);
    Platform::Routine ResolveAfterGameSeconds(Platform::Promise<void> promise, float seconds);
    void OnSimulateRvAvailableChanged();
    void RvAvailabilityChanged(bool available);

    bool simulateCancelRvs_ = false;
    bool simulateRvAvailable_ = true;
    float simulateInterstitialDuration_ = 0.0f;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    Platform::Event<bool> onRvLoadedChange_;
};

} // namespace Vornkit::Assembly::Integrations
