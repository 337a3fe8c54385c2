#pragma once

#include <string>

#include "library/miscellaneous/CountryLookupSettings.h"
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"
#include "platform/promise/Promise.h"

namespace Platform {
struct WebResponse;
}

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Finds the device's country by its IP address, once per device: on its first frame it resolves
// CountryCode with the code a subclass has kept (CountryCodePersistent), or else asks the geo-IP
// service of its settings without holding up frames, keeps the answer and resolves with it.
//
// Failures reject CountryCode and store nothing, so the next run asks again; nothing is retried
// within a run. Each is written to the engine's log as a warning, and the rejection carries the
// same text: an error status or a network failure (the request's error text), an answer that is
// not a JSON object with text fields, or one without a two-letter countryCode.
// HTTPS answers are verified (certificate and host name). If the component is destroyed or its
// object deactivated before the answer comes, the request is cancelled and CountryCode stays
// pending.
//
// Data fields: "settings" (CountryLookupSettings).
class AbstractCountryController : public Platform::Component {
public:
    // The answer of the lookup, read from JSON by field name.
    struct CountryModel {
        std::string country;
        std::string countryCode;
    };

    // The two-letter country code; pending until the lookup ends.
    const Platform::Promise<std::string>& CountryCode() const { return countryCode_; }

    const CountryLookupSettings& Settings() const { return settings_; }
    // Takes effect for a lookup not yet started (before the first frame).
    void SetSettings(CountryLookupSettings settings) { settings_ = std::move(settings); }

    void ReadFields(Platform::FieldReader& fields) { fields("settings", settings_); }

    void OnFirstFrame() override;

protected:
    // The code kept across runs; empty when none has been kept yet.
    virtual std::string CountryCodePersistent() const = 0;
    virtual void SetCountryCodePersistent(const std::string& countryCode) = 0;

private:
    Platform::Routine LookUp();
    void Conclude(const Platform::WebResponse& response);
    void Fail(const std::string& error);

    CountryLookupSettings settings_;
    Platform::Promise<std::string> countryCode_;
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
