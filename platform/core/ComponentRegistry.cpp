/*
 * Builds components and transforms from type names in data files: the name selects stored
 * functions, one attaches the object to its owner, an optional one reads its fields, and leftover
 * fields are then refused.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"

namespace Platform {

ComponentRegistry& ComponentRegistry::Of(Engine& engine) { return engine.GetSystem<ComponentRegistry>(); }

Component& ComponentRegistry::AddFromData(SceneObject& owner, const std::string& typeName, FieldReader& fields) const {
    auto it = entries_.find(typeName);
    // Fail must not return: the next line uses the iterator, which is end() here.
    if (it == entries_.end()) fields.Fail(fields.Path(), "unknown component type '" + typeName + "'");
    Component& component = it->second.add(owner);
    if (it->second.read) it->second.read(component, fields);
    // Also runs for types without a reader, so fields given to them are refused.
    fields.RejectUnread();
    return component;
}

Transform& ComponentRegistry::UseTransformFromData(SceneObject& owner, const std::string& typeName,
                                                   FieldReader& fields) const {
    auto it = transforms_.find(typeName);
    if (it == transforms_.end()) fields.Fail(fields.Path(), "unknown transform type '" + typeName + "'");
    Transform& transform = it->second.use(owner);
    if (it->second.read) it->second.read(transform, fields);
    fields.RejectUnread();
    return transform;
}

} // namespace Platform
