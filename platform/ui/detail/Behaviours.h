#pragma once

#include <memory>
#include <span>

#include "platform/core/SceneObject.h"

namespace Platform::UiDetail {

// An object's components after its transform (always the first): the UI's per-component scans
// run on every touch, and each dynamic_cast they skip is a string compare saved.
inline std::span<const std::unique_ptr<Component>> Behaviours(const SceneObject& object) {
    return std::span<const std::unique_ptr<Component>>(object.Components()).subspan(1);
}

} // namespace Platform::UiDetail
