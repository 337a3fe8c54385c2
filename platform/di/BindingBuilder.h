#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/di/detail/BindingRecord.h"

namespace Platform {

class Component;
class DiContainer;

// Describes one binding, made by DiContainer::Bind<TContracts...>(). TConcrete is the class that
// serves the contracts so far (the first contract until To<> or FromResolve<> names another).
// Every call changes the binding in place, so the chain may stop anywhere:
//
//     container.Bind<PlayerThrowState>().To<HumanPlayerThrowState>().AsPerRequest();
//     container.Bind<GameController>().FromNewComponentOnNewObject().UnderGroup("Default Controllers")
//         .AsSingle().NonLazy();
//     container.Bind<int>().WithId("LevelIndex").FromInstance(3);
//
// Without a From... call a plain class is constructed and injected, a component is added to a new
// scene object, and an abstract class has no source (resolving it is an error). The default
// scope is a new instance per request.
template <typename TConcrete, typename... TContracts>
class BindingBuilder {
public:
    BindingBuilder(DiContainer& container, std::shared_ptr<Detail::BindingRecord> record)
        : container_(container), record_(std::move(record)) {}

    // The identifier that resolving must name (empty: none).
    BindingBuilder& WithId(std::string id) {
        record_->id = std::move(id);
        return *this;
    }

    // Serves the contracts with TDerived (a class derived from every contract).
    template <typename TDerived>
    BindingBuilder<TDerived, TContracts...> To();

    // A new TConcrete, constructed with no arguments and then injected.
    BindingBuilder& FromNew();
    // The given plain object, shared.
    BindingBuilder& FromInstance(std::shared_ptr<TConcrete> instance);
    // The given component (held as a handle: it reads null once destroyed).
    template <typename V = TConcrete>
    requires std::is_base_of_v<Object, V> BindingBuilder& FromInstance(TConcrete& component);
    // A copy of the given value (numbers, texts, records).
    template <typename V = TConcrete>
    requires(!std::is_base_of_v<Object, V> &&
             std::is_copy_constructible_v<V>) BindingBuilder& FromInstance(const std::type_identity_t<V>& value);
    // Whatever resolving TOther (with `id`) gives, unchanged.
    template <typename TOther>
    BindingBuilder<TOther, TContracts...> FromResolve(std::string id = {});
    // The result of `method(container)`: a std::shared_ptr<TConcrete> for a plain object, a
    // Ref<TConcrete> for a component.
    template <typename F>
    BindingBuilder& FromMethod(F method);
    // A new TConcrete component on a new scene object named after its class, created in the
    // context's scene (under the context's object for an object context); injected, then created.
    BindingBuilder& FromNewComponentOnNewObject();
    // Places the new scene objects under the object `group` of the same parent (made on first use).
    BindingBuilder& UnderGroup(std::string group) {
        record_->group = std::move(group);
        return *this;
    }
    // The first TConcrete component on the context's object (an error when there is none).
    BindingBuilder& FromComponentOnRoot();
    // The first TConcrete component in the context's hierarchy, inactive objects included.
    BindingBuilder& FromComponentInHierarchy();

    // One instance for the binding, made on first request (or at start with NonLazy).
    BindingBuilder& AsSingle() {
        record_->scope = Detail::BindingScope::Single;
        return *this;
    }
    // A fresh instance for every request.
    BindingBuilder& AsPerRequest() {
        record_->scope = Detail::BindingScope::PerRequest;
        return *this;
    }
    // Made when the context starts (DiContainer::CreateEagerBindings), in binding order.
    BindingBuilder& NonLazy() {
        record_->nonLazy = true;
        return *this;
    }

    // Sets the casts and the default source for TConcrete (used by Bind and To).
    void UseConcrete();

private:
    template <typename, typename...>
    friend class BindingBuilder;

    void SetCasts() {
        record_->casts = {Detail::CastOrNull<TConcrete, TContracts>()...};
        record_->concreteName = ShortTypeName(typeid(TConcrete));
    }

    DiContainer& container_;
    std::shared_ptr<Detail::BindingRecord> record_;
};

} // namespace Platform
