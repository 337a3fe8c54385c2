#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
class SplinePath;
class Transform;
} // namespace Platform

namespace Tossmark {

class RollController;
class Settings;
class TableView;

// The mark a roll leaves on the table's paper: a spline path whose points follow the roll while it
// touches the table, at least rollMinPathNodeDistance apart, each flattened onto the paper's local
// plane y = 0. Made by the roll when it lands on the table (RollController::CreateTrail).
//
// Scene data (the trail template): "path" (the SplinePath whose mesh draws the trail) and "mesh"
// (the transform with the trail's mesh renderer on it or below it). Injected from the roll's
// context: the roll, Settings and the table.
class RollTrailView : public Platform::Component, public Platform::Injectable {
public:
    // The last point taken from the roll (as the roll was, before flattening).
    const Platform::Vector3& LastPoint() const { return lastPoint_; }
    bool IsDestroyed() const { return isDestroyed_; }

    // Takes no more points; fades the material's alpha to 0 over rollTrailDisappearDuration and
    // then destroys the trail's object. Without a renderer or a material it is destroyed at once.
    void FadeAndDestruct();

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Throws std::runtime_error naming the trail when its template names no path.
    void OnCreate() override;
    // Turns the trail to the paper's rotation and starts the path afresh with one point where the
    // roll is.
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void AddPoint();

    Platform::Ref<RollController> rollController_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<TableView> tableView_;
    Platform::Ref<Platform::SplinePath> path_;
    Platform::Ref<Platform::Transform> mesh_;
    Platform::Vector3 lastPoint_{0.0f};
    bool isDestroyed_ = false;
};

} // namespace Tossmark
