#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Canvas::OnCreate() {
    RectTransform::Require(Owner());
    RefreshLayout();
}

void Canvas::OnEnable() { RefreshLayout(); }

void Canvas::OnFrame() { RefreshLayout(); }

RectTransform& Canvas::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Owner().Parent();
    return parent == nullptr || Of(*parent) == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (Canvas* above = node->GetComponent<Canvas>()) root = above;
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    return root.laidOutScale_ > 0.0f ? root.laidOutScale_ : 1.0f;
}

Vector2 Canvas::Size() const { return GetRectTransform().Size(); }

void Canvas::RefreshLayout() {
    if (!IsCreated() || !IsRootCanvas()) return;
    const ScreenMetrics screen = InputSystem::ScreenOf(GetEngine());
    const Vector2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    if (screen == laidOutFor_ && scale == laidOutScale_) return;
    laidOutFor_ = screen;
    laidOutScale_ = scale;

    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(screenSize / scale);
    rect.SetLocalScale(Vector3(scale, scale, 1.0f));
    rect.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    rect.SetPosition(Vector3(screenSize * 0.5f, 0.0f));
}

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

void Canvas::RootCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& scene : engine.Scenes()) scene->FindComponents<Canvas>(out);
    std::erase_if(out, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas(); });
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

} // namespace Platform
