#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/physics/BoxCollider.h"

namespace Vornkit::NonAssembly::LevelManagement {

// The playable box of a level: the box collider on the same object (made a trigger, so it blocks
// nothing), which Generate() can surround with invisible walls, a floor and a ceiling.
class LevelBounds : public Platform::Component {
public:
    bool GenerateOnStart() const { return generateOnStart_; }
    void SetGenerateOnStart(bool generate) { generateOnStart_ = generate; }
    // Gap between the box's side faces and the side walls, in world units.
    float Offset() const { return offset_; }
    void SetOffset(float offset) { offset_ = offset; }
    // Thickness of every wall, the floor and the ceiling.
    float Thickness() const { return thickness_; }
    void SetThickness(float thickness) { thickness_ = thickness; }
    bool MakeFloor() const { return makeFloor_; }
    void SetMakeFloor(bool make) { makeFloor_ = make; }
    bool MakeCeil() const { return makeCeil_; }
    void SetMakeCeil(bool make) { makeCeil_ = make; }

    // The box collider on the same object, looked up on first use and kept; nullptr without one.
    Platform::BoxCollider* BoundsCollider();
    // Centre: the object's world position plus the collider's centre; size: the collider's size.
    // The object's rotation and scale are not applied. Throws std::logic_error without a collider.
    Platform::Bounds GetBounds();
    // The collider's centre becomes the new centre in the object's local space, its size the new size.
    void SetBounds(const Platform::Bounds& bounds);
    // The object's position plus x, y and z drawn in that order from the engine's random
    // generator, each within plus or minus the box's half size (the collider's centre is not added).
    Platform::Vector3 RandomPosition();
    // The floor made by the last Generate(), or null.
    Platform::BoxCollider* Floor() const { return floor_.Get(); }

    // Puts the direct children on this object's layer, then adds four side walls (and a floor and
    // a ceiling when asked) as new children with solid box colliders. Each call adds a new set.
    // Throws std::logic_error without a box collider.
    void Generate();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Platform::BoxCollider& RequireCollider();
    Platform::BoxCollider& AddWall(const char* name, const Platform::Vector3& localPosition,
                                   const Platform::Vector3& size);

    Platform::Ref<Platform::BoxCollider> floor_;
    bool generateOnStart_ = true;
    float offset_ = 0.0f;
    float thickness_ = 0.0f;
    bool makeFloor_ = false;
    bool makeCeil_ = false;
    Platform::Ref<Platform::BoxCollider> boundsCollider_;
};

} // namespace Vornkit::NonAssembly::LevelManagement
