/*
 * Builds a small playable level as JSON, loads it through the real scene loader and drives it
 * frame by frame. The constructor registers component types, layers, input, haptics and settings
 * and writes the templates; LoadLevel then writes the scene, binds what a level's players resolve,
 * and steps one frame. The order matters, because the scene names types, layers and files that
 * must exist when it is loaded. Accessors such as Human and GiveControl look objects up in the
 * loaded scene, so they can be used only after LoadLevel.
 */
#include "PlayerWorld.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/Game/GameTypes.h"
#include "_Game/Scripts/Players/PlayerTypes.h"
#include "_Game/Scripts/Roll/RollControllerFactory.h"
#include "_Game/Scripts/Table/TableView.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "library/feedback/FeedbackController.h"
#include "library/input/IInputController.h"
#include "library/input/InputController.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Animator.h"
#include "platform/services/Haptics.h"

namespace PlayerTests {

namespace {

namespace LM = Vornkit::Assembly::LevelManagement;

// Makes the level base class usable without adding behaviour. It is registered by name in the
// constructor so the scene data can put it on the level's root, where the AbstractLevel binding
// looks for it.
class TestPlayersLevel : public LM::AbstractLevel {};

// The Throw clip lasts 0.4 s and fires OnThrowEvent halfway, at 0.2 s; in frames of 1/64 s that
// falls within the 13th frame (12.8). Its exit time of 1.0 means the whole clip plays before Idle
// returns. Walk follows a Bool and ends when that is cleared, while Win and Lose can be entered
// from any state and have no transition back to Idle.
const char* const kCharacterAnimator = R"({
  "parameters": [{"name": "throw", "type": "Trigger"}, {"name": "walkBackwards", "type": "Bool"},
                 {"name": "win", "type": "Trigger"}, {"name": "lose", "type": "Trigger"}],
  "clips": [{"name": "Idle", "duration": 1, "loop": true},
            {"name": "Throw", "duration": 0.4, "loop": false, "events": [{"time": 0.2, "function": "OnThrowEvent"}]},
            {"name": "Walk", "duration": 0.5, "loop": true},
            {"name": "Win", "duration": 1, "loop": true},
            {"name": "Lose", "duration": 1, "loop": true}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Throw", "clip": "Throw"}, {"name": "Walk", "clip": "Walk"},
             {"name": "Win", "clip": "Win"}, {"name": "Lose", "clip": "Lose"}],
  "transitions": [{"from": "*", "to": "Throw", "conditions": [{"parameter": "throw"}]},
                  {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
                  {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walkBackwards"}]},
                  {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walkBackwards", "mode": "IfNot"}]},
                  {"from": "*", "to": "Win", "conditions": [{"parameter": "win"}]},
                  {"from": "*", "to": "Lose", "conditions": [{"parameter": "lose"}]}]})";

// Hidden is the resting state. The play trigger starts the 0.5 s Play clip from any state, and
// after its full length, 32 frames of 1/64 s, the animator goes back to Hidden by itself.
const char* const kEarnAnimator = R"({
  "parameters": [{"name": "play", "type": "Trigger"}],
  "clips": [{"name": "Hidden", "duration": 1, "loop": true}, {"name": "Play", "duration": 0.5, "loop": false}],
  "defaultState": "Hidden",
  "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Play", "clip": "Play"}],
  "transitions": [{"from": "*", "to": "Play", "conditions": [{"parameter": "play"}]},
                  {"from": "Play", "to": "Hidden", "hasExitTime": true, "exitTime": 1.0}]})";

const char* const kRollTemplate = R"({"name": "Roll", "components": [
  {"type": "Context", "fields": {"kind": "Object", "installers": [{"type": "RollInstaller"}]}},
  {"type": "RollController"},
  {"type": "Rigidbody", "fields": {"mass": 0.2}},
  {"type": "SphereCollider", "fields": {"radius": 0.1}},
  {"type": "ColliderRelay"},
  {"type": "MeshRenderer"}]})";

// Both references name the trail object itself, since the path and the mesh renderer sit beside
// the view.
const char* const kTrailTemplate = R"({"name": "Trail", "components": [
  {"type": "SplinePath"},
  {"type": "RollTrailView", "fields": {"path": {"ref": "Trail"}, "mesh": {"ref": "Trail"}}}]})";

// A braced pair whose first element is a string becomes a JSON object, so this gives {"ref": path}
// and not an array. Paths start at the scene's root object, as in "Level/Human/Hand".
nlohmann::json Ref(const std::string& path) { return {{"ref", path}}; }

} // namespace

