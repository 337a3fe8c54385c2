/*
 * Builds a game context around an engine and drives real levels in it frame by frame. The
 * constructor readies the engine, puts in a scripted touch source and a haptics recorder, then
 * fills the container that the controllers are created from. Loads and unloads go through the
 * level management controller and finish only while frames run, so the rig steps the engine until
 * they are done. The level loaded last is remembered, and the player queries work on it.
 */
#include "LevelRig.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "_Game/Scripts/Game/GameStartup.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Settings/SettingsInstaller.h"
#include "library/camera/CameraSettings.h"
#include "library/feedback/FeedbackController.h"
#include "library/input/IInputController.h"
#include "library/input/InputController.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/level_management/LevelManagementInstaller.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalDeclaration.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace LevelTests {

namespace LM = Vornkit::Assembly::LevelManagement;

namespace {

// Runs an installer of scene data on `container`, as a context does for its installers' fields
// (the JSON object `fields`).
template <typename TInstaller>
TInstaller InstallFromData(Platform::DiContainer& container, const std::string& fields) {
    // The fields must be read before the bindings are installed, because the installer binds what
    // its fields name. The installer is returned so that the caller can ask it for what it loaded.
    TInstaller installer;
    const auto data = Platform::JsonFile::ParseShared(fields, "level tests");
    Platform::FieldReader reader(*data, "level tests", "$", nullptr);
    installer.ReadFields(reader);
    installer.InstallBindings(container);
    return installer;
}

} // namespace

LevelRig::LevelRig(Platform::Engine& engine, Platform::Scene& gameScene) : engine_(engine) {
    // The sink goes in first, so that messages from the start-up are captured too and can be
    // quoted when a load fails.
    engine.GetLog().AddSink(log_);
    Tossmark::GameStartup::Prepare(engine);
    auto& input = engine.AddSystem<Platform::InputSystem>();
    touches_ = &input.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f});
    haptics_ = &Platform::Haptics::Of(engine).UseBackend<Platform::RecordingHapticsBackend>(&engine.GetTime());
    BindGameScene(gameScene);
}

void LevelRig::BindGameScene(Platform::Scene& gameScene) {
    Platform::SceneObject& game = gameScene.CreateObject("Game");
    game_ = Platform::DiContainer::Create();
    // The container gets its scene object, its signal bus and the declared signal before any
    // controller is bound, since those created later may need them.
    game_->SetContextObject(game, Platform::ContextKind::Scene);
    game_->InstallSignalBus();
    game_->DeclareSignal<LM::LevelFinishedSignal>().OptionalSubscribers();

    settings_ = InstallFromData<Tossmark::SettingsInstaller>(*game_, R"({"settings": "_Game/Settings/Settings.json"})")
                    .GetSettings();
    const auto levels = InstallFromData<LM::LevelManagementInstaller>(
        *game_, R"({"levelManagementSettings": ")" + std::string(Tossmark::GameStartup::LevelSettingsPath) + R"("})");
    levelList_ = game_->Resolve<LM::LevelManagementSettings>();

    using Vornkit::Assembly::Input::IInputController;
    using Vornkit::Assembly::Input::InputController;
    // One InputController serves both types, so asking for the interface or for the class gives
    // the same component. NonLazy leaves its creation to CreateEagerBindings below, not to the
    // first request.
    game_->Bind<IInputController, InputController>()
        .To<InputController>()
        .FromNewComponentOnNewObject()
        .UnderGroup("Default Controllers")
        .AsSingle()
        .NonLazy();
    LM::LevelManagementBindings::BindDefaultController(*game_);
    game_->Bind<Vornkit::Assembly::Feedback::FeedbackController>()
        .FromNewComponentOnNewObject()
        .UnderGroup("Default Controllers")
        .AsSingle()
        .NonLazy();
    game_->Bind<Vornkit::Assembly::Camera::Model::CameraSettings>().FromInstance(
        std::make_shared<Vornkit::Assembly::Camera::Model::CameraSettings>());
    // The camera bindings must exist before the eager controllers are created, in case one of them
    // asks for a camera.
    MakeCameraRig(gameScene);
    game_->CreateEagerBindings();

    // The handler captures this rig by address, so the rig must stay where it is for as long as
    // the bus can fire. LevelWorld keeps it behind a unique_ptr.
    game_->Resolve<Platform::SignalBus>()->Subscribe<LM::LevelFinishedSignal>(
        [this](const LM::LevelFinishedSignal& signal) {
            finishes_.push_back({signal.Level(), signal.Success()});
        });
}

