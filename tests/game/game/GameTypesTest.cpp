/*
 * Registers the game's types on the fixture's engine, then asks that engine's registries for them
 * by the names used in files, so a forgotten registration is reported by name.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "_Game/Scripts/Game/GameTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/InstallerRegistry.h"

namespace {

class GameTypesTest : public TestSupport::EngineFixture {};

TEST_F(GameTypesTest, RegistersTheTypesTheGamesFilesName) {
    Tossmark::GameTypes::RegisterAll(GetEngine());
    Tossmark::GameTypes::RegisterAll(GetEngine()); // twice is harmless (the debug restart)
    const auto& components = Platform::ComponentRegistry::Of(GetEngine());
    EXPECT_TRUE(components.Has("Context"));
    for (const char* type : {"Rigidbody", "BoxCollider", "MeshRenderer", "ParticleSystem", "Animator", "Canvas",
                             "Image", "Button", "InputController", "ParticleSystemView", "LevelIncreaseView"}) {
        EXPECT_TRUE(components.Has(type)) << type;
    }
    // Installers have a registry of their own, so a component lookup would not cover them.
    EXPECT_TRUE(Platform::InstallerRegistry::Of(GetEngine()).Has("LevelManagementInstaller"));
}

} // namespace