PlayerWorld::PlayerWorld() : EngineFixture(DataFolder::Temporary) {
    Platform::Engine& engine = GetEngine();
    // The scene data refers to layers by name, so the names have to be set before a level is
    // loaded.
    engine.Layers().Set(8, "Table");
    engine.Layers().Set(9, "Ground");
    auto& input = engine.AddSystem<Platform::InputSystem>();
    touches_ = &input.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f});

    haptics_ = &Platform::Haptics::Of(engine).UseBackend<Platform::RecordingHapticsBackend>(&engine.GetTime());
    // Component types are created by name from JSON, so they are registered here, ahead of any
    // LoadLevel call.
    Tossmark::GameTypes::RegisterAll(engine);
    Tossmark::PlayerTypes::Register(engine);
    auto& components = Platform::ComponentRegistry::Of(engine);
    components.Register<TestPlayersLevel>("TestPlayersLevel");

    Tossmark::Settings& s = *settings_;
    s.playerThrowSpeed = 0.01f;
    s.playerMinSpeedToThrow = 1.0f;
    s.playerThrowMaxAngle = 30.0f;
    s.playerWalkSpeed = 2.0f;
    // One entry for each of the three level steps, all with the same threshold of 5. With
    // playerThrowSpeed at 0.01, a swipe of 800 pixels gives a speed of 8 and passes, while one of
    // 300 pixels gives 3 and fails.
    s.playerStepThrowModels = {{0, 5.0f}, {1, 5.0f}, {2, 5.0f}};
    s.playerUpdateMoneyDuration = 0.25f;
    s.playerEarnMoneyColor = Platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
    s.playerEarnNextStepColor = Platform::Color(1.0f, 0.5f, 0.0f, 1.0f);
    s.levelStepDistance = 1.0f;
    s.levelSteps = 3;
    s.finishRotateCharacterToCameraDuration = 0.5f;
    s.computerMinMaxStrength = {700.0f, 900.0f};
    s.computerThrowInterval = {1.0f, 2.0f};
    s.rollDrag = 0.5f;
    s.rollSpeedForHighDrag = 2.0f;
    s.rollHighDrag = 4.0f;
    s.rollSpeedForDone = 0.3f;
    s.rollDisappearDelay = 0.25f;
    s.rollDisappearDelayAfterRow = 0.25f;
    s.rollMinPathNodeDistance = 0.2f;
    s.rollTrailFadeDelay = 0.25f;
    s.rollTrailDisappearDuration = 0.25f;
    s.physicsGravity = 9.81f;
    s.rollPrefab = "Prefabs/Roll.json";
    s.rollTrailPrefab = "Prefabs/Trail.json";
    // The container is given the same shared object that Settings() hands out, so tests and game
    // code work on one set of values. It is bound in the root, which becomes the parent of the
    // level's container.
    root_->Bind<Tossmark::Settings>().FromInstance(settings_);

    WriteTemplates();
}

void PlayerWorld::WriteTemplates() {
    WriteDataFile("Animations/Character.json", kCharacterAnimator);
    WriteDataFile("Animations/Earn.json", kEarnAnimator);
    WriteDataFile("Prefabs/Roll.json", kRollTemplate);
    WriteDataFile("Prefabs/Trail.json", kTrailTemplate);
}

// Describes one player as a child of "Level". The human and computer variants differ only in the
// installer, the controller type and the throw angle; the angle is ignored for a human. The hand
// is at y 1.2 and 0.5 ahead of the player, so at world z -2.5, which leaves 1.5 to the table's
// start line at z -1.
nlohmann::json PlayerWorld::PlayerObject(const std::string& name, bool human, float x, Platform::Vector2 throwAngle) {
    // The references below are absolute paths built from this prefix, so they resolve only while
    // the level's root object is called "Level" and player names differ.
    const std::string path = "Level/" + name;
    nlohmann::json controllerFields = {{"rollContainer", Ref(path + "/Hand")}};
    if (!human) controllerFields["throwAngle"] = {throwAngle.x, throwAngle.y};
    const nlohmann::json installers = {{{"type", human ? "HumanPlayerInstaller" : "ComputerPlayerInstaller"}}};
    return {{"name", name},
            {"position", {x, 0.0f, -3.0f}},
            {"components",
             {{{"type", "Context"}, {"fields", {{"kind", "Object"}, {"installers", installers}}}},
              {{"type", human ? "HumanPlayerController" : "ComputerPlayerController"}, {"fields", controllerFields}}}},
            {"children",
             {{{"name", "Figure"},
               {"components",
                {{{"type", "Animator"}, {"fields", {{"controller", "Animations/Character.json"}}}},
                 {{"type", "CharacterView"},
                  {"fields", {{"playerMoney", Ref(path + "/Money")}, {"shineParticles", Ref(path + "/Shine")}}}}}}},
              {{"name", "Hand"}, {"position", {0.0f, 1.2f, 0.5f}}},
              {{"name", "Money"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Shine"},
               {"components",
                {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"loop", false}, {"duration", 0.5}}}},
                 {{"type", "ParticleSystemView"}, {"fields", {{"destroyAfterPlayOnCreate", false}}}}}}},
              {{"name", "Earn"},
               {"components",
                {{{"type", "Text"}},
                 {{"type", "Animator"}, {"fields", {{"controller", "Animations/Earn.json"}}}},
                 {{"type", "EarnView"}, {"fields", {{"text", Ref(path + "/Earn")}}}}}}}}}};
}

