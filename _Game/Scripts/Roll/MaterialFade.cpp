/*
 * Fades an object's material out and then destroys the object, or destroys it straight away when
 * there is nothing to fade.
 */
#include "_Game/Scripts/Roll/MaterialFade.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Tossmark {

void MaterialFade::FadeOutAndDestroy(Platform::MeshRenderer* renderer, Platform::SceneObject& object, float duration) {
    Platform::Engine& engine = object.GetEngine();
    const std::shared_ptr<Platform::Material> material = renderer != nullptr ? renderer->GetMaterial() : nullptr;
    if (material == nullptr) {
        engine.Destroy(object);
        return;
    }
    // The callback captures a reference that can be tested, not a raw pointer, so it does nothing
    // if the object is already gone.
    const Platform::Ref<Platform::SceneObject> target(object);
    Platform::PropertyTweens::Fade(Platform::TweenEngine::Of(engine), material, 0.0f, duration).OnComplete([target] {
        if (Platform::SceneObject* alive = target.Get()) alive->GetEngine().Destroy(*alive);
    });
}

} // namespace Tossmark
