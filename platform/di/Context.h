#pragma once

#include <memory>
#include <span>
#include <vector>

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/di/ContextKind.h"
#include "platform/di/Installer.h"

namespace Platform {

class DiContainer;
class FieldReader;

// The composition context of a scene or a template: a component on its root object that owns a
// container (a child of the enclosing context's) and runs the installers on it. It is destroyed
// with its object, and its container with it (every binding and single instance it owns).
//
// Scene building drives it, in this order:
//   1 Install(parent)            the container is made and the installers run, in order;
//   2 InjectComponents(list)     the hierarchy's components are injected, parents before children;
//   3 CreateEagerBindings()      the NonLazy bindings are made, in binding order;
//   4 Engine::CreateComponent    for each component of the list.
// Build(parent, list) does all four for one context; PrepareHierarchy does steps 1 to 3 for a
// built scene or template that may hold nested contexts (players inside a level, say).
class Context : public Component {
public:
    explicit Context(ContextKind kind = ContextKind::Object) : kind_(kind) {}
    ~Context() override;

    ContextKind Kind() const { return kind_; }
    // Chooses scene or object placement; only before Install (scene data reads it).
    void SetKind(ContextKind kind) { kind_ = kind; }

    // From scene data: {"kind": "Scene" | "Object", "installers": [{"type": ..., "fields": {...}}]}.
    // Installer types are looked up in the engine's InstallerRegistry when the context installs.
    void ReadFields(FieldReader& fields);

    // Bindings made in the new container before the installers run (the extra bindings a scene
    // load hands to the loaded scene's context).
    void SetExtraBindings(std::function<void(DiContainer&)> bindings) { extraBindings_ = std::move(bindings); }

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

    // Sets up the contexts of a just-built hierarchy and injects its components, in the order given
    // (parents before children): a component is injected by the nearest context at or above its
    // object among the contexts of the list, which is installed first if it is not yet (as a child
    // of the next such context above it, or of `outer`); a component under none of them is
    // injected by `outer` (by an empty container when `outer` is null, so that a required
    // injection fails clearly). Then the eager bindings of the contexts installed here, in the
    // order they were installed. Nothing is created; an exception propagates.
    static void PrepareHierarchy(const std::shared_ptr<DiContainer>& outer, std::span<const Ref<Component>> components);

    // The container (null before Install and after destruction).
    const std::shared_ptr<DiContainer>& Container() const { return container_; }

    void OnDestroy() override;

private:
    DiContainer& RequireContainer(const char* operation) const;

    void CreateInstallersFromData();

    std::vector<std::shared_ptr<Installer>> installers_;
    struct InstallerData {
        // Shared, so that this header needs only the JSON library's declarations.
        std::shared_ptr<const nlohmann::json> entry;
        std::string jsonPath;
    };
    std::vector<InstallerData> installerData_;
    std::string dataFile_;
    std::function<void(DiContainer&)> extraBindings_;
    std::shared_ptr<DiContainer> container_;
    ContextKind kind_;
};

} // namespace Platform
