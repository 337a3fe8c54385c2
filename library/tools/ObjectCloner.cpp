/*
 * Copies a live object, with its children and components, into a new hierarchy. The constructor
 * registers a copy function per concrete component type, and Clone looks it up by the component's
 * runtime type. Clone works in phases whose order matters: check that everything can be cloned,
 * create all objects and components, copy the settings, let the caller adjust the root, and only
 * then pass the result to SceneBuilder::Create. Because creation is finished before copying
 * starts, the CloneMap is complete when the first copy function runs and can redirect references
 * to any part of the hierarchy.
 */
#include "library/tools/ObjectCloner.h"

#include <stdexcept>
#include <vector>

#include "platform/core/BuiltHierarchy.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SplinePath.h"

namespace Vornkit::Assembly::Tools {
namespace {

using namespace Platform;

// Remembers which clone belongs to which original until the copying phase; both pointers are
// borrowed and used only within one Clone call.
struct ClonedComponent {
    const Component* original;
    Component* clone;
};

} // namespace

// None of the copy functions registered here needs its CloneMap. One for a component that refers
// to other objects or components must pass those through Remap, or the clone would keep pointing
// into the original.
ObjectCloner::ObjectCloner() {
    Register<Camera>([](const Camera& from, Camera& to, const CloneMap&) {
        to.SetFieldOfView(from.FieldOfView());
        to.SetClipPlanes(from.NearClipPlane(), from.FarClipPlane());
        to.SetViewportRect(from.ViewportRect());
        to.SetDepth(from.Depth());
        to.SetBackgroundColor(from.BackgroundColor());
    });
    Register<Light>([](const Light& from, Light& to, const CloneMap&) {
        to.SetColor(from.GetColor());
        to.SetIntensity(from.Intensity());
        to.SetAmbientColor(from.AmbientColor());
        to.SetCastsShadows(from.CastsShadows());
    });
    Register<MeshFilter>([](const MeshFilter& from, MeshFilter& to, const CloneMap&) {
        // A path's ribbon belongs to that path: the clone's own path hands the filter its own ribbon.
        const auto* path = from.GetComponent<SplinePath>();
        // A filter showing the ribbon of the path on its own object gets no mesh here; one without
        // a path, or showing another mesh, shares the original's.
        if (path == nullptr || path->GetMesh() != from.SharedMesh()) to.SetSharedMesh(from.SharedMesh());
    });
    Register<MeshRenderer>([](const MeshRenderer& from, MeshRenderer& to, const CloneMap&) {
        to.SetSharedMaterials(from.SharedMaterials());
        to.SetCastsShadows(from.CastsShadows());
        to.SetReceivesShadows(from.ReceivesShadows());
    });
    Register<SplinePath>([](const SplinePath& from, SplinePath& to, const CloneMap&) {
        to.SetWidth(from.Width());
        to.Reserve(from.ControlPointCount());
        for (const Vector3& point : from.ControlPoints()) to.AddControlPoint(point);
    });
    Register<ParticleSystem>([](const ParticleSystem& from, ParticleSystem& to, const CloneMap&) {
        to.SetSettings(from.GetSettings());
        to.SetMaterial(from.GetMaterial());
    });
    Register<Animator>([](const Animator& from, Animator& to, const CloneMap&) {
        // Binding happens at creation, to the clone's own objects.
        to.SetController(from.Controller());
        to.SetSpeed(from.Speed());
        to.SetUnscaledTime(from.UsesUnscaledTime());
    });
    RegisterPhysics();
}

void ObjectCloner::RegisterPhysics() {
    // The clone's body starts at rest, like one made from its template.
    Register<Rigidbody>([](const Rigidbody& from, Rigidbody& to, const CloneMap&) {
        to.SetMass(from.Mass());
        to.SetDrag(from.Drag());
        to.SetAngularDrag(from.AngularDrag());
        to.SetKinematic(from.IsKinematic());
        to.SetDetectCollisions(from.DetectCollisions());
        to.SetUseGravity(from.UseGravity());
    });
    // Captured by value below, because the registered functions run after this method has returned
    // and its locals are gone.
    const auto copyCollider = [](const Collider& from, Collider& to) {
        to.SetCenter(from.Center());
        to.SetTrigger(from.IsTrigger());
    };
    Register<BoxCollider>([copyCollider](const BoxCollider& from, BoxCollider& to, const CloneMap&) {
        copyCollider(from, to);
        to.SetSize(from.Size());
    });
    Register<SphereCollider>([copyCollider](const SphereCollider& from, SphereCollider& to, const CloneMap&) {
        copyCollider(from, to);
        to.SetRadius(from.Radius());
    });
    Register<CapsuleCollider>([copyCollider](const CapsuleCollider& from, CapsuleCollider& to, const CloneMap&) {
        copyCollider(from, to);
        to.SetRadius(from.Radius());
        to.SetHeight(from.Height());
        to.SetDirection(from.Direction());
    });
}

ObjectCloner& ObjectCloner::Of(Engine& engine) { return engine.GetSystem<ObjectCloner>(); }

// Walks the whole hierarchy before Clone creates anything, so a refusal leaves no partial clone
// behind.
void ObjectCloner::RequireCloneable(const SceneObject& object, const std::string& path) const {
    const Transform& transform = object.GetTransform();
    // Compares the exact runtime type: an object whose transform is of a class derived from
    // Transform is refused, since Clone copies only the local position, rotation and scale.
    if (typeid(transform) != typeid(Transform)) {
        throw std::invalid_argument("ObjectTools.Instantiate: '" + path + "' has a " +
                                    ShortTypeNameOf(object.GetTransform()) +
                                    ", which cannot be cloned; instantiate its template instead");
    }
    for (const auto& component : object.Components()) {
        if (component.get() == &object.GetTransform()) continue;
        const Component& source = *component;
        if (!CanClone(typeid(source))) {
            throw std::invalid_argument(
                "ObjectTools.Instantiate: '" + path + "' has a " + ShortTypeNameOf(*component) +
                " component, which cannot be cloned; register it with ObjectCloner or instantiate its "
                "template instead");
        }
    }
    // The path grows on the way down, so a bad component on child "Wheel" of "Car" is reported as
    // 'Car/Wheel'.
    for (const auto& child : object.Children()) RequireCloneable(*child, path + "/" + child->Name());
}

SceneObject& ObjectCloner::Clone(const SceneObject& original, SceneObject* parent,
                                 const std::function<void(SceneObject& clone)>& place, CloneMap* mapOut) {
    RequireCloneable(original, original.Name());
    Engine& engine = original.GetEngine();
    // The parent's scene wins, then the active scene; the original's own scene is the last resort.
    Scene& scene = parent != nullptr ? parent->GetScene()
                                     : (engine.ActiveScene() != nullptr ? *engine.ActiveScene() : original.GetScene());

    CloneMap map;
    BuiltHierarchy built;
    std::vector<ClonedComponent> pairs;
    const std::function<SceneObject&(const SceneObject&, SceneObject*)> build =
        [&](const SceneObject& from, SceneObject* under) -> SceneObject& {
        SceneObject& to = scene.CreateObject(from.Name(), under);
        // Only the outermost call has no parent, so one clone records one root however many
        // children it has.
        if (under == nullptr) built.roots.emplace_back(to);
        to.SetTag(from.Tag());
        to.SetLayer(from.Layer());
        to.SetActive(from.ActiveSelf());
        Transform& transform = to.GetTransform();
        transform.SetLocalPosition(from.GetTransform().LocalPosition());
        transform.SetLocalRotation(from.GetTransform().LocalRotation());
        transform.SetLocalScale(from.GetTransform().LocalScale());
        map.Add(from, to);
        map.Add(from.GetTransform(), transform);
        for (const auto& component : from.Components()) {
            if (component.get() == &from.GetTransform()) continue;
            const Component& source = *component;
            // The lookup is by exact type and throws if there is no entry, which is why
            // RequireCloneable has to run first.
            Component& copy = entries_.at(std::type_index(typeid(source))).add(to);
            copy.SetEnabled(component->Enabled());
            map.Add(*component, copy);
            built.components.emplace_back(copy);
            pairs.push_back({component.get(), &copy});
        }
        for (const auto& child : from.Children()) build(*child, &to);
        return to;
    };
    SceneObject& root = build(original, nullptr);
    try {
        // Attached only now, inside the try, so that a failure here also discards the new objects.
        if (parent != nullptr) root.SetParent(parent, false);
        for (const ClonedComponent& pair : pairs)
            entries_.at(std::type_index(typeid(*pair.original))).copy(*pair.original, *pair.clone, map);
        // Runs after the settings are copied, so what the caller sets on the clone is not
        // overwritten by them.
        if (place) place(root);
    } catch (...) {
        SceneBuilder::Discard(engine, built);
        throw;
    }
    SceneBuilder::Create(engine, built);
    // Filled only on success: when anything above throws, the caller's map keeps its old content,
    // and `place` cannot read the new one through it.
    if (mapOut != nullptr) *mapOut = std::move(map);
    return root;
}

} // namespace Vornkit::Assembly::Tools
