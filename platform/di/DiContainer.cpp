/*
 * Stores bindings by contract type and turns them into instances on request. A request climbs from
 * the asking container through its parents to the first that binds the contract, and Produce in
 * that container makes the instance or returns the cached one. Creating an instance can lead back
 * into the container to resolve, bind or even dispose, so the code copies lists, holds records and
 * reads what it needs before it runs a creator. The context object decides where new scene objects
 * go and where components are searched, and signal buses form a chain that follows the containers.
 */
#include "platform/di/DiContainer.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBus.h"

namespace Platform {

namespace Detail {

void ThrowHeldAsWrongKind(const std::type_info& contract, bool isComponent) {
    const std::string name = ShortTypeName(contract);
    throw std::logic_error(isComponent ? "DiContainer: " + name + " is a component; hold it as Ref<" + name + ">"
                                       : "DiContainer: " + name + " is a plain object; hold it as std::shared_ptr<" +
                                             name + ">");
}

} // namespace Detail

namespace {

// Clears a flag when a scope ends, also by an exception.
class ResolvingGuard {
public:
    // Sets the flag at once. The flag must outlive the guard, which writes to it again when it is
    // destroyed.
    explicit ResolvingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ResolvingGuard() { flag_ = false; }
    // Not copyable, because a copy's destructor would clear the flag while the creation is still
    // running.
    ResolvingGuard(const ResolvingGuard&) = delete;
    ResolvingGuard& operator=(const ResolvingGuard&) = delete;

private:
    bool& flag_;
};

// Names the contract this entry stands for, not simply the record's first one, so an error shows
// the type that was looked up.
std::string BindingName(const Detail::BindingRecord& record, const Detail::BindingEntry& entry) {
    std::string name = ShortTypeName(*record.contracts[entry.contract]);
    if (!record.id.empty()) name += " (identifier \"" + record.id + "\")";
    return name;
}

} // namespace

// make_shared needs a public constructor, and the private Key type keeps that constructor for use
// through Create. Shared ownership is required because resolving and CreateChild call
// shared_from_this.
std::shared_ptr<DiContainer> DiContainer::Create(std::shared_ptr<DiContainer> parent) {
    return std::make_shared<DiContainer>(Key{}, std::move(parent));
}

DiContainer::DiContainer(Key, std::shared_ptr<DiContainer> parent) : parent_(std::move(parent)) {}

DiContainer::~DiContainer() = default;

void DiContainer::SetContextObject(SceneObject& object, ContextKind kind) {
    contextObject_ = Ref<SceneObject>(&object);
    kind_ = kind;
}

// One record serves all its contracts, and each entry adds the index of its contract. Binding A
// and B together files {record, 0} under A and {record, 1} under B, so a Single binding gives the
// same instance through both. The map key holds no identifier, because the builder sets that on
// the record only later.
std::shared_ptr<Detail::BindingRecord> DiContainer::AddBinding(std::vector<const std::type_info*> contracts) {
    if (disposed_)
        throw std::logic_error("DiContainer: cannot bind " + ShortTypeName(*contracts.front()) +
                               " in a disposed container");
    auto record = std::make_shared<Detail::BindingRecord>();
    record->contracts = std::move(contracts);
    for (std::size_t i = 0; i < record->contracts.size(); ++i) {
        bindings_[Detail::ContractKey::Of(*record->contracts[i])].push_back(Detail::BindingEntry{record, i});
    }
    records_.push_back(record);
    return record;
}

// Goes through all entries instead of stopping at the first match, so that a duplicate is reported
// rather than silently passed over. The returned pointer lies inside a vector of bindings_ and
// must not be used after another binding is added.
const Detail::BindingEntry* DiContainer::FindLocal(const Detail::ContractKey& contract, std::string_view id) const {
    const auto it = bindings_.find(contract);
    if (it == bindings_.end()) return nullptr;
    const Detail::BindingEntry* found = nullptr;
    for (const auto& entry : it->second) {
        if (entry.record->id != id) continue;
        if (found != nullptr) {
            throw std::logic_error("DiContainer: " + BindingName(*entry.record, entry) +
                                   " is bound more than once in one container; resolve all of them instead");
        }
        found = &entry;
    }
    return found;
}

// Only looks, makes nothing. The contracts that ResolveInstance serves without a binding, such as
// DiContainer, are not found here, and a duplicate still throws.
const Detail::BindingEntry* DiContainer::FindBinding(const std::type_info& contract, std::string_view id) const {
    const auto key = Detail::ContractKey::Of(contract);
    for (const DiContainer* container = this; container != nullptr; container = container->parent_.get()) {
        if (const auto* entry = container->FindLocal(key, id)) return entry;
    }
    return nullptr;
}

// Returns the cached instance or creates one, then converts its pointer to the requested contract.
// A missing cast is refused before anything is created.
Detail::Instance DiContainer::Produce(const Detail::BindingEntry& entry) {
    Detail::BindingRecord& record = *entry.record;
    // Copied now because the creator may bind more and so move the vector that `entry` lies in;
    // `entry` must not be read after the creation.
    const Detail::ContractCast cast = record.casts[entry.contract];
    if (cast == nullptr) {
        throw std::logic_error("DiContainer: the binding of " + BindingName(record, entry) + " to " +
                               record.concreteName + " names no class that derives from it (use To<T>())");
    }
    Detail::Instance instance;
    if (record.hasCached) {
        instance = record.cached;
    } else {
        if (!record.create) {
            throw std::logic_error("DiContainer: the binding of " + BindingName(record, entry) + " has no source (" +
                                   record.concreteName + " cannot be constructed)");
        }
        // If making A resolves B and B asks for A again, A's record is still marked here and the
        // request throws instead of recursing without end. The guards clear the marks while the
        // exception unwinds, so a later request can try again.
        if (record.resolving) {
            throw std::logic_error("DiContainer: circular dependency while making " + BindingName(record, entry));
        }
        // Keeps the record (and its creator) alive if the creation disposes this container.
        const std::shared_ptr<Detail::BindingRecord> keep = entry.record;
        {
            ResolvingGuard guard(record.resolving);
            instance = record.create(*this);
        }
        // Reached only when the creation succeeded, so a failed one is tried again on the next
        // request. The separate flag lets even a null result count as made.
        if (record.scope == Detail::BindingScope::Single) {
            record.cached = instance;
            record.hasCached = true;
        }
    }
    // Checked before the cast, which must not be given a pointer to a destroyed component. A
    // cached component that was destroyed is not made anew: the binding keeps answering with a
    // dead one.
    if (instance.isComponent && !instance.Alive()) return Detail::Instance::DeadComponent();
    // Only the local copy is converted. The cached pointer stays as the creator gave it, since
    // each contract has its own cast starting from there.
    instance.pointer = instance.pointer == nullptr ? nullptr : cast(instance.pointer);
    return instance;
}

Detail::Instance DiContainer::ResolveInstance(const std::type_info& contract, std::string_view id, bool optional,
                                              const std::type_info* requester) {
    const auto key = Detail::ContractKey::Of(contract);
    for (DiContainer* container = this; container != nullptr; container = container->parent_.get()) {
        // The container that holds the binding makes the instance, so its dependencies are looked
        // up from there upwards. A binding in a parent therefore does not see bindings of the
        // child that asked.
        if (const auto* entry = container->FindLocal(key, id)) return container->Produce(*entry);
    }
    // Built-in contracts come after the search, so an explicit binding takes precedence, and they
    // answer only requests without an identifier.
    if (id.empty()) {
        if (contract == typeid(DiContainer)) return Detail::Instance::Plain(shared_from_this());
        if (contract == typeid(SignalBus)) {
            if (auto bus = FindSignalBus()) return Detail::Instance::Plain(std::move(bus));
        }
        if (contract == typeid(SceneLoader)) {
            if (Engine* engine = FindEngine()) {
                // A new loader for each request, holding this container weakly so that it does not
                // keep the container alive.
                return Detail::Instance::Plain(std::make_shared<SceneLoader>(*engine, weak_from_this()));
            }
        }
    }
    // Covers only a missing binding of this contract. An exception from making a bound instance
    // has already propagated, even for an optional request.
    if (optional) return Detail::Instance{};
    throw MissingBindingError(ShortTypeName(contract), std::string(id),
                              requester != nullptr ? ShortTypeName(*requester) : std::string());
}

// Appends to `out` without clearing it. Several bindings with the same identifier are fine here,
// unlike in FindLocal, and keep their binding order within one container. The built-in contracts
// are not added.
void DiContainer::ResolveAllInstances(const std::type_info& contract, std::string_view id,
                                      std::vector<Detail::Instance>& out) {
    const auto key = Detail::ContractKey::Of(contract);
    for (DiContainer* container = this; container != nullptr; container = container->parent_.get()) {
        const auto it = container->bindings_.find(key);
        if (it == container->bindings_.end()) continue;
        // Copied: making an instance may bind more in this container.
        const std::vector<Detail::BindingEntry> entries = it->second;
        for (const auto& entry : entries) {
            if (entry.record->id != id) continue;
            Detail::Instance instance = container->Produce(entry);
            if (!instance.Empty()) out.push_back(std::move(instance));
        }
    }
}

void DiContainer::InjectComponent(Component& component) {
    // A component that is not Injectable is skipped without an error, so callers can pass a whole
    // hierarchy.
    if (auto* injectable = dynamic_cast<Injectable*>(&component)) {
        Injector injector(*this, typeid(component));
        injectable->Inject(injector);
    }
}

void DiContainer::StartNewComponent(Component& component) { component.Owner().GetEngine().CreateComponent(component); }

void DiContainer::DiscardObjectForComponent(SceneObject& object) { object.GetEngine().DestroyImmediate(object); }

// Without a group the object goes under the context's object, or to the scene's roots for a scene
// context. For an object context on "Player", the group "Parts" gives Player/Parts/name, and the
// next call with that group reuses "Parts".
SceneObject& DiContainer::CreateObjectForComponent(std::string name, std::string_view group) {
    SceneObject* context = contextObject_.Get();
    if (context == nullptr) {
        throw std::logic_error("DiContainer: cannot make " + name +
                               " on a new scene object: the container belongs to no context object");
    }
    Scene& scene = context->GetScene();
    SceneObject* parent = kind_ == ContextKind::Object ? context : nullptr;
    if (!group.empty()) {
        SceneObject* groupObject = nullptr;
        const auto& siblings = parent != nullptr ? parent->Children() : scene.Roots();
        for (const auto& sibling : siblings) {
            // Only direct siblings are compared, by name, so an existing object with that name
            // serves as the group. One that is being destroyed is passed over, and a new group is
            // made instead.
            if (!sibling->IsDestroying() && sibling->Name() == group) {
                groupObject = sibling.get();
                break;
            }
        }
        parent = groupObject != nullptr ? groupObject : &scene.CreateObject(std::string(group), parent);
    }
    return scene.CreateObject(std::move(name), parent);
}

namespace {

Component* FindOnObject(const SceneObject& object, bool (*matches)(Component&)) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroying() && matches(*component)) return component.get();
    }
    return nullptr;
}

