#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injectable.h"
#include "platform/di/Injector.h"

namespace Platform {

// Makes T objects in the context where the factory is bound, so that they receive that context's
// injections. Bind it with DiContainer::BindFactory<F>(); derive from it to add a Create of your
// own (a game factory that places what it makes, say) and call Factory::Inject from your Inject.
//
// A plain T is constructed from the arguments and injected (a std::shared_ptr<T>); a component T
// is added to a new scene object of the context, injected and created (a Ref<T>). The creator
// replaces that default (scene building plugs in "instantiate this template through the
// container" this way).
//
// The factory watches its container without owning it (it is usually owned by it); Create after
// the context is gone throws std::logic_error.
template <typename T, typename... Args>
class Factory : public Injectable {
public:
    using Product = std::conditional_t<std::is_base_of_v<Component, T>, Ref<T>, std::shared_ptr<T>>;
    using Creator = std::function<Product(DiContainer& container, Args... args)>;

    void Inject(Injector& injector) override { injector.Field(container_); }

    void SetCreator(Creator creator) { creator_ = std::move(creator); }

    Product Create(Args... args) {
        const std::shared_ptr<DiContainer> container = Container();
        if (creator_) return creator_(*container, args...);
        if constexpr (std::is_base_of_v<Component, T>) {
            return Ref<T>(&container->template InstantiateComponentOnNewObject<T>({}, args...));
        } else {
            return container->template Instantiate<T>(args...);
        }
    }

protected:
    // The container of the factory's context.
    std::shared_ptr<DiContainer> Container() const {
        auto container = container_.lock();
        if (!container || container->IsDisposed()) {
            throw std::logic_error("Factory of " + ShortTypeName(typeid(T)) + ": its context is gone");
        }
        return container;
    }

private:
    std::weak_ptr<DiContainer> container_;
    Creator creator_;
};

} // namespace Platform
