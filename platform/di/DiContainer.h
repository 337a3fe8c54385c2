#pragma once
// The composition container of one context.
//
// Sections: making containers | binding | resolving | making and injecting objects |
//           eager bindings | the signal bus | disposal | type-erased access

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/ContextKind.h"
#include "platform/di/Injectable.h"
#include "platform/di/Injector.h"
#include "platform/di/MissingBindingError.h"
#include "platform/di/detail/BindingRecord.h"

namespace Platform {

class Component;
class Engine;
class SceneObject;
class SignalBus;
class SignalDeclaration;

// A class whose injections the container fills (it has a member `void Inject(Platform::Injector&)`).
template <typename T>
concept DeclaresInjections = requires(T& object, Injector& injector) {
    object.Inject(injector);
};

// Bindings by contract type and optional identifier, with a parent whose bindings it sees (never
// the reverse). Resolving walks from this container up to the root and takes the first container
// that binds the contract; instances are made and injected by the container that holds the binding.
//
// Plain objects are std::shared_ptr-owned (a single one by its binding, until the container is
// disposed); components belong to their scene objects and are handed out as Ref handles.
// Resolving DiContainer gives the resolving container itself; resolving SignalBus gives this
// context's bus once the bus is installed here or in an enclosing context.
// Everything runs on the main thread.
class DiContainer : public std::enable_shared_from_this<DiContainer> {
    struct Key {};

public:
    // A root container (no parent) or a child of `parent`.
    static std::shared_ptr<DiContainer> Create(std::shared_ptr<DiContainer> parent = nullptr);
    DiContainer(Key, std::shared_ptr<DiContainer> parent);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    std::shared_ptr<DiContainer> CreateChild() { return Create(shared_from_this()); }
    const std::shared_ptr<DiContainer>& Parent() const { return parent_; }

    // Ties the container to its context's scene object: new scene objects are made in that
    // object's scene (under it for an object context) and "the context's root" is that object.
    void SetContextObject(SceneObject& object, ContextKind kind);
    // The context's object, or nullptr when the container has none (or it was destroyed).
    SceneObject* ContextObject() const { return contextObject_.Get(); }
    // The engine of the nearest context object up the parents; null for a container outside scenes.
    Engine* FindEngine() const;
    ContextKind Kind() const { return kind_; }

    // --- binding ---------------------------------------------------------------------------------

    // Starts a binding of one or more contracts served by one instance. Binding in a disposed
    // container is refused (std::logic_error).
    template <typename TContract, typename... TMore>
    BindingBuilder<TContract, TContract, TMore...> Bind();

    // Binds TFactory (a Factory<T, Args...> or a class derived from one) as the single factory of
    // this context; `creator`, when given, replaces its default way of making products.
    template <typename TFactory>
    BindingBuilder<TFactory, TFactory> BindFactory(typename TFactory::Creator creator = {});

    // True when T (with `id`) is bound here or in a parent.
    template <typename T>
    bool HasBinding(std::string_view id = {}) const {
        return FindBinding(typeid(T), id) != nullptr;
    }

    // --- resolving -------------------------------------------------------------------------------

    // The plain object bound to T. Throws MissingBindingError when T is not bound, and
    // std::logic_error when T is served by a component (use ResolveRef).
    template <typename T>
    std::shared_ptr<T> Resolve(std::string_view id = {});
    // The same, or nullptr when T is not bound.
    template <typename T>
    std::shared_ptr<T> TryResolve(std::string_view id = {});
    // The component bound to T (null once it is destroyed). Throws MissingBindingError when T is
    // not bound, and std::logic_error when T is served by a plain object.
    template <typename T>
    Ref<T> ResolveRef(std::string_view id = {});
    // The same, or a null handle when T is not bound.
    template <typename T>
    Ref<T> TryResolveRef(std::string_view id = {});
    // Every binding of T with `id`, nearest container first; empty when there is none.
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {});
    template <typename T>
    std::vector<Ref<T>> ResolveAllRefs(std::string_view id = {});
    // The plain object bound to the run-time type `contract`, taken as a TBase. Throws
    // MissingBindingError when nothing is bound, std::bad_cast when the object is not a TBase.
    template <typename TBase>
    std::shared_ptr<TBase> ResolveAs(const std::type_info& contract, std::string_view id = {});

