/*
 * Fills an engine with its systems through a fixed series of AddSystem calls. The order of the
 * calls carries meaning twice: systems that share a phase run in it, and all of them end in its
 * reverse, so a system that another one still needs at its end must be added before that one.
 * AddInput stands apart so that an engine without touches can leave it out.
 */
#include "platform/systems/PlatformSystems.h"

#include "platform/assets/AssetBundleLoader.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/net/WebClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/services/AnalyticsSinkSystem.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/services/Notices.h"
#include "platform/services/QualitySettings.h"
#include "platform/storage/KeyValueStoreSystem.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontLibrary.h"

namespace Platform {

InputSystem& PlatformSystems::AddInput(Engine& engine, const ScreenMetrics& screen) {
    InputSystem& input = engine.AddSystem<InputSystem>(screen);
    // Added second so that its dispatch works on this frame's touches; the other way round it
    // would run before they are latched.
    engine.AddSystem<EventSystem>(engine);
    return input;
}

void PlatformSystems::AddTo(Engine& engine) {
    engine.AddSystem<AssetBundleLoader>(engine.GetApplication().DataFolder());
    engine.AddSystem<WebClient>();
    engine.AddSystem<PhysicsWorld>(engine.Layers());
    engine.AddSystem<TweenEngine>(&engine);
    engine.AddSystem<SceneManager>(engine);

    engine.AddSystem<ComponentRegistry>();
    engine.AddSystem<InstallerRegistry>();
    // Before the store: a run passes the store's failures on as notices, so they must outlive it
    // (systems end in the reverse order of their making).
    engine.AddSystem<Notices>(engine);
    engine.AddSystem<KeyValueStoreSystem>(engine.GetApplication(), engine.GetLog());
    // Comes after the store and the notices, so it ends while both still exist.
    engine.AddSystem<AnalyticsSinkSystem>(engine);
    engine.AddSystem<Haptics>();
    engine.AddSystem<Audio>(engine);
    engine.AddSystem<QualitySettings>();
    engine.AddSystem<DebugOptionsRegistry>();
    engine.AddSystem<FontLibrary>();
    engine.AddSystem<CanvasRegistry>();
    engine.AddSystem<MeshLibrary>();
    engine.AddSystem<AnimatorControllerLibrary>(engine);
}

} // namespace Platform
