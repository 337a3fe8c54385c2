/*
 * Loads scenes from JSON text and checks that component and installer fields arrive in the objects
 * built from them. The fixture registers the input, camera and view types, then each test writes a
 * scene file and loads it by name. The first test also runs the loaded scene, to see a sign turn
 * and a touch arrive. The second checks the error for an unknown field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "library/camera/CameraSettings.h"
#include "library/camera/CameraTypes.h"
#include "library/input/InputController.h"
#include "library/input/InputTypes.h"
#include "library/views/BillboardView.h"
#include "library/views/RenderBoundsView.h"
#include "library/views/RotationView.h"
#include "library/views/ViewTypes.h"
#include "platform/core/DataFileError.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"

namespace {

using Vornkit::Assembly::Camera::Model::CameraSettings;
using Vornkit::Assembly::Camera::Model::CameraShakes;
using Vornkit::Assembly::Miscellaneous::View::BillboardView;
using Vornkit::Assembly::Miscellaneous::View::RenderBoundsView;
using Vornkit::Assembly::Miscellaneous::View::RotationView;

// The areas' types as scene files name them, after the registration calls the game makes.
class SceneDataTest : public TestSupport::EngineFixture {
protected:
    // The tests write their own scene files, hence the temporary data folder. The types must be
    // registered before a load, because the files refer to them by name.
    SceneDataTest() : EngineFixture(DataFolder::Temporary) {
        Vornkit::Assembly::Input::InputTypes::Register(GetEngine());
        Vornkit::Assembly::Camera::CameraTypes::Register(GetEngine());
        Vornkit::Assembly::Miscellaneous::View::ViewTypes::Register(GetEngine());
        // Both scenes are listed here before their files exist; each test writes the one it needs
        // before loading it.
        Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Level.json", "Scenes/Typo.json"});
    }

    // The loader lives only for this call, while the returned scene is used long after it.
    Platform::Scene& Load(const std::string& name) {
        Platform::SceneLoader loader(GetEngine(), root_);
        return loader.LoadScene(name);
    }

    // The root container for the loads. It is a member, so it outlasts the loader that uses it.
    std::shared_ptr<Platform::DiContainer> root_ = Platform::DiContainer::Create(nullptr);
};

TEST_F(SceneDataTest, ComponentsAndInstallersReadTheirFields) {
    // Set up before the load, so the input system is there when the scene's InputController is
    // created. The source is kept to press a touch later.
    auto& source = GetEngine().AddSystem<Platform::InputSystem>().UseSource<Platform::ScriptedTouchSource>();
    // The fields differ from what a view would have if they were ignored, or are checked one by
    // one below. The shake gives only its Duration, to show that a partly filled entry is
    // accepted, and the sign names its target by object name.
    WriteDataFile("Scenes/Level.json", R"({"objects": [
        {"name": "Context", "components": [{"type": "Context", "fields": {"kind": "Scene", "installers": [
            {"type": "CameraInstaller", "fields": {"cameraSettings": {"shakes": {"Light": {"Duration": 0.3}}}}}]}}]},
        {"name": "Input", "components": [{"type": "InputController"}]},
        {"name": "Spinner", "components": [{"type": "RotationView",
            "fields": {"speed": 90, "axis": [0, 0, 1], "useLocalAxis": false, "scaledTime": false}}]},
        {"name": "Target", "position": [5, 0, 0]},
        {"name": "Sign", "components": [{"type": "BillboardView",
            "fields": {"lookAtTarget": {"ref": "Target"}, "invert": true}}]},
        {"name": "Crate", "components": [{"type": "RenderBoundsView", "fields": {"color": "#00FF00"}}]}]})");
    Platform::Scene& scene = Load("Level");

    auto& context = *scene.Find("Context")->GetComponent<Platform::Context>();
    const auto settings = context.Container()->Resolve<CameraSettings>();
    EXPECT_FLOAT_EQ(settings->Shake(CameraShakes::Light).Duration, 0.3f);
    EXPECT_FLOAT_EQ(settings->Shake(CameraShakes::Light).Strength, 0.2f) << "unnamed values keep their defaults";

    auto& spinner = *scene.Find("Spinner")->GetComponent<RotationView>();
    EXPECT_FLOAT_EQ(spinner.Speed(), 90.0f);
    EXPECT_EQ(spinner.Axis(), Platform::Vector3(0, 0, 1));
    EXPECT_FALSE(spinner.UseLocalAxis());
    EXPECT_FALSE(spinner.ScaledTime());

    auto& sign = *scene.Find("Sign")->GetComponent<BillboardView>();
    // The reference in the file names an object, and the field receives that object's transform.
    EXPECT_EQ(sign.LookAtTarget(), &scene.Find("Target")->GetTransform());
    EXPECT_TRUE(sign.Invert());
    // A colour written with six digits gets full alpha.
    EXPECT_EQ(scene.Find("Crate")->GetComponent<RenderBoundsView>()->GetColor(), Platform::Color(0, 1, 0, 1));

    Step();
    const Platform::Vector3 forward = sign.GetTransform().Forward();
    // The target is at x = 5 and the sign at the origin, so the inverted sign looks along -x.
    EXPECT_NEAR(forward.x, -1.0f, 1e-4f) << "its back to the target";

    auto& input = *scene.Find("Input")->GetComponent<Vornkit::Assembly::Input::InputController>();
    int starts = 0;
    input.TouchStart().Subscribe([&starts] { ++starts; });
    source.Down(0, {10, 10});
    Step();
    EXPECT_EQ(starts, 1) << "no filter is bound: every touch counts";
}

TEST_F(SceneDataTest, AMistypedFieldNamesTheFileAndPath) {
    WriteDataFile("Scenes/Typo.json", R"({"objects": [
        {"name": "Spinner", "components": [{"type": "RotationView", "fields": {"sped": 90}}]}]})");
    // Caught by hand because the text of the error matters, not just its type. FAIL leaves the
    // test if the load succeeds, and an exception of another type is not caught here, so it fails
    // the test as well.
    try {
        Load("Typo");
        FAIL() << "a mistyped field was accepted";
    } catch (const Platform::DataFileError& error) {
        const std::string message = error.what();
        // Both the file and the misspelt field must be named, so that whoever edits the scene can
        // find the mistake.
        EXPECT_NE(message.find("Typo.json"), std::string::npos) << message;
        EXPECT_NE(message.find("sped"), std::string::npos) << message;
    }
}

} // namespace
