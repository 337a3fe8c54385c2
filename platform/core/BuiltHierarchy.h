#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Platform {

// What building a scene or a template made: its root objects and its components (without the
// transforms) in file order, parents before children, none of them created yet.
struct BuiltHierarchy {
    std::vector<Ref<SceneObject>> roots;
    std::vector<Ref<Component>> components;
};

} // namespace Platform
