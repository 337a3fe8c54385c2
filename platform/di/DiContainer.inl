#pragma once
// Template members of DiContainer, BindingBuilder and Injector.

#include <typeinfo>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/di/SignalBus.h"

namespace Platform {

// --- DiContainer -------------------------------------------------------------------------------

template <typename TContract, typename... TMore>
BindingBuilder<TContract, TContract, TMore...> DiContainer::Bind() {
    BindingBuilder<TContract, TContract, TMore...> builder(*this, AddBinding({&typeid(TContract), &typeid(TMore)...}));
    builder.UseConcrete();
    return builder;
}

template <typename TFactory>
BindingBuilder<TFactory, TFactory> DiContainer::BindFactory(typename TFactory::Creator creator) {
    auto builder = Bind<TFactory>();
    builder
        .FromMethod([creator = std::move(creator)](DiContainer& owner) {
            auto factory = owner.Instantiate<TFactory>();
            if (creator) factory->SetCreator(creator);
            return factory;
        })
        .AsSingle();
    return builder;
}

template <typename T>
std::shared_ptr<T> DiContainer::Resolve(std::string_view id) {
    return Detail::ToShared<T>(ResolveInstance(typeid(T), id, false), typeid(T));
}

template <typename T>
std::shared_ptr<T> DiContainer::TryResolve(std::string_view id) {
    return Detail::ToShared<T>(ResolveInstance(typeid(T), id, true), typeid(T));
}

template <typename T>
Ref<T> DiContainer::ResolveRef(std::string_view id) {
    return Detail::ToRef<T>(ResolveInstance(typeid(T), id, false), typeid(T));
}

template <typename T>
Ref<T> DiContainer::TryResolveRef(std::string_view id) {
    return Detail::ToRef<T>(ResolveInstance(typeid(T), id, true), typeid(T));
}

template <typename T>
std::vector<std::shared_ptr<T>> DiContainer::ResolveAll(std::string_view id) {
    std::vector<Detail::Instance> instances;
    ResolveAllInstances(typeid(T), id, instances);
    std::vector<std::shared_ptr<T>> result;
    result.reserve(instances.size());
    for (const auto& instance : instances) result.push_back(Detail::ToShared<T>(instance, typeid(T)));
    return result;
}

template <typename T>
std::vector<Ref<T>> DiContainer::ResolveAllRefs(std::string_view id) {
    std::vector<Detail::Instance> instances;
    ResolveAllInstances(typeid(T), id, instances);
    std::vector<Ref<T>> result;
    result.reserve(instances.size());
    for (const auto& instance : instances) result.push_back(Detail::ToRef<T>(instance, typeid(T)));
    return result;
}

template <typename TBase>
std::shared_ptr<TBase> DiContainer::ResolveAs(const std::type_info& contract, std::string_view id) {
    Detail::Instance instance = ResolveInstance(contract, id, false);
    if (instance.isComponent) Detail::ThrowHeldAsWrongKind(contract, true);
    // The instance knows its own class only at its throw site; catching it as TBase* is the
    // language's own check of whether that class derives from TBase.
    try {
        instance.throwConcrete(instance.concrete);
    } catch (TBase* base) {
        return std::shared_ptr<TBase>(instance.object, base);
    } catch (...) {
    }
    throw std::bad_cast();
}

template <typename T, typename... Args>
std::shared_ptr<T> DiContainer::Instantiate(Args&&... args) {
    static_assert(!std::is_base_of_v<Component, T>, "components are made with InstantiateComponentOnNewObject");
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    Inject(*object);
    return object;
}

template <typename T, typename... Args>
T& DiContainer::InstantiateComponentOnNewObject(std::string_view group, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "InstantiateComponentOnNewObject makes components");
    static_assert(!DeclaresInjections<T> || std::is_base_of_v<Injectable, T>,
                  "a component that declares injections derives from Platform::Injectable, so that scene building "
                  "can inject it too");
    SceneObject& object = CreateObjectForComponent(ShortTypeName(typeid(T)), group);
    T& component = object.AddUncreatedComponent<T>(std::forward<Args>(args)...);
    try {
        Inject(component);
    } catch (...) {
        DiscardObjectForComponent(object);
        throw;
    }
    StartNewComponent(component);
    return component;
}

