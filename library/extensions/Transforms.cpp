/*
 * Changes single coordinates by reading, editing and writing back the whole position, and destroys
 * children either deferred or at once.
 */
#include "library/extensions/Transforms.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {
namespace {

// Axis is the vector index, 0 to 2 for x to z: SetWorld<1> with 9 turns (1, 2, 3) into (1, 9, 3).
template <int Axis>
void SetWorld(Platform::Transform& t, float value) {
    Platform::Vector3 position = t.Position();
    position[Axis] = value;
    t.SetPosition(position);
}

template <int Axis>
void SetLocal(Platform::Transform& t, float value) {
    Platform::Vector3 position = t.LocalPosition();
    position[Axis] = value;
    t.SetLocalPosition(position);
}

} // namespace

void Transforms::SetX(Platform::Transform& t, float x) { SetWorld<0>(t, x); }
void Transforms::SetY(Platform::Transform& t, float y) { SetWorld<1>(t, y); }
void Transforms::SetZ(Platform::Transform& t, float z) { SetWorld<2>(t, z); }
void Transforms::SetLocalX(Platform::Transform& t, float x) { SetLocal<0>(t, x); }
void Transforms::SetLocalY(Platform::Transform& t, float y) { SetLocal<1>(t, y); }
void Transforms::SetLocalZ(Platform::Transform& t, float z) { SetLocal<2>(t, z); }

void Transforms::DestroyChildren(Platform::Transform& t) {
    Platform::SceneObject& owner = t.Owner();
    // Iterating the live list works because destruction is deferred, so no child leaves it during
    // the loop.
    for (const auto& child : owner.Children()) t.GetEngine().Destroy(*child);
}

// Here the list shrinks during the loop, so the count is read again on each pass: three children
// go as indexes 2, 1, 0.
void Transforms::DestroyChildrenImmediate(Platform::Transform& t) {
    Platform::SceneObject& owner = t.Owner();
    Platform::Engine& engine = t.GetEngine();
    while (owner.ChildCount() > 0) engine.DestroyImmediate(owner.Child(owner.ChildCount() - 1));
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
