#include "_Game/Scripts/Roll/RollTrailView.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "_Game/Scripts/Roll/MaterialFade.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableView.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SplinePath.h"

namespace Tossmark {

namespace {

// Room for a trail across a whole table at the usual node distance, so adding points while the
// roll slides does not allocate.
constexpr int kReservedPoints = 64;

} // namespace

void RollTrailView::Inject(Platform::Injector& injector) {
    injector.Field(rollController_).Field(settings_).Field(tableView_);
}

void RollTrailView::ReadFields(Platform::FieldReader& fields) { fields("path", path_)("mesh", mesh_); }

void RollTrailView::OnCreate() {
    if (!path_) throw std::runtime_error("RollTrailView '" + Owner().Name() + "' has no path");
}

void RollTrailView::OnFirstFrame() {
    if (!path_ || !rollController_) return;
    // The ribbon lies in the plane of the trail's own up axis: make that the paper's.
    GetTransform().SetRotation(tableView_->TablePaperPosition().Rotation());
    path_->ClearControlPoints();
    path_->Reserve(kReservedPoints);
    AddPoint();
}

void RollTrailView::OnFrame() {
    if (isDestroyed_ || !path_ || !rollController_ || !rollController_->IsOnTable()) return;
    const Platform::Vector3 position = rollController_->GetTransform().Position();
    if (glm::distance(position, lastPoint_) >= settings_->rollMinPathNodeDistance) AddPoint();
}

void RollTrailView::AddPoint() {
    lastPoint_ = rollController_->GetTransform().Position();
    const Platform::Transform& paper = tableView_->TablePaperPosition();
    Platform::Vector3 onPaper = paper.InverseTransformPoint(lastPoint_);
    onPaper.y = 0.0f;
    path_->AddControlPoint(paper.TransformPoint(onPaper));
}

void RollTrailView::FadeAndDestruct() {
    isDestroyed_ = true;
    Platform::MeshRenderer* renderer =
        mesh_ ? mesh_->Owner().GetComponentInChildren<Platform::MeshRenderer>(true) : nullptr;
    MaterialFade::FadeOutAndDestroy(renderer, Owner(), settings_->rollTrailDisappearDuration);
}

} // namespace Tossmark
