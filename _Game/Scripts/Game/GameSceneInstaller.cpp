/*
 * Binds the objects that already stand in the game scene: the camera, the two main screens and the
 * fade screen. ReadFields must run before InstallBindings, which copies the configured path into
 * the fade screen's binding.
 */
#include "_Game/Scripts/Game/GameSceneInstaller.h"

#include <stdexcept>

#include "_Game/Scripts/Camera/CameraController.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Screens/GameplayScreenController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "library/screens/ScreenController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

using Vornkit::Assembly::Screens::Controller::ScreenController;

void GameSceneInstaller::ReadFields(Platform::FieldReader& fields) {
    // Checked by hand so that a missing entry fails with a message saying what the path is for.
    if (!fields.Has("fadeScreen"))
        fields.Fail(fields.Path() + ".fadeScreen", "is required (the fade screen's object path)");
    fields("fadeScreen", fadeScreenPath_);
}

void GameSceneInstaller::InstallBindings(Platform::DiContainer& container) {
    container.Bind<CameraController>().FromComponentInHierarchy().AsSingle();
    container.Bind<Brindle::MainScreenController>().FromComponentInHierarchy().AsSingle();
    container.Bind<Brindle::GameplayScreenController>().FromComponentInHierarchy().AsSingle();
    container.Bind<ScreenController>()
        .WithId(GameController::FadeScreenId)
        .FromMethod([path = fadeScreenPath_](Platform::DiContainer& context) {
            Platform::SceneObject* root = context.ContextObject();
            Platform::SceneObject* object = root == nullptr ? nullptr : root->GetScene().Find(path);
            ScreenController* screen = object == nullptr ? nullptr : object->GetComponent<ScreenController>();
            // A missing context object, scene object or screen component all end here as null, so
            // one message covers the three.
            if (screen == nullptr) throw std::logic_error("GameSceneInstaller: no screen at \"" + path + "\"");
            return Platform::Ref<ScreenController>(screen);
        })
        .AsSingle();
}

} // namespace Tossmark
