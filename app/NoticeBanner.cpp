/*
 * Shows the current notice in a strip built from UI objects in its own scene. Each input phase
 * makes sure the strip exists, asks the notices what is showing, and updates the text and
 * visibility to match. The objects are held through Refs, which is how a closed scene is noticed
 * and built again.
 */
#include "NoticeBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Notices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tossmark::App {
namespace {

// Above every screen of the game.
constexpr int kSortingOrder = 1000;
// In canvas units, which the canvas scaler relates to screen pixels.
constexpr float kHeight = 120.0f;

} // namespace

void NoticeBanner::OnInputPhase() {
    // Build sets text_ and banner_ together, so testing the text covers both. A scene that is
    // already unloading counts as gone, or the notice would be written to a strip about to vanish.
    if (!text_ || text_->Owner().GetScene().IsUnloading()) Build();
    const Platform::Notice* notice = Platform::Notices::Of(engine_).Showing(kShownSeconds);
    if (notice == nullptr) {
        if (banner_->ActiveSelf()) banner_->SetActive(false);
        return;
    }
    // Text and active state are touched only when they differ, as this runs every frame and a
    // notice stays up for many.
    if (text_->GetText() != notice->text) text_->SetText(notice->text);
    if (!banner_->ActiveSelf()) banner_->SetActive(true);
}

std::string NoticeBanner::ShownText() const {
    // Before the first Build both Refs are empty, and the test of text_ keeps banner_ from being
    // used.
    if (!text_ || !banner_->ActiveSelf()) return {};
    return text_->GetText();
}

void NoticeBanner::Build() {
    Platform::Scene& scene = engine_.CreateScene("Notices");
    Platform::SceneObject& root = scene.CreateObject("Notice Canvas");
    root.UseTransform<Platform::RectTransform>();
    root.AddComponent<Platform::Canvas>().SetSortingOrder(kSortingOrder);
    root.AddComponent<Platform::CanvasScaler>();

    Platform::SceneObject& banner = scene.CreateObject("Notice", &root);
    auto& strip = banner.UseTransform<Platform::RectTransform>();
    // Both anchors lie on the top edge, from left to right, so the width follows the screen and a
    // size delta of 0 adds nothing to it.
    strip.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip.SetSizeDelta({0.0f, kHeight});
    // The position is that of the strip's middle: 60 units down, a strip of 120 touches the top
    // edge.
    strip.SetAnchoredPosition({0.0f, -kHeight / 2.0f});
    auto& background = banner.AddComponent<Platform::Image>();
    background.SetColor(Platform::Color(0.1f, 0.1f, 0.12f, 0.85f));
    // Neither the strip nor its text takes touches, so controls underneath still get them.
    background.SetRaycastTarget(false);

    Platform::SceneObject& line = scene.CreateObject("Notice Text", &banner);
    auto& area = line.UseTransform<Platform::RectTransform>();
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The text fills the strip less 48 units of width, a margin of 24 on each side.
    area.SetSizeDelta({-48.0f, 0.0f});
    auto& text = line.AddComponent<Platform::Text>();
    text.SetFontSize(40.0f);
    text.SetAlignment(Platform::TextAlignment::MiddleCenter);
    text.SetColor(Platform::Color::White());
    text.SetRaycastTarget(false);

    // Built hidden. OnInputPhase shows it in the same call if a notice is up.
    banner.SetActive(false);
    banner_ = Platform::Ref<Platform::SceneObject>(banner);
    text_ = Platform::Ref<Platform::Text>(text);
}

} // namespace Tossmark::App
