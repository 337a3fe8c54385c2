#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace Platform {

class Collider;
class MeshRenderer;
class Scene;
class SceneObject;

// Finds what a ray from the editor's camera meets in a scene: the nearest enabled mesh renderer
// (its world box first, then its triangles) or enabled collider (its exact box, sphere or capsule,
// triggers included, so that invisible zones can be picked) on an active object. Objects under a
// canvas belong to the UI and are left out.
//
// A hit names the object hit and the object a click selects, which may be an ancestor: see
// SelectionOf.
class ScenePicker {
public:
    struct Hit {
        SceneObject* object = nullptr;    // what the ray met
        SceneObject* selection = nullptr; // what a click on it selects
        float distance = 0.0f;            // along the ray, in world units
        Vector3 point{0.0f};
    };
    // Maps the object hit to the one a click selects.
    using SelectionRule = std::function<SceneObject*(SceneObject& hit)>;

    ScenePicker();
    explicit ScenePicker(SelectionRule rule) : rule_(std::move(rule)) {}

    // The nearest hit in `scene`; a hit with no object when the ray meets nothing.
    Hit Pick(const Scene& scene, const Ray& ray) const;

    // The default rule: a click selects the whole of what the hit belongs to. From the object hit,
    // go up while the object only shows something (renderers, mesh filters, texts, particles,
    // animators) or only groups things, and stop at the first object that carries behaviour or a
    // collider: the zone above its quad, the table above its top or its legs' group. An object
    // without components whose parent carries none either is a piece of a plain group and stands for
    // itself (a bottle among the bottles). Above all that, an object with a context of its own is
    // an actor (a player) and is selected whole.
    static SceneObject* SelectionOf(SceneObject& hit);

private:
    void PickObject(SceneObject& object, const Ray& ray, Hit& best) const;
    static std::optional<float> HitRenderer(const MeshRenderer& renderer, const Ray& ray);
    static std::optional<float> HitCollider(const Collider& collider, const Ray& ray);

    SelectionRule rule_;
};

} // namespace Platform