template <typename T>
void DiContainer::Inject(T& object) {
    if constexpr (DeclaresInjections<T>) {
        Injector injector(*this, typeid(object));
        object.Inject(injector);
    }
}

template <typename S>
SignalDeclaration& DiContainer::DeclareSignal() {
    return RequireSignalBus(typeid(S)).DeclareSignal<S>();
}

// --- BindingBuilder ----------------------------------------------------------------------------

template <typename TConcrete, typename... TContracts>
void BindingBuilder<TConcrete, TContracts...>::UseConcrete() {
    SetCasts();
    if constexpr (std::is_abstract_v<TConcrete> || !std::is_default_constructible_v<TConcrete>) {
        record_->create = nullptr;
    } else if constexpr (std::is_base_of_v<Component, TConcrete>) {
        FromNewComponentOnNewObject();
    } else {
        FromNew();
    }
}

template <typename TConcrete, typename... TContracts>
template <typename TDerived>
BindingBuilder<TDerived, TContracts...> BindingBuilder<TConcrete, TContracts...>::To() {
    static_assert((std::is_convertible_v<TDerived*, TContracts*> && ...),
                  "To<T>(): T must derive (publicly) from every contract of the binding");
    BindingBuilder<TDerived, TContracts...> builder(container_, record_);
    builder.UseConcrete();
    return builder;
}

template <typename TConcrete, typename... TContracts>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromNew() {
    static_assert(!std::is_base_of_v<Component, TConcrete>, "components come from FromNewComponentOnNewObject");
    record_->create = [](DiContainer& owner) { return Detail::Instance::Plain(owner.Instantiate<TConcrete>()); };
    return *this;
}

template <typename TConcrete, typename... TContracts>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromInstance(
    std::shared_ptr<TConcrete> instance) {
    record_->create = [instance = std::move(instance)](DiContainer&) { return Detail::Instance::Plain(instance); };
    return *this;
}

template <typename TConcrete, typename... TContracts>
template <typename V>
requires std::is_base_of_v<Object, V> BindingBuilder<TConcrete, TContracts...>
&BindingBuilder<TConcrete, TContracts...>::FromInstance(TConcrete& component) {
    record_->create = [handle = Ref<TConcrete>(&component)](DiContainer&) {
        TConcrete* alive = handle.Get();
        return alive ? Detail::Instance::OfComponent(*alive, alive->Anchor()) : Detail::Instance::DeadComponent();
    };
    return *this;
}

template <typename TConcrete, typename... TContracts>
template <typename V>
requires(!std::is_base_of_v<Object, V> && std::is_copy_constructible_v<V>) BindingBuilder<TConcrete, TContracts...>
&BindingBuilder<TConcrete, TContracts...>::FromInstance(const std::type_identity_t<V>& value) {
    return FromInstance(std::make_shared<TConcrete>(value));
}

template <typename TConcrete, typename... TContracts>
template <typename TOther>
BindingBuilder<TOther, TContracts...> BindingBuilder<TConcrete, TContracts...>::FromResolve(std::string id) {
    static_assert((std::is_convertible_v<TOther*, TContracts*> && ...),
                  "FromResolve<T>(): T must derive (publicly) from every contract of the binding");
    BindingBuilder<TOther, TContracts...> builder(container_, record_);
    builder.SetCasts();
    record_->create = [id = std::move(id)](DiContainer& owner) {
        return owner.ResolveInstance(typeid(TOther), id, false);
    };
    return builder;
}

