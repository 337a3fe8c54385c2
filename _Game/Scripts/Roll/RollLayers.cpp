/*
 * Compares layers by name through the object's own engine, so callers need no layer numbers.
 */
#include "_Game/Scripts/Roll/RollLayers.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace Tossmark {

bool RollLayers::IsOn(const Platform::SceneObject& object, std::string_view layerName) {
    return object.GetEngine().Layers().Name(object.Layer()) == layerName;
}

} // namespace Tossmark
