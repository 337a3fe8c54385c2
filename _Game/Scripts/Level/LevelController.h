#pragma once

#include <memory>
#include <vector>

#include "library/feedback/IFeedbackObject.h"
#include "library/level_management/AbstractLevel.h"
#include "platform/core/Ref.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}
namespace Vornkit::Assembly::Miscellaneous::View {
class ParticleSystemView;
}

namespace Tossmark {

class AbstractPlayerController;
class CameraController;
class PlayerFinishSignal;
class Settings;
class TableView;

// The game's level: the component on the root of every level scene (whose context runs
// LevelInstaller). It knows the level's players, points the follow camera at the human, keeps the
// physics gravity along the table's down axis, turns the first player's finish into the end of the
// level (won when that player is the human) and plays the closing sequences the game flow waits
// for. It is a feedback source.
//
// Scene data: "confettiParticles" (a reference to the ParticleSystemView played on a win; may be
// left out). Injected, besides the level base's: the CameraController, Settings, the TableView and
// the FeedbackController.
//
// The first finish decides the level: a PlayerFinishSignal after it (a second player completing its
// last step in the same frame, a walk that ends after the players were set finished) changes
// nothing, and neither does one after the level was finished from outside (the debug panel). A
// further FinishLevel on a decided level is ignored too, so the game flow closes a level once.
class LevelController : public Vornkit::Assembly::LevelManagement::AbstractLevel,
                        public Vornkit::Assembly::Feedback::IFeedbackObject {
public:
    static constexpr float WinSequenceSeconds = 6.0f;
    static constexpr float LoseSequenceSeconds = 5.0f;

    // The level's players in hierarchy order (collected on the first frame, or when the level is
    // activated before that).
    const std::vector<Platform::Ref<AbstractPlayerController>>& Players() const { return players_; }
    // The player whose finish ended the level; null while nobody has (and after a win or loss
    // decided from outside without a player, see OnFinishLevel).
    const Platform::Ref<AbstractPlayerController>& FinishingPlayer() const { return finishingPlayer_; }
    // The level's table (null once it is gone).
    const Platform::Ref<TableView>& Table() const { return tableView_; }
    // True once the level's result is decided.
    bool IsFinishDecided() const { return finishDecided_; }

    // Finishes the level through the level base unless its result is already decided; a finish
    // after that (the debug panel's, a second one in a row) is logged as a warning and changes
    // nothing: no second deactivation, progression report or LevelFinishedSignal.
    void FinishLevel(bool success) override;

    // The win sequence: every player is set finished (the finishing one as the winner), a heavy
    // haptic pulse with the Light camera shake in game time, the confetti; resolves 6 s of game time
    // later. The camera keeps following the human.
    Platform::Promise<void> PlayWinAnimation();
    // The lose sequence: the camera stops following and moves (z only, over finishCameraDuration) to
    // the finishing player's z plus the camera model's offset z; then every player is set finished
    // (the finishing computer as the winner); resolves 5 s of game time later. Without a finishing
    // player (a loss decided from outside) the camera stays where it stopped. Rejects with
    // MissingObjectError when the camera is gone at the call or the level before the move ends;
    // never resolves when the camera goes during the move (the move dies with it).
    Platform::Promise<void> PlayLoseAnimation();

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Collects the players, points the camera at the first human (its model from the settings,
    // snapped there) and subscribes to PlayerFinishSignal. Throws std::runtime_error naming the
    // level's scene when the level has no HumanPlayerController.
    void OnFirstFrame() override;
    // Writes the physics gravity: the table's down axis times physicsGravity.
    void OnFrame() override;
    void OnDestroy() override;

protected:
    // The base's (the flag and LevelActivatedSignal), then HasControl = `isActivated` for every player.
    void SetActivated(bool isActivated) override;
    // Marks the result as decided. A win decided from outside (no player finished) counts as the
    // first human's finish, so that the win sequence crowns the human.
    Platform::Promise<void> OnFinishLevel(bool success) override;

private:
    void CollectPlayers();
    AbstractPlayerController* FirstHuman() const;
    void PointCameraAt(AbstractPlayerController& human);
    void OnPlayerFinish(const PlayerFinishSignal& signal);
    void SetPlayersFinished();
    void UpdateGravity();

    std::vector<Platform::Ref<AbstractPlayerController>> players_;
    bool playersCollected_ = false;
    Platform::Ref<AbstractPlayerController> finishingPlayer_;
    bool finishDecided_ = false;
    bool subscribed_ = false;

    Platform::Ref<CameraController> cameraController_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<TableView> tableView_;
    Platform::Ref<Vornkit::Assembly::Miscellaneous::View::ParticleSystemView> confettiParticles_;
    Platform::Ref<Vornkit::Assembly::Feedback::FeedbackController> feedbackController_;
};

} // namespace Tossmark
