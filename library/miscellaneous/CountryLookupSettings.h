#pragma once

#include <string>

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Where and how patiently the country lookup asks. In data: {"endpoint": ..., "connectTimeoutSeconds":
// ..., "timeoutSeconds": ...}; absent fields keep the defaults below.
struct CountryLookupSettings {
    // A geo-IP service that answers a plain GET with a JSON object carrying "country" and
    // "countryCode". The default service answers over plain HTTP only on its free tier.
    std::string endpoint = "http://ip-api.com/json";
    // Time to reach the server, and for the whole request.
    float connectTimeoutSeconds = 10.0f;
    float timeoutSeconds = 30.0f;

    void ReadFields(Platform::FieldReader& fields) {
        fields("endpoint", endpoint)("connectTimeoutSeconds", connectTimeoutSeconds)("timeoutSeconds", timeoutSeconds);
    }
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
