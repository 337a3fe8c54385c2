#include "platform/di/Context.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/di/DiContainer.h"

namespace Platform {

Context::~Context() {
    // A context destroyed before it was created gets no OnDestroy; its container goes here.
    if (container_) container_->Dispose();
}

void Context::AddInstaller(std::shared_ptr<Installer> installer) { installers_.push_back(std::move(installer)); }

void Context::Install(std::shared_ptr<DiContainer> parent) {
    if (container_) throw std::logic_error("Context on \"" + Owner().Name() + "\": installed twice");
    container_ = DiContainer::Create(std::move(parent));
    container_->SetContextObject(Owner(), kind_);
    for (const auto& installer : installers_) {
        if (auto* injectable = dynamic_cast<Injectable*>(installer.get())) {
            Injector injector(*container_, typeid(*installer));
            injectable->Inject(injector);
        }
        installer->InstallBindings(*container_);
    }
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
    std::vector<Ref<Component>> handles(components.begin(), components.end());
    for (const auto& handle : handles) {
        if (Component* component = handle.Get(); component != nullptr && !component->IsCreated()) {
            GetEngine().CreateComponent(*component);
        }
    }
}

void Context::OnDestroy() {
    if (container_) container_->Dispose();
    container_.reset();
}

DiContainer& Context::RequireContainer(const char* operation) const {
    if (!container_) throw std::logic_error("Context on \"" + Owner().Name() + "\": cannot " + operation + " before Install");
    return *container_;
}

} // namespace Platform