nlohmann::json PlayerWorld::TableObject(const std::vector<Zone>& zones) {
    // The table's top is at y = 0.9 from z = -1 to z = 20; its start line is where a resting
    // roll's centre would be at the near edge.
    nlohmann::json zoneObjects = nlohmann::json::array();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const Zone& zone = zones[i];
        // Zones are given in world z but placed relative to the table, whose centre is at z 9.5. A
        // zone from 2 to 5 has length 3 and its middle at 3.5, so its local z is -6.
        const float length = zone.zTo - zone.zFrom;
        // At local y 0.55 the box is centred on world y 1.0 and reaches from 0.75 to 1.25, which
        // encloses the centre of a roll resting on the table. Its collider is disabled, so the
        // zone does not act as an obstacle above the tabletop.
        zoneObjects.push_back(
            {{"name", "Zone" + std::to_string(i)},
             {"position", {0.0f, 0.55f, (zone.zFrom + zone.zTo) * 0.5f - 9.5f}},
             {"components",
              {{{"type", "BoxCollider"}, {"enabled", false}, {"fields", {{"size", {4.0f, 0.5f, length}}}}},
               {{"type", "TableValueView"}, {"fields", {{"isNextStep", zone.isNextStep}, {"value", zone.value}}}}}}});
    }
    // The box is 0.9 high around y 0.45 and 21 long around z 9.5, which gives the top at 0.9 and
    // the extent from -1 to 20. Start at local (0.55, -10.5) in y and z lands at world y 1.0 and z
    // -1: the top plus the roll's radius of 0.1, at the near edge.
    return {{"name", "Table"},
            {"layer", "Table"},
            {"position", {0.0f, 0.45f, 9.5f}},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"size", {4.0f, 0.9f, 21.0f}}}}},
              {{"type", "TableView"},
               {"fields",
                {{"tableStartPosition", Ref("Level/Table/Start")},
                 {"tablePaperPosition", Ref("Level/Table/Paper")},
                 {"valuesContainer", Ref("Level/Table/Values")},
                 {"bottles", Ref("Level/Table/Bottles")}}}}}},
            {"children",
             {{{"name", "Start"}, {"position", {0.0f, 0.55f, -10.5f}}},
              {{"name", "Paper"}, {"position", {0.0f, 0.45f, 0.0f}}},
              {{"name", "Values"}, {"children", zoneObjects}},
              {{"name", "Bottles"}, {"children", {{{"name", "Bottle"}}}}}}}};
}

