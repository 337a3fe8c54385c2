#pragma once

#include <memory>

#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::LevelManagement {
class AbstractLevel;
}

namespace Tossmark {

class RollController;
class Settings;
class TableView;

// The scripted flight from the hand to the table's start line. Every frame the roll moves along
// its direction at its speed, its height follows a straight descent from the release height to the
// start line's height (by how far its z has come), and its speed decays by (1 - dt * rollDrag).
// The state finishes when the roll's z reaches the start line's z; the roll keeps the decayed speed
// for the slide.
//
// A flight whose forward speed has decayed to nearly nothing (at most rollSpeedForDone, and never
// less than StalledSpeed) before the line finishes as stalled instead of hanging in the air; the
// roll's graph then drops it as a failed throw.
class RollMoveToTableState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    // Forward speed at or below which a flight counts as stalled, whatever the tuning says.
    static constexpr float StalledSpeed = 0.01f;

    bool IsStalled() const { return isStalled_; }

    void Inject(Platform::Injector& injector) override;
    // Remembers the release point and direction, turns the roll along the direction and moves it
    // under the level's runtime root, keeping its world pose.
    void Begin() override;
    void Tick() override;

private:
    std::shared_ptr<Settings> settings_;
    Platform::Ref<RollController> rollController_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> levelController_;
    Platform::Ref<TableView> tableView_;
    Platform::Vector3 direction_{0.0f};
    Platform::Vector3 startPos_{0.0f};
    bool isStalled_ = false;
};

} // namespace Tossmark