// Searches depth first: the object itself, then each child's whole subtree in turn. A match on a
// grandchild under the first child therefore wins over one on the second child.
Component* FindInTree(const SceneObject& object, bool (*matches)(Component&)) {
    if (Component* own = FindOnObject(object, matches)) return own;
    for (const auto& child : object.Children()) {
        if (Component* found = FindInTree(*child, matches)) return found;
    }
    return nullptr;
}

} // namespace

// Never returns null: a missing context object or an unsuccessful search throws. A scene context
// searches all roots of its scene, not just the tree of its own object.
Component* DiContainer::FindContextComponent(bool inHierarchy, bool (*matches)(Component&),
                                             const std::type_info& type) {
    SceneObject* context = contextObject_.Get();
    if (context == nullptr) {
        throw std::logic_error("DiContainer: cannot find " + ShortTypeName(type) +
                               " in the context: the container belongs to no context object");
    }
    Component* found = nullptr;
    if (!inHierarchy) {
        found = FindOnObject(*context, matches);
    } else if (kind_ == ContextKind::Object) {
        found = FindInTree(*context, matches);
    } else {
        for (const auto& root : context->GetScene().Roots()) {
            if ((found = FindInTree(*root, matches)) != nullptr) break;
        }
    }
    if (found == nullptr) {
        throw std::logic_error("DiContainer: no " + ShortTypeName(type) +
                               (inHierarchy ? " in the hierarchy of " : " on ") + "the context object \"" +
                               context->Name() + "\"");
    }
    return found;
}

