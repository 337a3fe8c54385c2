/*
 * Keeps the list of animator kinds and answers lookups by title, by stored type or by a live
 * animator's class. Lookups scan the list in registration order and return a pointer into it, or
 * nullptr, so a later Add that grows the list can leave earlier pointers dangling.
 */
#include "library/screens/ScreenElementAnimatorRegistry.h"

#include <algorithm>

#include "library/screens/FadeScreenElementAnimator.h"
#include "library/screens/HorizontalScreenElementAnimator.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "library/screens/VerticalScreenElementAnimator.h"
#include "platform/core/Engine.h"

namespace Vornkit::Assembly::Screens::Controller {

ScreenElementAnimatorRegistry::ScreenElementAnimatorRegistry() {
    using namespace Animators::Implementations;
    Register<FadeScreenElementAnimator>();
    Register<HorizontalScreenElementAnimator>();
    Register<VerticalScreenElementAnimator>();
    Register<ScaleScreenElementAnimator>();
}

ScreenElementAnimatorRegistry& ScreenElementAnimatorRegistry::Of(Platform::Engine& engine) {
    return engine.GetSystem<ScreenElementAnimatorRegistry>();
}

// The title is the key: a second kind with the same title overwrites the first in its slot, so the
// order of Kinds() stays.
void ScreenElementAnimatorRegistry::Add(Kind kind) {
    auto same =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.type.Name() == kind.type.Name(); });
    if (same != kinds_.end())
        *same = std::move(kind);
    else
        kinds_.push_back(std::move(kind));
}

const ScreenElementAnimatorRegistry::Kind* ScreenElementAnimatorRegistry::FindByTitle(std::string_view title) const {
    for (const Kind& kind : kinds_) {
        if (kind.type.Name() == title) return &kind;
    }
    return nullptr;
}

// A type with a qualified name must match on it, and nullptr follows even if its title is known;
// the title counts when the qualified name is empty.
const ScreenElementAnimatorRegistry::Kind* ScreenElementAnimatorRegistry::Find(const AnimatorType& type) const {
    for (const Kind& kind : kinds_) {
        if (!type.AssemblyName().empty() && kind.type.AssemblyName() == type.AssemblyName()) return &kind;
    }
    return type.AssemblyName().empty() ? FindByTitle(type.Name()) : nullptr;
}

const ScreenElementAnimatorRegistry::Kind* ScreenElementAnimatorRegistry::KindOf(const Animator& animator) const {
    // typeid gives the dynamic class, so an animator derived from a registered class does not
    // count as that kind.
    const std::type_index cls(typeid(animator));
    for (const Kind& kind : kinds_) {
        if (kind.cls == cls) return &kind;
    }
    return nullptr;
}

} // namespace Vornkit::Assembly::Screens::Controller
