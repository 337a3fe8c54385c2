/*
 * Sets up dependency injection for scenes and templates. Installer entries read from scene data
 * stay as JSON until Install turns them into installers, makes the container and runs them on it;
 * injection and eager bindings then go through that container. Build takes one context through all
 * the steps, while PrepareHierarchy works out which context covers which component and installs
 * contexts on demand, outer before inner. The container pointer marks the state: it is null before
 * Install and again after OnDestroy.
 */
#include "platform/di/Context.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InstallerRegistry.h"

namespace Platform {

Context::~Context() {
    // A context destroyed before it was created gets no OnDestroy; its container goes here.
    if (container_) container_->Dispose();
}

void Context::AddInstaller(std::shared_ptr<Installer> installer) { installers_.push_back(std::move(installer)); }

// The data's installers are created before the container is made, so an exception there leaves the
// context not installed. A failure further on leaves the container in place, and a second Install
// is then refused.
void Context::Install(std::shared_ptr<DiContainer> parent) {
    if (container_) throw std::logic_error("Context on \"" + Owner().Name() + "\": installed twice");
    CreateInstallersFromData();
    container_ = DiContainer::Create(std::move(parent));
    container_->SetContextObject(Owner(), kind_);
    // These bindings come before any installer is injected, so an installer can already ask for
    // them.
    if (extraBindings_) extraBindings_(*container_);
    for (const auto& installer : installers_) {
        Installer& current = *installer;
        // Each installer is injected just before its own turn, so it can use what earlier
        // installers bound but not what later ones will bind.
        if (auto* injectable = dynamic_cast<Injectable*>(&current)) {
            Injector injector(*container_, typeid(current));
            injectable->Inject(injector);
        }
        current.InstallBindings(*container_);
    }
}

void Context::ReadFields(FieldReader& fields) {
    ContextKind kind = kind_;
    fields.ReadEnum("kind", kind, {{"Scene", ContextKind::Scene}, {"Object", ContextKind::Object}});
    kind_ = kind;
    std::string listPath;
    const nlohmann::json* list = fields.ReadJson("installers", &listPath);
    if (list == nullptr) return;
    if (!list->is_array()) fields.Fail(listPath, "expected an array of installers");
    dataFile_ = fields.File();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The entry is copied, so it no longer depends on the reader's document when Install uses
        // it. The path is kept for the registry: a list at "a.installers" gives "a.installers[1]"
        // for its second entry.
        installerData_.push_back(
            {std::make_shared<const nlohmann::json>((*list)[i]), listPath + "[" + std::to_string(i) + "]"});
    }
}

void Context::CreateInstallersFromData() {
    if (installerData_.empty()) return;
    const InstallerRegistry& registry = InstallerRegistry::Of(GetEngine());
    // Collected apart from the members, so that an exception from Create leaves both installers_
    // and installerData_ as they were.
    std::vector<std::shared_ptr<Installer>> fromData;
    for (const auto& data : installerData_) fromData.push_back(registry.Create(*data.entry, dataFile_, data.jsonPath));
    // Installers named by the data run first, then any added from code.
    installers_.insert(installers_.begin(), fromData.begin(), fromData.end());
    installerData_.clear();
}

void Context::InjectComponents(std::span<Component* const> components) {
    DiContainer& container = RequireContainer("inject components");
    for (Component* component : components) container.InjectComponent(*component);
}

void Context::CreateEagerBindings() { RequireContainer("create its eager bindings").CreateEagerBindings(); }

void Context::Build(std::shared_ptr<DiContainer> parent, std::span<Component* const> components) {
    Install(std::move(parent));
    InjectComponents(components);
    CreateEagerBindings();
    // Creating one component may destroy a later one, whose handle then reads null, or create it
    // already, which the IsCreated check catches.
    std::vector<Ref<Component>> handles(components.begin(), components.end());
    for (const auto& handle : handles) {
        if (Component* component = handle.Get(); component != nullptr && !component->IsCreated()) {
            GetEngine().CreateComponent(*component);
        }
    }
}

void Context::PrepareHierarchy(const std::shared_ptr<DiContainer>& outer, std::span<const Ref<Component>> components) {
    std::vector<Context*> contexts;
    for (const auto& handle : components) {
        if (auto* context = dynamic_cast<Context*>(handle.Get())) contexts.push_back(context);
    }
    // A scene context covers every object of its scene that no nearer context claims, whichever
    // root the object hangs under.
    const auto sceneContextOf = [&](const SceneObject* object) -> Context* {
        for (Context* context : contexts) {
            if (context->Kind() == ContextKind::Scene && &context->Owner().GetScene() == &object->GetScene() &&
                &context->Owner() != object) {
                return context;
            }
        }
        return nullptr;
    };
    // Climbs from the object itself to its root and takes the first node that carries a context,
    // so a context also covers its own object. Only when the climb finds none is the scene's
    // context asked.
    const auto enclosing = [&](const SceneObject* object) -> Context* {
        if (object == nullptr) return nullptr;
        for (const SceneObject* node = object; node != nullptr; node = node->Parent()) {
            for (Context* context : contexts) {
                if (&context->Owner() == node) return context;
            }
        }
        return sceneContextOf(object);
    };
    std::vector<Context*> installed;
    // Installs the enclosing context first by calling itself. With scene context S, object context
    // A below it and B below A, asking for B's container installs S, then A, then B, and
    // `installed` keeps that order.
    const std::function<const std::shared_ptr<DiContainer>&(Context&)> containerOf =
        [&](Context& context) -> const std::shared_ptr<DiContainer>& {
        if (!context.container_) {
            Context* above = context.Kind() == ContextKind::Scene ? nullptr : enclosing(context.Owner().Parent());
            // A context on a root object has no parent to climb from, so it still becomes a child
            // of its scene's context here.
            if (above == nullptr && context.Kind() != ContextKind::Scene) above = sceneContextOf(&context.Owner());
            context.Install(above != nullptr ? containerOf(*above) : outer);
            installed.push_back(&context);
        }
        return context.container_;
    };
    std::shared_ptr<DiContainer> fallback = outer;
    for (const auto& handle : components) {
        Component* component = handle.Get();
        if (component == nullptr) continue;
        if (Context* context = enclosing(&component->Owner())) {
            containerOf(*context)->InjectComponent(*component);
        } else {
            if (!fallback) fallback = DiContainer::Create();
            fallback->InjectComponent(*component);
        }
    }
    // Waits until the whole list is injected, so an eager instance that looks up a listed
    // component finds it injected. Contexts installed before this call are left out.
    for (Context* context : installed) context->CreateEagerBindings();
}

// Clearing the pointer leaves the destructor nothing to dispose. Anyone else holding the container
// sees it disposed.
void Context::OnDestroy() {
    if (container_) container_->Dispose();
    container_.reset();
}

DiContainer& Context::RequireContainer(const char* operation) const {
    if (!container_)
        throw std::logic_error("Context on \"" + Owner().Name() + "\": cannot " + operation + " before Install");
    return *container_;
}

} // namespace Platform
