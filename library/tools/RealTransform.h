#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Tools {

// A transform's pose in the forms editors and tuning use: world and local Euler angles as the
// engine reports them (each in [0, 360)) and "flipped", with angles above 180 as negative ones.
// Angles in degrees, applied about z, then x, then y.
class RealTransform : public Platform::Component {
public:
    Platform::Vector3 AbsolutePosition() const;
    // The centre of the object's rendered bounds, or its world position when nothing is drawn.
    Platform::Vector3 AbsolutePositionCenter() const;

    Platform::Vector3 AbsoluteRotation() const;
    void SetAbsoluteRotation(const Platform::Vector3& degrees);
    Platform::Vector3 AbsoluteFlippedRotation() const { return FlipRotation(AbsoluteRotation()); }
    void SetAbsoluteFlippedRotation(const Platform::Vector3& degrees) { SetAbsoluteRotation(UnflipRotation(degrees)); }

    Platform::Vector3 LocalRotation() const;
    void SetLocalRotation(const Platform::Vector3& degrees);
    Platform::Vector3 LocalFlippedRotation() const { return FlipRotation(LocalRotation()); }
    void SetLocalFlippedRotation(const Platform::Vector3& degrees) { SetLocalRotation(UnflipRotation(degrees)); }

    // Each component above 180 less 360 (270 -> -90; 180 stays).
    static Platform::Vector3 FlipRotation(const Platform::Vector3& v);
    // Each component below 180 plus 360 (-90 -> 270, and 10 -> 370; 180 stays): the same orientation.
    static Platform::Vector3 UnflipRotation(const Platform::Vector3& v);

    // True when the object or an active object below it has a MeshRenderer.
    bool HasMeshRenderers() const;
};

} // namespace Vornkit::Assembly::Tools