void LevelRig::MakeCameraRig(Platform::Scene& gameScene) {
    Platform::SceneObject& rig = gameScene.CreateObject("Camera Rig");
    Platform::SceneObject& lens = gameScene.CreateObject("Main Camera", &rig);
    lens.SetTag(Platform::Camera::kMainCameraTag);
    auto& camera = lens.AddComponent<Platform::Camera>();
    // Bound before the controller below is injected, so that the injection can already supply the
    // camera.
    game_->Bind<Platform::Camera>().FromInstance(camera);

    // The component is added without being created, then injected, then created, so its creation
    // code finds its dependencies in place. Creating it first would run that code without them.
    auto& controller = rig.AddUncreatedComponent<Tossmark::CameraController>();
    game_->Inject(controller);
    engine_.CreateComponent(controller);
    camera_ = Platform::Ref<Tossmark::CameraController>(&controller);
    game_->Bind<Tossmark::CameraController>().FromInstance(controller);
    // Resolves through the concrete binding, so both types lead to the one controller on the rig.
    game_->Bind<Vornkit::Assembly::Camera::Controller::AbstractCameraController>()
        .FromResolve<Tossmark::CameraController>()
        .AsSingle();
}

LM::DefaultLevelManagementController& LevelRig::LevelManagement() const {
    return *game_->ResolveRef<LM::DefaultLevelManagementController>();
}

Tossmark::CameraController& LevelRig::Camera() const { return *camera_; }

// The load's callback runs during the frames stepped here. A failed load leaves `loaded` empty, so
// it shows as the 20 second limit running out, and the exception then carries the captured log.
Tossmark::LevelController& LevelRig::Load(int index) {
    Platform::Ref<Tossmark::LevelController> loaded;
    LevelManagement().LoadLevel<Tossmark::LevelController>(index).Then(
        [&loaded](const Platform::Ref<Tossmark::LevelController>& level) { loaded = level; });
    if (!StepUntilLoaded([&] { return static_cast<bool>(loaded); })) {
        throw std::runtime_error("level " + std::to_string(index) + " did not load; the log:" + LogText());
    }
    level_ = loaded;
    Step(1); // the level's first frame
    return *level_;
}

// A level needs its scene in the build list and an entry in the ordered levels. The new entry goes
// last, so with five levels listed it becomes the sixth and is loaded at index 5. Existing indexes
// keep their meaning, but each call adds another entry, even for the same path.
Tossmark::LevelController& LevelRig::LoadScene(const std::string& scenePath) {
    auto& scenes = Platform::SceneManager::Of(engine_);
    std::vector<std::string> list = scenes.BuildList();
    list.push_back(scenePath);
    scenes.SetBuildList(list);
    auto& entries = game_->Resolve<LM::LevelManagementSettings>()->OrderedLevels();
    entries.emplace_back(scenePath);
    return Load(static_cast<int>(entries.size()) - 1);
}

Tossmark::LevelController& LevelRig::Level() const {
    // The reference turns false when its object is destroyed, so this also catches a level that
    // has gone by other means than Unload.
    if (!level_) throw std::logic_error("no level is loaded");
    return *level_;
}

void LevelRig::Unload() {
    Platform::Ref<LM::AbstractLevel> level(level_.Get());
    auto unload = LevelManagement().UnloadLevel(level);
    // Waits until the unload is no longer pending, so that a test can load another level straight
    // after.
    StepUntilLoaded([&] { return !unload.IsPending(); });
    level_ = nullptr;
}

Tossmark::AbstractPlayerController& LevelRig::Human() const {
    for (const auto& player : Level().Players()) {
        // The class of the controller decides, not its name or place. With several humans the
        // first in the list is returned.
        if (dynamic_cast<Tossmark::HumanPlayerController*>(player.Get()) != nullptr) return *player;
    }
    throw std::logic_error("the level has no human");
}

std::vector<Tossmark::AbstractPlayerController*> LevelRig::Computers() const {
    std::vector<Tossmark::AbstractPlayerController*> computers;
    for (const auto& player : Level().Players()) {
        // Every player that is not a human counts as a computer. The pointers do not own the
        // players, so they are good only while the level stays loaded.
        if (dynamic_cast<Tossmark::HumanPlayerController*>(player.Get()) == nullptr) computers.push_back(player.Get());
    }
    return computers;
}

std::string LevelRig::LogText() const {
    std::string text;
    for (const std::string& line : log_->Messages()) text += "\n  " + line;
    return text;
}

long LevelRig::PulsesOf(Platform::HapticType type) const {
    const std::vector<Platform::HapticType> pulses = haptics_->Types();
    return static_cast<long>(std::count(pulses.begin(), pulses.end(), type));
}

bool LevelRig::StepUntilLoaded(const std::function<bool()>& done) {
    // Scene files are read on a worker thread: give it real time between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        Step(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asks once more, since the last step may have fulfilled the condition just as the time ran
    // out.
    return done();
}

bool LevelRig::StepUntil(const std::function<bool()>& done, float seconds) {
    // The cast drops a part frame: 0.04 seconds is 2.4 frames and runs 2. With zero seconds no
    // frame runs and `done` is asked once.
    const int frames = static_cast<int>(seconds / kDt);
    for (int i = 0; i < frames; ++i) {
        // Asked before the step, so a condition that already holds costs no frame, and the game
        // stands at the first frame in which it became true.
        if (done()) return true;
        Step(1);
    }
    return done();
}

} // namespace LevelTests
