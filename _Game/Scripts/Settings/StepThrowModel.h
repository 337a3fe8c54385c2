#pragma once

namespace Platform {
class FieldReader;
}

namespace Tossmark {

// The bar for one step of a level: a throw made by a player who has completed `step` steps is a
// failed throw when its launch speed is below `minimumSpeed`.
class StepThrowModel {
public:
    int step = 0;
    float minimumSpeed = 0.0f;

    // Data: "step", "minimumSpeed".
    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Tossmark
