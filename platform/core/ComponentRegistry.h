#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ReadableRecord.h"
#include "platform/core/SceneObject.h"

namespace Platform {

class Engine;

// Maps the type names used in scene and template files to component types: how to add one to an
// object (uncreated, so that it can be injected first) and how to read its fields. A component type
// reads fields by declaring `void ReadFields(FieldReader&)`; one without it takes no fields.
class ComponentRegistry final : public EngineSystem {
public:
    static ComponentRegistry& Of(Engine& engine);

    template <typename T>
    void Register(std::string typeName) {
        Entry entry;
        entry.add = [](SceneObject& owner) -> Component& { return owner.AddUncreatedComponent<T>(); };
        if constexpr (ReadableRecord<T>) {
            entry.read = [](Component& component, FieldReader& fields) {
                static_cast<T&>(component).ReadFields(fields);
            };
        }
        entries_[std::move(typeName)] = entry;
    }

    // A transform type (RectTransform) that an object can ask for with "transform": {"type": ...}.
    template <typename T>
    void RegisterTransform(std::string typeName) {
        TransformEntry entry;
        entry.use = [](SceneObject& owner) -> Transform& { return owner.UseTransform<T>(); };
        if constexpr (ReadableRecord<T>) {
            entry.read = [](Transform& transform, FieldReader& fields) {
                static_cast<T&>(transform).ReadFields(fields);
            };
        }
        transforms_[std::move(typeName)] = entry;
    }

    bool Has(const std::string& typeName) const { return entries_.contains(typeName); }
    bool HasTransform(const std::string& typeName) const { return transforms_.contains(typeName); }

    // Adds an uncreated component of the named type and reads its fields; throws DataFileError
    // (naming fields.File() and its path) for an unknown type or a bad field.
    Component& AddFromData(SceneObject& owner, const std::string& typeName, FieldReader& fields) const;
    Transform& UseTransformFromData(SceneObject& owner, const std::string& typeName, FieldReader& fields) const;

private:
    // Plain functions: the lambdas above capture nothing.
    struct Entry {
        Component& (*add)(SceneObject&) = nullptr;
        void (*read)(Component&, FieldReader&) = nullptr;
    };
    struct TransformEntry {
        Transform& (*use)(SceneObject&) = nullptr;
        void (*read)(Transform&, FieldReader&) = nullptr;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, TransformEntry> transforms_;
};

} // namespace Platform