template <typename TConcrete, typename... TContracts>
template <typename F>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromMethod(F method) {
    using Result = std::invoke_result_t<F&, DiContainer&>;
    record_->create = [method = std::move(method)](DiContainer& owner) mutable {
        Result result = method(owner);
        if constexpr (std::is_same_v<Result, Ref<TConcrete>>) {
            TConcrete* alive = result.Get();
            return alive ? Detail::Instance::OfComponent(*alive, result.Anchor()) : Detail::Instance::DeadComponent();
        } else {
            static_assert(std::is_convertible_v<Result, std::shared_ptr<TConcrete>>,
                          "FromMethod: return a std::shared_ptr<T> (plain object) or a Ref<T> (component)");
            return Detail::Instance::Plain(std::shared_ptr<TConcrete>(std::move(result)));
        }
    };
    return *this;
}

template <typename TConcrete, typename... TContracts>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromNewComponentOnNewObject() {
    Detail::BindingRecord* record = record_.get(); // the creator lives in the record
    record_->create = [record](DiContainer& owner) {
        TConcrete& component = owner.InstantiateComponentOnNewObject<TConcrete>(record->group);
        return Detail::Instance::OfComponent(component, component.Anchor());
    };
    return *this;
}

namespace Detail {

template <typename T>
bool IsComponentOf(Component& component) {
    return dynamic_cast<T*>(&component) != nullptr;
}

template <typename T>
Creator FindInContext(bool inHierarchy) {
    return [inHierarchy](DiContainer& owner) {
        Component* found = owner.FindContextComponent(inHierarchy, &IsComponentOf<T>, typeid(T));
        return Instance::OfComponent(*dynamic_cast<T*>(found), found->Anchor());
    };
}

} // namespace Detail

template <typename TConcrete, typename... TContracts>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromComponentOnRoot() {
    record_->create = Detail::FindInContext<TConcrete>(false);
    return *this;
}

template <typename TConcrete, typename... TContracts>
BindingBuilder<TConcrete, TContracts...>& BindingBuilder<TConcrete, TContracts...>::FromComponentInHierarchy() {
    record_->create = Detail::FindInContext<TConcrete>(true);
    return *this;
}

// --- Injector ----------------------------------------------------------------------------------

template <typename T>
void Injector::Fill(std::shared_ptr<T>& field, std::string_view id, bool optional) {
    Detail::Instance instance = container_.ResolveInstance(typeid(T), id, optional, &target_);
    if (!instance.Empty() || instance.isComponent) field = Detail::ToShared<T>(instance, typeid(T));
}

template <typename T>
void Injector::Fill(std::weak_ptr<T>& field, std::string_view id, bool optional) {
    Detail::Instance instance = container_.ResolveInstance(typeid(T), id, optional, &target_);
    if (!instance.Empty() || instance.isComponent) field = Detail::ToShared<T>(instance, typeid(T));
}

template <typename T>
void Injector::Fill(Ref<T>& field, std::string_view id, bool optional) {
    Detail::Instance instance = container_.ResolveInstance(typeid(T), id, optional, &target_);
    if (!instance.Empty() || !optional) field = Detail::ToRef<T>(instance, typeid(T));
}

template <typename T>
void Injector::Fill(std::vector<std::shared_ptr<T>>& field, std::string_view id, bool /*optional*/) {
    field = container_.ResolveAll<T>(id);
}

template <typename T>
void Injector::Fill(std::vector<Ref<T>>& field, std::string_view id, bool /*optional*/) {
    field = container_.ResolveAllRefs<T>(id);
}

template <InjectedValue T>
void Injector::Fill(T& field, std::string_view id, bool optional) {
    Detail::Instance instance = container_.ResolveInstance(typeid(T), id, optional, &target_);
    if (!instance.Empty() || instance.isComponent) field = *Detail::ToShared<T>(instance, typeid(T));
}

} // namespace Platform
