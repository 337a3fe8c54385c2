#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/math/Vector.h"

namespace Platform {

class CanvasScaler;
class Engine;
class FieldReader;
class RectTransform;

// The root of a UI tree drawn over the screen. A root canvas (one with no canvas above it) covers
// the whole screen: its rectangle follows the screen's size divided by its scale factor (from a
// CanvasScaler on the same object, else 1), and the UI's world space is the screen itself (x, y in
// pixels from the bottom left). A canvas under another canvas is part of that canvas's tree.
//
// Draw order: root canvases by sorting order, then scene and hierarchy order; inside a canvas,
// parents before children and siblings in order, so the last sibling is on top.
class Canvas : public Component {
public:
    // Gives the object a RectTransform if it has none yet.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows the screen.
    void OnFrame() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Scene data: "sortingOrder". Gives the object its RectTransform at once, so that the
    // children read after it measure from its rectangle.
    void ReadFields(FieldReader& fields);

    RectTransform& GetRectTransform() const;
    bool IsRootCanvas() const;
    // The root canvas this canvas belongs to (itself for a root canvas).
    Canvas& RootCanvas();
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's rectangle size, in canvas units.
    Vector2 Size() const;

    // Lays a root canvas out for the current screen and scaler; does nothing when neither changed
    // since the last time, or for a nested canvas.
    void RefreshLayout();

    // The nearest canvas on `object` or above it, or nullptr.
    static Canvas* Of(const SceneObject& object);
    // The enabled root canvases on active objects of every open scene, in draw order (bottom
    // first). Clears `out` first; allocates nothing once `out` has grown.
    static void RootCanvases(Engine& engine, std::vector<Canvas*>& out);

private:
    // The scaler on this object, looked up again only when its components change (a lookup per
    // frame showed in profiles).
    const CanvasScaler* Scaler();
    // Whether the objects above and their components are as they were at the last root check.
    bool AncestorsUnchanged() const;

    // The last root check, with what it saw above (each ancestor and its components version).
    // Nothing seen above stands for no parent: a root.
    mutable std::vector<std::pair<const SceneObject*, std::uint64_t>> ancestorsSeen_;
    mutable Ref<Canvas> canvasAbove_;
    mutable bool rootSeen_ = true;

    int sortingOrder_ = 0;
    Ref<CanvasScaler> scaler_;
    std::uint64_t scalerLookedUpAt_ = ~std::uint64_t{0};
    ScreenMetrics laidOutFor_{0, 0, 0.0f};
    float laidOutScale_ = 0.0f;
};

} // namespace Platform
