#pragma once

#include <string>

#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

// The tuning of coin flights.
class CurrencySettings {
public:
    // The template (a data path) copied for every flying coin: a UI image.
    std::string currencyUiTemplate;
    // Added to every coin's spawn point, in canvas units.
    Platform::Vector2 spawnOffset{0.0f, 0.0f};
    // Seconds in which a coin turns back upright.
    float rotateOutDuration = 0.5f;
    // Seconds in which a coin grows to its size, and the pause after it.
    float scaleDuration = 0.3f;
    // Seconds of the flight to the target.
    float moveDuration = 0.5f;

    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Vornkit::Assembly::Currency
