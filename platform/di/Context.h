#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/di/ContextKind.h"
#include "platform/di/Installer.h"

namespace Platform {

class DiContainer;

// The composition context of a scene or a template: a component on its root object that owns a
// container (a child of the enclosing context's) and runs the installers on it. It is destroyed
// with its object, and its container with it (every binding and single instance it owns).
//
// Scene building drives it, in this order:
//   1 Install(parent)            the container is made and the installers run, in order;
//   2 InjectComponents(list)     the hierarchy's components are injected, parents before children;
//   3 CreateEagerBindings()      the NonLazy bindings are made, in binding order;
//   4 Engine::CreateComponent    for each component of the list.
// Build(parent, list) does all four.
class Context : public Component {
public:
    explicit Context(ContextKind kind = ContextKind::Object) : kind_(kind) {}
    ~Context() override;

    ContextKind Kind() const { return kind_; }

    // Adds an installer to run at Install (after the ones added before).
    void AddInstaller(std::shared_ptr<Installer> installer);
    const std::vector<std::shared_ptr<Installer>>& Installers() const { return installers_; }

    // Makes the container as a child of `parent` (a root container when null), ties it to this
    // object and runs the installers. Installing twice is refused (std::logic_error); an
    // installer's exception propagates and leaves the context installed as far as it got.
    void Install(std::shared_ptr<DiContainer> parent);
    // Injects `components` from this context's container, in the order given.
    void InjectComponents(std::span<Component* const> components);
    void CreateEagerBindings();
    // Install, inject, eager bindings, then Engine::CreateComponent for each listed component that
    // is not created yet.
    void Build(std::shared_ptr<DiContainer> parent, std::span<Component* const> components);

    // The container (null before Install and after destruction).
    const std::shared_ptr<DiContainer>& Container() const { return container_; }

    void OnDestroy() override;

private:
    DiContainer& RequireContainer(const char* operation) const;

    std::vector<std::shared_ptr<Installer>> installers_;
    std::shared_ptr<DiContainer> container_;
    ContextKind kind_;
};

} // namespace Platform
