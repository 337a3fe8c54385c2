#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include "InputTestSupport.h"
#include "ParsedJson.h"
#include "library/input/FloatingJoystickController.h"
#include "library/input/FloatingJoystickSettingsInstaller.h"
#include "library/input/InputTypes.h"
#include "library/input/JoystickPlayerController.h"
#include "library/input/JoystickPlayerInstaller.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/math/Euler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Vornkit::Assembly::FloatingJoystick::Controller::FloatingJoystickController;
using Vornkit::Assembly::FloatingJoystick::Controller::IJoystickController;
using Vornkit::Assembly::Joystick::JoystickPlayerController;

constexpr float kStep = 0.02f;

// A floating body (no gravity, no drag) driven by the real joystick from scripted touches: at 400
// pixels per inch and the default joystick settings, full deflection is 5 pixels from the centre.
class JoystickPlayerControllerTest : public InputTest::InputFixture {
protected:
    void Build(const char* movementType) {
        Vornkit::Assembly::Input::InputTypes::Register(GetEngine());
        Platform::SceneObject& character = CreateObject("Character");
        body_ = &character.AddComponent<Platform::Rigidbody>();
        character.AddComponent<Platform::BoxCollider>();
        body_->SetUseGravity(false);
        body_->SetAngularDrag(0.0f);

        auto& registry = Platform::InstallerRegistry::Of(GetEngine());
        auto joystickInstaller =
            registry.Create(*TestSupport::ParsedJson(R"({"type": "FloatingJoystickSettingsInstaller", "fields": {}})"),
                            "Game.json", "$[0]");
        // Six units per second at full deflection, along the default smoothstep.
        auto playerInstaller = registry.Create(
            *TestSupport::ParsedJson(R"({"type": "JoystickPlayerInstaller", "fields": {"joystickPlayerSettings": )"
                                     R"({"movementType": ")" +
                                     std::string(movementType) + R"(", "playerSpeed": {"y": 6.0}}}})"),
            "Game.json", "$[1]");
        Platform::DiContainer& container = BuildContext([&](Platform::DiContainer& c) {
            joystickInstaller->InstallBindings(c);
            c.Bind<IJoystickController>().FromResolve<FloatingJoystickController>();
            c.Bind<Platform::Rigidbody>().FromInstance(*body_);
            playerInstaller->InstallBindings(c);
        });
        player_ = &*container.ResolveRef<JoystickPlayerController>();
        Frames(1);
    }

    // Frames of one physics step each. Physics runs before the frame's updates, so the body reacts
    // to the joystick of the frame before.
    void Frames(int count) { Step(count, kStep); }

    // A finger down at the centre, then moved to the given deflection along `direction`.
    void Deflect(float magnitude, Vector2 direction) {
        source_.Down(0, {500, 500});
        Frames(1);
        source_.Move(0, Vector2(500, 500) + direction * (5.0f * magnitude));
        Frames(1);
    }

    float Heading() const { return Platform::Euler::FromQuaternion(body_->Rotation()).y; }

    Platform::Rigidbody* body_ = nullptr;
    JoystickPlayerController* player_ = nullptr;
};

TEST_F(JoystickPlayerControllerTest, BelowTheDeadZoneTheCharacterTurnsButKeepsItsVelocity) {
    Build("MoveJoystickDirection");
    body_->SetVelocity({0, 0, 2});
    Deflect(0.05f, {1, 0});
    // 4000 degrees per second × lerp(1, 0.7, 0.05) × 0.02 s = 78.8 degrees per step, towards 90.
    Frames(1);
    EXPECT_NEAR(Heading(), 78.8f, 0.01f);
    EXPECT_NEAR(body_->Velocity().z, 2.0f, 1e-4f);
    EXPECT_NEAR(body_->Velocity().x, 0.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Heading(), 90.0f, 0.01f);
    EXPECT_EQ(player_->LastDirection(), Vector3(1, 0, 0));
}

