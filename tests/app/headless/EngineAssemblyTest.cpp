/*
 * Builds an engine with the headless assembly and checks which systems it then holds: input set up
 * for the given screen, plus events, physics, cloning, element animators and debug options, but no
 * GL renderer.
 */
#include "EngineAssembly.h"

#include <gtest/gtest.h>

#include "_Game/Scripts/Game/DebugOptions.h"
#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/tools/ObjectCloner.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"

namespace {

TEST(EngineAssemblyTest, AHeadlessRunHasEveryLayersSystemsOverTheRunsScreenAndNoRenderer) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    Platform::Engine engine(options);
    const Platform::ScreenMetrics screen{1080, 1920, 400.0f};
    Platform::InputSystem& input = Tossmark::App::EngineAssembly::Headless(engine, screen);

    // Comparing addresses, not values, shows that the returned reference is the very input system
    // the engine hands out on lookup.
    EXPECT_EQ(&engine.GetSystem<Platform::InputSystem>(), &input);
    EXPECT_EQ(input.Screen(), screen);
    EXPECT_NE(engine.FindSystem<Platform::EventSystem>(), nullptr);
    EXPECT_NE(engine.FindSystem<Platform::PhysicsWorld>(), nullptr);
    EXPECT_NE(engine.FindSystem<Vornkit::Assembly::Tools::ObjectCloner>(), nullptr);
    EXPECT_NE(engine.FindSystem<Vornkit::Assembly::Screens::Controller::ScreenElementAnimatorRegistry>(), nullptr);
    EXPECT_NE(engine.FindSystem<Tossmark::DebugOptions>(), nullptr);
    // FindSystem answers with a null pointer for an absent system, which is how the missing
    // renderer shows.
    EXPECT_EQ(engine.FindSystem<Platform::GlRenderer>(), nullptr);
}

} // namespace
