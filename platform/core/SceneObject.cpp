/*
 * Keeps the tree of scene objects and each object's component list. Ownership sits in unique_ptr
 * lists, the parent's children or the scene's roots, while parent_, scene_ and transform_ are
 * plain pointers that must change together with those lists. Reparenting moves the owning pointer
 * between lists, then brings scene, pose and active state into line. Activity flows downwards: an
 * object's own flag is combined with its parent's result, and the subtree is visited only where
 * the combined value changes. Entry 0 of the component list is the transform.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {

// The transform is wired by hand and marked created at once, so entry 0 is filled before another
// component can be attached. The new object is in no sibling list yet: SiblingIndex gives -1 until
// its owner stores it.
SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->engine_ = &GetEngine();
    transform->callbacks_ = kNoFrameCallbacks;
    transform->created_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, so that a child never outlives the parent it points at.
    children_.clear();
    components_.clear();
}

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("SceneObject '" + Name() + "': layer " + std::to_string(layer) + " is outside 0..31");
    // Setting the same layer again returns before the components are notified.
    if (layer == layer_) return;
    layer_ = layer;
    // The live list is walked here, not a snapshot, so OnOwnerChanged must not add or remove
    // components of this object.
    for (const auto& component : components_) component->OnOwnerChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent only the flag is
    // recorded: the combined value stays false and nothing is notified until the parent becomes
    // active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk. A child whose own flag is off stays inactive whichever
    // way its parent goes, so its whole subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = GetEngine();
    // Components may add or destroy components from their callbacks: walk a snapshot of handles.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components_.size());
    // Starts at 1 to leave out the transform in entry 0.
    for (std::size_t i = 1; i < components_.size(); ++i) snapshot.emplace_back(components_[i].get());
    for (auto& ref : snapshot) {
        Component* component = ref.Get();
        if (component == nullptr) continue;
        // Routines are stopped before the liveness refresh when going inactive; becoming active
        // again does not restart them here.
        if (!now) engine.Routines().StopAll(*component);
        engine.RefreshLiveness(*component);
    }
    std::vector<Ref<SceneObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    for (auto& child : children) {
        // A callback may have destroyed the child or moved it to another parent, whose state
        // SetParent has then given it. The current member is passed on rather than `now`, since a
        // callback may have switched this object again.
        if (SceneObject* c = child.Get(); c != nullptr && c->parent_ == this)
            c->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

SceneObject* SceneObject::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& child : children_) {
        // Names need not be unique, so a failed branch does not end the search: for "Body/Hand"
        // with two children named "Body", the second is tried when the first has no "Hand".
        if (child->Name() != first) continue;
        if (slash == std::string::npos) return child.get();
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        // An object counts as a child of itself, which SetParent relies on to refuse both itself
        // and its descendants with one test.
        if (node == &ancestor) return true;
    }
    return false;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

std::size_t SceneObject::SiblingCount() const { return const_cast<SceneObject*>(this)->SiblingList().size(); }

int SceneObject::SiblingIndex() const {
    const auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = SiblingIndex();
    // Out-of-range indexes go to the nearest end: with 4 siblings, 9 becomes 3 and -2 becomes 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // `to` is the final position, counted after the removal: moving A to 2 in A, B, C, D leaves B,
    // C, D, and the insert gives B, C, A, D.
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("SceneObject '" + Name() +
                                    "' cannot become a child of itself or of its descendant '" + parent->Name() + "'");
    }
    Transform& transform = GetTransform();
    // The world pose is read before parent_ changes, because it is computed through the current
    // parent.
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();

    // SiblingList follows parent_, so the old list must be fetched before parent_ is reassigned.
    // `self` then keeps the object alive between the two lists.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    Scene& target = parent ? parent->GetScene() : *scene_;
    parent_ = parent;
    (parent ? parent->children_ : target.roots_).push_back(std::move(self));
    if (&target != scene_) MoveToScene(target);

    // The cached world values still include the old parent, also when only the local pose is kept.
    transform.MarkDirty();
    if (keepWorldPose) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        // Local scale is world scale divided by the parent's, per axis: 6 under a parent of 2
        // becomes 3. A parent axis of 0 gives 0 instead of a division by zero.
        const Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3(1.0f);
        transform.SetLocalScale(Vector3(parentScale.x != 0.0f ? scale.x / parentScale.x : 0.0f,
                                        parentScale.y != 0.0f ? scale.y / parentScale.y : 0.0f,
                                        parentScale.z != 0.0f ? scale.z / parentScale.z : 0.0f));
    }
    // Comes last, so that callbacks run by a change of activity see the finished tree and pose.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (const auto& component : components_) component->OnOwnerChanged();
    for (const auto& child : children_) child->MoveToScene(scene);
}

void SceneObject::CreateAttached(Component& component) { GetEngine().CreateComponent(component); }

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t frameCallbacks) {
    // Owner, engine and callbacks are set before the component enters the list; creating it is
    // left to the caller.
    component->owner_ = this;
    component->engine_ = &GetEngine();
    component->callbacks_ = frameCallbacks;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    return *components_.back();
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component& component) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &component; });
    // A component that is not in this list gives null and leaves the version alone.
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    ++componentsVersion_;
    return owned;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->owner_ = this;
    transform->engine_ = &GetEngine();
    transform->callbacks_ = kNoFrameCallbacks;
    transform->created_ = true;
    // The pose must be copied while the old transform still exists: the assignment to entry 0
    // below destroys it.
    transform->CopyLocalPoseFrom(*transform_);
    transform_ = transform.get();
    components_[0] = std::move(transform);
    transform_->MarkDirty();
}

} // namespace Platform