    // --- making and injecting objects ------------------------------------------------------------

    // A new plain T constructed from `args`, then injected from this container.
    template <typename T, typename... Args>
    std::shared_ptr<T> Instantiate(Args&&... args);
    // A new T component (constructed from `args`) on a new scene object named after T, placed like
    // the objects of FromNewComponentOnNewObject (under `group` when not empty); injected, then
    // created. Throws std::logic_error when the container has no context object.
    template <typename T, typename... Args>
    T& InstantiateComponentOnNewObject(std::string_view group = {}, Args&&... args);
    // Fills the injections that `object` declares (nothing when it declares none).
    template <typename T>
    void Inject(T& object);
    // Fills the injections of a component known only by its base (it must be Injectable to have any).
    void InjectComponent(Component& component);

    // --- eager bindings --------------------------------------------------------------------------

    // Makes every NonLazy binding of this container that has no instance yet, in binding order.
    void CreateEagerBindings();

    // --- the signal bus --------------------------------------------------------------------------

    // Gives this context a signal bus; its child contexts get buses of their own whose parent is
    // this one. Installing twice does nothing.
    void InstallSignalBus();
    // This context's bus: its own, or a new child of the nearest enclosing bus; nullptr when no
    // enclosing context installed one.
    std::shared_ptr<SignalBus> FindSignalBus();
    // Declares signal S on this context's bus (std::logic_error when no bus is installed).
    template <typename S>
    SignalDeclaration& DeclareSignal();

    // --- disposal --------------------------------------------------------------------------------

    // Drops every binding, every single instance it owns and the signal bus, and detaches from the
    // parent. Called when the context is destroyed; afterwards nothing resolves.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    // --- type-erased access (for the templates above and modules that work with run-time types) -

    // The instance bound to `contract` with `id`; an empty instance when `optional` and nothing is
    // bound, else MissingBindingError (naming `requester` when given).
    Detail::Instance ResolveInstance(const std::type_info& contract, std::string_view id, bool optional,
                                     const std::type_info* requester = nullptr);
    void ResolveAllInstances(const std::type_info& contract, std::string_view id, std::vector<Detail::Instance>& out);
    // The scene object that a new component of class `name` goes on (see InstantiateComponentOnNewObject).
    SceneObject& CreateObjectForComponent(std::string name, std::string_view group);
    // The first component in the context (its object, or its hierarchy) that `matches` accepts.
    Component* FindContextComponent(bool inHierarchy, bool (*matches)(Component&), const std::type_info& type);
    // The engine's part of InstantiateComponentOnNewObject, kept here so that this header needs no
    // Engine.h: starting the injected component, or removing the object when injection failed.
    void StartNewComponent(Component& component);
    void DiscardObjectForComponent(SceneObject& object);

private:
    std::shared_ptr<Detail::BindingRecord> AddBinding(std::vector<const std::type_info*> contracts);
    const Detail::BindingEntry* FindLocal(const Detail::ContractKey& contract, std::string_view id) const;
    const Detail::BindingEntry* FindBinding(const std::type_info& contract, std::string_view id) const;
    Detail::Instance Produce(const Detail::BindingEntry& entry);
    SignalBus& RequireSignalBus(const std::type_info& signal);

    std::shared_ptr<DiContainer> parent_;
    std::unordered_map<Detail::ContractKey, std::vector<Detail::BindingEntry>, Detail::ContractKeyHash> bindings_;
    std::vector<std::shared_ptr<Detail::BindingRecord>> records_; // in binding order
    std::shared_ptr<SignalBus> signalBus_;
    Ref<SceneObject> contextObject_;
    ContextKind kind_ = ContextKind::Scene;
    bool signalBusInstalled_ = false;
    bool disposed_ = false;
};

} // namespace Platform

#include "platform/di/DiContainer.inl"
