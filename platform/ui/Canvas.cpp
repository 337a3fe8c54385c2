/*
 * Lays root canvases out to fill the screen and lists them in draw order. A canvas is in its
 * engine's registry while enabled, and its layout is refreshed on enabling, on each frame and on
 * request, with remembered inputs making an unchanged screen cheap. Only a root writes its
 * rectangle and scale; nested canvases read the scale through their root. RootCanvases filters the
 * registry, then sorts by sorting order and hierarchy position.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) ++depth;
    return depth;
}

int SceneOrder(const Engine& engine, const Scene& scene) {
    const auto& scenes = engine.Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].get() == &scene) return static_cast<int>(i);
    }
    // A scene that is not open gets -1 and so sorts before the open ones.
    return -1;
}

// Whether `a` comes before `b` walking the open scenes depth-first (parents before children).
bool HierarchyBefore(const Engine& engine, const SceneObject& a, const SceneObject& b) {
    if (&a.GetScene() != &b.GetScene()) return SceneOrder(engine, a.GetScene()) < SceneOrder(engine, b.GetScene());
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = Depth(a);
    int dy = Depth(b);
    // Lifts the deeper object until both walks stand at the same depth: with depths 3 and 1, x
    // climbs two parents and y stays.
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    if (x == y) return Depth(a) < Depth(b); // an ancestor comes first
    // Climbs in step until both nodes share a parent, where sibling order decides. Objects under
    // different scene roots stop at the roots, whose parents are both null.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

} // namespace

void Canvas::OnCreate() {
    RectTransform::Require(Owner());
    RefreshLayout();
}

void Canvas::ReadFields(FieldReader& fields) {
    RectTransform::Require(Owner());
    fields("sortingOrder", sortingOrder_);
}

void Canvas::OnEnable() {
    CanvasRegistry::Of(GetEngine()).Add(*this);
    RefreshLayout();
}

void Canvas::OnDisable() { CanvasRegistry::Of(GetEngine()).Remove(*this); }

void Canvas::OnFrame() { RefreshLayout(); }

RectTransform& Canvas::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

// Answers from the cache while the ancestors are as recorded; otherwise it finds the canvas above
// again and records every ancestor with its components version. The cache is mutable, so this
// const call can write to it.
bool Canvas::IsRootCanvas() const {
    if (AncestorsUnchanged()) return rootSeen_;
    const SceneObject* parent = Owner().Parent();
    Canvas* above = parent != nullptr ? Of(*parent) : nullptr;
    canvasAbove_ = Ref<Canvas>(above);
    rootSeen_ = above == nullptr;
    ancestorsSeen_.clear();
    for (const SceneObject* node = parent; node != nullptr; node = node->Parent()) {
        ancestorsSeen_.emplace_back(node, node->ComponentsVersion());
    }
    return rootSeen_;
}

bool Canvas::AncestorsUnchanged() const {
    // A canvas above that is being destroyed no longer counts, before its object's list changes.
    if (const Canvas* above = canvasAbove_.Get(); above != nullptr && above->IsDestroying()) return false;
    // A longer chain, another object or a changed version ends the walk early; the count after the
    // loop catches a chain that became shorter, say two ancestors where three were recorded.
    // Recorded pointers are compared but not followed, so they may outlast their objects.
    std::size_t i = 0;
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent(), ++i) {
        if (i == ancestorsSeen_.size() || ancestorsSeen_[i].first != node ||
            ancestorsSeen_[i].second != node->ComponentsVersion()) {
            return false;
        }
    }
    return i == ancestorsSeen_.size();
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // Keeps going after the first match, so the topmost canvas wins, not the nearest.
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (Canvas* above = node->GetComponent<Canvas>()) root = above;
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    // The scale is 0 until the first layout; 1 stands in so that callers can divide by it.
    return root.laidOutScale_ > 0.0f ? root.laidOutScale_ : 1.0f;
}

Vector2 Canvas::Size() const { return GetRectTransform().Size(); }

void Canvas::RefreshLayout() {
    if (!IsCreated() || !IsRootCanvas()) return;
    const ScreenMetrics screen = InputSystem::ScreenOf(GetEngine());
    const Vector2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const CanvasScaler* scaler = Scaler();
    const float scale = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    // The exact comparison is enough, because the same screen and scaler settings give the same
    // scale again.
    if (screen == laidOutFor_ && scale == laidOutScale_) return;
    laidOutFor_ = screen;
    laidOutScale_ = scale;

    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rect.SetPivot(Vector2(0.5f));
    // The size is in canvas units but the position in pixels. A 2160x3840 screen at scale 2 gives
    // a 1080x1920 rectangle, scaled up by 2 around its centre pivot at (1080, 1920).
    rect.SetSizeDelta(screenSize / scale);
    rect.SetLocalScale(Vector3(scale, scale, 1.0f));
    rect.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    rect.SetPosition(Vector3(screenSize * 0.5f, 0.0f));
}

const CanvasScaler* Canvas::Scaler() {
    const CanvasScaler* cached = scaler_.Get();
    // A scaler being destroyed may still be in the component list with the version unchanged, so
    // it is checked separately. The initial version of all ones forces the first lookup.
    if (scalerLookedUpAt_ != Owner().ComponentsVersion() || (cached != nullptr && cached->IsDestroying())) {
        scaler_ = Ref<CanvasScaler>(GetComponent<CanvasScaler>());
        scalerLookedUpAt_ = Owner().ComponentsVersion();
    }
    return scaler_.Get();
}

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

void Canvas::RootCanvases(Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : CanvasRegistry::Of(engine).Canvases()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    // A stable insertion sort: there are few canvases, and std::stable_sort would allocate.
    const auto below = [&engine](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return HierarchyBefore(engine, a->Owner(), b->Owner());
    };
    // Everything before it is already sorted; the rotation moves *it to its place there. Sorting
    // orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. upper_bound puts equals after those already
    // placed, which keeps the sort stable.
    for (auto it = out.begin(); it != out.end(); ++it)
        std::rotate(std::upper_bound(out.begin(), it, *it, below), it, it + 1);
}

} // namespace Platform