TEST_F(JoystickPlayerControllerTest, TheSpeedCurveIsReadBeyondTheDeadZone) {
    Build("MoveJoystickDirection");
    body_->SetVelocity({0, 1.5f, 0});
    Deflect(0.55f, {0, 1});
    Frames(1);
    // h = (0.55 - 0.1) / 0.9 = 0.5, where the smoothstep is 0.5: 3 units per second along the
    // stick, the vertical velocity kept.
    EXPECT_NEAR(body_->Velocity().z, 3.0f, 1e-4f);
    EXPECT_NEAR(body_->Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body_->Velocity().y, 1.5f, 1e-4f);
    // Relative to the curve at the deflection itself: smoothstep(0.55) = 0.57475.
    EXPECT_NEAR(player_->MoveSpeed(), std::sqrt(9.0f + 2.25f) / (6.0f * 0.57475f), 1e-4f);

    // The finger lifts: the velocity stays, the spin stops.
    body_->SetAngularVelocity({0, 3, 0});
    source_.Up(0);
    Frames(3);
    EXPECT_NEAR(body_->Velocity().z, 3.0f, 1e-4f);
    EXPECT_EQ(body_->AngularVelocity(), Vector3(0, 0, 0));
}

TEST_F(JoystickPlayerControllerTest, MovingForwardFollowsTheCharactersFacing) {
    Build("MoveForwardDirection");
    Deflect(1.0f, {-1, 0});
    // 4000 × 0.7 × 0.02 = 56 degrees per step: after two steps it faces the stick (-90).
    Frames(1);
    const Vector3 firstStep = body_->Velocity();
    EXPECT_NEAR(firstStep.z, 6.0f, 1e-3f) << "the first step moves the way it faced then";
    Frames(2);
    EXPECT_NEAR(Heading(), 270.0f, 0.01f);
    EXPECT_NEAR(body_->Velocity().x, -6.0f, 1e-3f);
    EXPECT_NEAR(body_->Velocity().z, 0.0f, 1e-3f);
}

TEST_F(JoystickPlayerControllerTest, PostProcessorsRunOnceEachInRegistrationOrder) {
    Build("MoveJoystickDirection");
    auto push = std::make_shared<JoystickPlayerController::VelocityPostProcessor>(
        [](const Vector3& v) { return v + Vector3(1, 0, 0); });
    auto twice =
        std::make_shared<JoystickPlayerController::VelocityPostProcessor>([](const Vector3& v) { return v * 2.0f; });
    player_->RegisterVelocityPostProcessor(push);
    player_->RegisterVelocityPostProcessor(twice);
    player_->RegisterVelocityPostProcessor(push);

    Frames(1);
    // Not touching: the velocity (0) is kept, then (0 + 1) × 2.
    EXPECT_NEAR(body_->Velocity().x, 2.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(body_->Velocity().x, 6.0f, 1e-4f);

    player_->UnregisterVelocityPostProcessor(push);
    Frames(1);
    EXPECT_NEAR(body_->Velocity().x, 12.0f, 1e-4f);
}

TEST_F(JoystickPlayerControllerTest, WithoutControlMoveSpeedDecaysAndNothingMoves) {
    Build("MoveJoystickDirection");
    Deflect(1.0f, {0, 1});
    Frames(1);
    ASSERT_NEAR(player_->MoveSpeed(), 1.0f, 1e-4f);

    player_->SetHasControl(false);
    body_->SetVelocity({0, 0, 0.5f});
    Frames(50);
    // A factor of 1 - 0.02 × 10 = 0.8 per step.
    EXPECT_NEAR(player_->MoveSpeed(), std::pow(0.8f, 50.0f), 1e-7f);
    EXPECT_NEAR(player_->MoveSpeed(), 1.4e-5f, 0.1e-5f);
    EXPECT_NEAR(body_->Velocity().z, 0.5f, 1e-4f) << "physics keeps the velocity it has";
}

TEST_F(JoystickPlayerControllerTest, ANullOrEmptyVelocityPostProcessorIsRefusedInEveryBuild) {
    Build("MoveJoystickDirection");
    using PostProcessor = JoystickPlayerController::VelocityPostProcessor;
    EXPECT_THROW(player_->RegisterVelocityPostProcessor(nullptr), std::invalid_argument);
    EXPECT_THROW(player_->RegisterVelocityPostProcessor(std::make_shared<PostProcessor>()), std::invalid_argument);
}

} // namespace
