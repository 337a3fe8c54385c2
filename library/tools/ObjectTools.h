#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

#include "library/tools/CloneMap.h"
#include "library/tools/ObjectCloner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Installer.h"
#include "platform/di/SceneLoader.h"

namespace Vornkit::Assembly::Tools {

// Making objects at run time: clones of scene objects (see ObjectCloner for what can be cloned and
// how references inside the clone are kept inside it), templates instantiated with injection, and
// settings installers applied to a container.
class ObjectTools {
public:
    // A clone of `original` (its children and components) under `parent`, or a root of the active
    // scene; its world position is `position`, its local rotation and scale those of the original.
    // std::invalid_argument naming the object and type when something on it cannot be cloned.
    static Platform::SceneObject& Instantiate(const Platform::SceneObject& original, const Platform::Vector3& position,
                                              Platform::SceneObject* parent = nullptr);

    // Clones the object of the component `original` as above and returns the clone's counterpart of
    // it. With transformationIsAdditive the clone's world position is `position` plus the original's
    // world position and its world rotation the original's.
    template <typename T>
    requires std::derived_from<T, Platform::Component>
    static T& Instantiate(const T& original, const Platform::Vector3& position, Platform::SceneObject* parent = nullptr,
                          bool transformationIsAdditive = false) {
        CloneMap map;
        const Platform::Transform& from = original.GetTransform();
        const Platform::Vector3 worldPosition = transformationIsAdditive ? position + from.Position() : position;
        const Platform::Quaternion worldRotation = from.Rotation();
        ObjectCloner::Of(original.GetEngine())
            .Clone(
                original.Owner(), parent,
                [&](Platform::SceneObject& clone) {
                    clone.GetTransform().SetPosition(worldPosition);
                    if (transformationIsAdditive) clone.GetTransform().SetRotation(worldRotation);
                },
                &map);
        return *map.CloneOf(original);
    }

    // Instantiates a template through `container` (so that its components get their injections, a
    // context on it becoming a child of `container`) under `parent`, then sets the clone's world
    // position to `position` and returns the T on its root. A template without a T on its root is
    // removed again and refused with std::runtime_error naming the template and the type.
    template <typename T>
    requires std::derived_from<T, Platform::Component>
    static T& InstantiatePrefabForComponent(Platform::DiContainer& container, const std::string& templatePath,
                                            const Platform::Vector3& position,
                                            Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject& clone = container.Resolve<Platform::SceneLoader>()->Instantiate(templatePath, parent);
        T* component = clone.GetComponent<T>();
        if (component == nullptr) {
            clone.GetEngine().DestroyImmediate(clone);
            throw std::runtime_error("ObjectTools.InstantiatePrefabForComponent: template '" + templatePath +
                                     "' has no " + Platform::ShortTypeName(typeid(T)) + " on its root");
        }
        clone.GetTransform().SetPosition(position);
        return *component;
    }

    // Applies a settings installer to `container` without touching it: a copy of the installer is
    // injected from `container` and then declares its bindings there. The copy lives only for the
    // call, so its bindings hand out their own instances (settings records by value, FromInstance
    // of a new shared record) rather than pointers into the installer.
    template <typename T>
    requires std::derived_from<T, Platform::Installer> && std::copy_constructible<T>
    static void Install(const T& installer, Platform::DiContainer& container) {
        T copy(installer);
        container.Inject(copy);
        copy.InstallBindings(container);
    }
};

} // namespace Vornkit::Assembly::Tools
