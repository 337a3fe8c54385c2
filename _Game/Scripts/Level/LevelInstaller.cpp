/*
 * Declares the signals and bindings that levels, players and rolls share within one level's
 * context. The level and table are taken from components already in the scene, so the scene must
 * contain them.
 */
#include "_Game/Scripts/Level/LevelInstaller.h"

#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/PlayerFinishSignal.h"
#include "_Game/Scripts/Roll/RollControllerFactory.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/level_management/LevelActivatedSignal.h"
#include "library/level_management/LevelResetSignal.h"
#include "library/level_management/LevelStartSignal.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalDeclaration.h"

namespace Tossmark {

void LevelInstaller::InstallBindings(Platform::DiContainer& container) {
    namespace LM = Vornkit::Assembly::LevelManagement;

    container.DeclareSignal<LM::LevelStartSignal>().OptionalSubscribers();
    container.DeclareSignal<LM::LevelResetSignal>().OptionalSubscribers();
    container.DeclareSignal<LM::LevelActivatedSignal>().OptionalSubscribers();
    container.Bind<RollController::Factory>().AsSingle();
    // Players fire this from IncrementStep and LevelController listens from its first frame on;
    // that link is what lets a player's last step end the level.
    container.DeclareSignal<PlayerFinishSignal>();

    container.Bind<TableView>().FromComponentInHierarchy().AsSingle();
    container.Bind<LevelController, LM::AbstractLevel>().FromComponentOnRoot().AsSingle();
}

} // namespace Tossmark
