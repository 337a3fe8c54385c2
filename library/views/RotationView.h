#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// Spins its transform about `axis` at `speed` degrees per second, every frame: about its own axes
// (useLocalAxis) or the world's, in game time (scaledTime) or real time. A zero axis turns nothing.
class RotationView : public Platform::Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    const Platform::Vector3& Axis() const { return axis_; }
    void SetAxis(const Platform::Vector3& axis) { axis_ = axis; }
    bool UseLocalAxis() const { return useLocalAxis_; }
    void SetUseLocalAxis(bool useLocalAxis) { useLocalAxis_ = useLocalAxis; }
    bool ScaledTime() const { return scaledTime_; }
    void SetScaledTime(bool scaledTime) { scaledTime_ = scaledTime; }

    // From data: "speed", "axis", "useLocalAxis", "scaledTime".
    void ReadFields(Platform::FieldReader& fields);
    void OnFrame() override;

private:
    float speed_ = 0.0f;
    Platform::Vector3 axis_{0.0f, 1.0f, 0.0f};
    bool useLocalAxis_ = true;
    bool scaledTime_ = true;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
