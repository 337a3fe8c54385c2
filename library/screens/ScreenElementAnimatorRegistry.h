#pragma once

#include <functional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "library/screens/AnimatorType.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Screens::Animators::Abstract {
class AbstractScreenElementAnimator;
}

namespace Vornkit::Assembly::Screens::Controller {

// The animator kinds elements can choose from, keyed by title. Made with the four kinds of the
// library ("Fade", "Horizontal Move", "Vertical Move", "Scale"); a game may add its own.
class ScreenElementAnimatorRegistry final : public Platform::EngineSystem {
public:
    using Animator = Animators::Abstract::AbstractScreenElementAnimator;

    struct Kind {
        AnimatorType type;
        std::type_index cls;
        // Adds a new (created) animator of this kind to an object.
        std::function<Animator&(Platform::SceneObject&)> add;
    };

    ScreenElementAnimatorRegistry();

    // The engine's registry (made where the engine is assembled, LibrarySystems).
    static ScreenElementAnimatorRegistry& Of(Platform::Engine& engine);

    // Adds concrete animator class T under AnimatorType::Of<T>(); a kind with the same title is
    // replaced.
    template <typename T>
    void Register() {
        Add(Kind{AnimatorType::Of<T>(), std::type_index(typeid(T)),
                 [](Platform::SceneObject& owner) -> Animator& { return owner.AddComponent<T>(); }});
    }

    // Every kind, in registration order.
    const std::vector<Kind>& Kinds() const { return kinds_; }
    const Kind* FindByTitle(std::string_view title) const;
    // The kind a stored type names: by its qualified name, else by its title; nullptr when unknown.
    const Kind* Find(const AnimatorType& type) const;
    // The kind of an animator's class, or nullptr.
    const Kind* KindOf(const Animator& animator) const;

private:
    void Add(Kind kind);

    std::vector<Kind> kinds_;
};

} // namespace Vornkit::Assembly::Screens::Controller