// Writes the scene file, loads it with the bindings below, starts listening for finishes and steps
// one frame. Zones are not checked for gaps or overlaps; they are written as given.
void PlayerWorld::LoadLevel(const std::vector<Zone>& zones, const std::vector<Computer>& computers) {
    nlohmann::json children = {
        TableObject(zones),
        {{"name", "Ground"},
         {"layer", "Ground"},
         {"position", {0.0f, -0.5f, 0.0f}},
         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {100.0f, 1.0f, 100.0f}}}}}}}},
        PlayerObject("Human", true, 0.0f, {})};
    for (const Computer& computer : computers) {
        children.push_back(PlayerObject(computer.name, false, computer.x, computer.throwAngle));
    }
    const nlohmann::json installers = {{{"type", "LevelManagementInstaller"}}};
    const nlohmann::json level = {
        {"objects",
         {{{"name", "Level"},
           {"components",
            {{{"type", "Context"}, {"fields", {{"kind", "Scene"}, {"installers", installers}}}},
             {{"type", "TestPlayersLevel"}}}},
           {"children", children}}}}};
    WriteDataFile("Scenes/Level.json", level.dump());
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Level.json"});

    // What the game's scene and the level's installer bind around a level's players.
    auto bindings = [](Platform::DiContainer& container) {
        using Vornkit::Assembly::Input::IInputController;
        using Vornkit::Assembly::Input::InputController;
        // The bus is installed first because the signal declared at the end of these bindings is
        // carried by it.
        container.InstallSignalBus();
        container.Bind<IInputController, InputController>()
            .To<InputController>()
            .FromNewComponentOnNewObject()
            .UnderGroup("Default Controllers")
            .AsSingle()
            .NonLazy();
        container.Bind<Vornkit::Assembly::Feedback::FeedbackController>()
            .FromNewComponentOnNewObject()
            .UnderGroup("Default Controllers")
            .AsSingle()
            .NonLazy();
        LM::LevelManagementBindings::BindDefaultController(container);
        // Two plain ints and two plain strings are bound, so the identifiers are what tells them
        // apart when they are resolved.
        container.Bind<int>().WithId("LevelIndex").FromInstance(0);
        container.Bind<int>().WithId("LevelProgression").FromInstance(1);
        container.Bind<std::string>().WithId("Id").FromInstance(std::string("Level 0"));
        container.Bind<std::string>().WithId("Name").FromInstance(std::string("Level"));
        // Finds the TestPlayersLevel component that the scene data puts on the "Level" object.
        container.Bind<LM::AbstractLevel>().FromComponentOnRoot().AsSingle();
        container.Bind<Tossmark::TableView>().FromComponentInHierarchy().AsSingle();
        container.Bind<Tossmark::RollController::Factory>().AsSingle();
        container.DeclareSignal<Tossmark::PlayerFinishSignal>();
    };
    Platform::SceneLoader loader(GetEngine(), root_);
    levelScene_ = &loader.LoadScene("Level", bindings);
    levelContainer_ = levelScene_->Find("Level")->GetComponent<Platform::Context>()->Container();
    // Subscribes before the first frame is stepped, so a finish fired while stepping is recorded.
    // The handler holds `this` and appends to finishes_ in the order the signals arrive.
    levelContainer_->Resolve<Platform::SignalBus>()->Subscribe<Tossmark::PlayerFinishSignal>(
        [this](const Tossmark::PlayerFinishSignal& signal) { finishes_.push_back(signal.Player()); });
    Step(1, kDt); // first frames: the graphs are registered and the players go idle
}

Tossmark::HumanPlayerController& PlayerWorld::Human() const {
    auto* human = levelScene_->Find("Level/Human")->GetComponent<Tossmark::HumanPlayerController>();
    if (human == nullptr) throw std::logic_error("no human in the level");
    return *human;
}

// The name is used as the last part of the object's path, so it must be exactly the one given in
// Computer::name.
Tossmark::ComputerPlayerController& PlayerWorld::ComputerNamed(const std::string& name) const {
    auto* computer = levelScene_->Find("Level/" + name)->GetComponent<Tossmark::ComputerPlayerController>();
    if (computer == nullptr) throw std::logic_error("no computer " + name + " in the level");
    return *computer;
}

void PlayerWorld::GiveControl() {
    // Players are direct children of "Level". The table and the ground are children too, but have
    // no player component and are passed over; computers get control together with the human.
    for (const auto& object : levelScene_->Find("Level")->Children()) {
        if (auto* player = object->GetComponent<Tossmark::AbstractPlayerController>()) player->SetHasControl(true);
    }
}

void PlayerWorld::Swipe(Platform::Vector2 from, Platform::Vector2 to, int frames) {
    touches_->Swipe(0, from, to, frames);
}

bool PlayerWorld::StepUntil(const std::function<bool()>& done, float seconds) {
    // The division is cut down to whole frames: 2 seconds give 128 frames, and a time shorter than
    // one frame gives none. The condition is tested before each step, so one that already holds
    // returns without moving time.
    const int frames = static_cast<int>(seconds / kDt);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step(1, kDt);
    }
    // The loop tests before it steps, so the outcome of the last step still has to be tested here.
    return done();
}

long PlayerWorld::PulsesOf(Platform::HapticType type) const {
    // Pulses() returns a new vector on each call, so it is kept in a local: begin() and end() must
    // come from the same one.
    const std::vector<Platform::HapticType> pulses = Pulses();
    return static_cast<long>(std::count(pulses.begin(), pulses.end(), type));
}

std::string PlayerWorld::AnimatorStateOf(const Tossmark::AbstractPlayerController& player) {
    // Copies the name into a string of its own, so the result does not depend on the animator's
    // state info staying alive.
    return std::string(player.GetCharacterView().GetAnimator().GetCurrentStateInfo(0).name);
}

} // namespace PlayerTests