void DiContainer::CreateEagerBindings() {
    // Copied: making an instance may bind more.
    const std::vector<std::shared_ptr<Detail::BindingRecord>> records = records_;
    for (const auto& record : records) {
        // Tested anew for each record, since an earlier eager instance may have made this one as
        // its dependency or disposed the container.
        if (!record->nonLazy || record->hasCached || disposed_) continue;
        // The result is dropped, so any contract would do, and the first one exists because Bind
        // takes at least one.
        Produce(Detail::BindingEntry{record, 0});
    }
}

void DiContainer::InstallSignalBus() {
    if (signalBusInstalled_) return;
    signalBusInstalled_ = true;
    // A bus that FindSignalBus already made here as a child of an enclosing one is kept, so those
    // who hold it stay connected.
    if (!signalBus_) signalBus_ = std::make_shared<SignalBus>(parent_ ? parent_->FindSignalBus() : nullptr);
}

// Passes over containers whose context object is missing or destroyed and goes on with the
// parents.
Engine* DiContainer::FindEngine() const {
    for (const DiContainer* container = this; container != nullptr; container = container->parent_.get()) {
        if (SceneObject* object = container->ContextObject()) return &object->GetEngine();
    }
    return nullptr;
}

// Gives each container on the way a bus of its own. With a bus installed only at the root, a
// request from a grandchild first makes the child's bus under the root's, then the grandchild's
// under that.
std::shared_ptr<SignalBus> DiContainer::FindSignalBus() {
    if (signalBus_) return signalBus_;
    if (disposed_ || !parent_) return nullptr;
    auto parentBus = parent_->FindSignalBus();
    if (parentBus) signalBus_ = std::make_shared<SignalBus>(std::move(parentBus));
    // A null result is not remembered, so a bus installed further up later on is found by the next
    // call.
    return signalBus_;
}

SignalBus& DiContainer::RequireSignalBus(const std::type_info& signal) {
    auto bus = FindSignalBus();
    if (!bus) {
        throw std::logic_error("DiContainer: cannot declare " + ShortTypeName(signal) +
                               ": no signal bus is installed in this context or an enclosing one");
    }
    return *bus;
}

void DiContainer::Dispose() {
    if (disposed_) return;
    // Set before anything is released, so a nested Dispose returns at once and new bindings are
    // refused.
    disposed_ = true;
    // Moved out first: releasing an instance may run code that looks at this container.
    auto bindings = std::move(bindings_);
    auto records = std::move(records_);
    auto bus = std::move(signalBus_);
    auto parent = std::move(parent_);
    // A moved-from container may still hold elements, so both are cleared to be surely empty. The
    // locals are released at the end in reverse order: parent, bus, records, then bindings, whose
    // entries also hold the records.
    bindings_.clear();
    records_.clear();
    contextObject_ = nullptr;
}

} // namespace Platform
