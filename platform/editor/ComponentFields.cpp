/*
 * Answers field queries from a cache that fills on demand. A lookup tries names already described,
 * then the added records, then the engine's component registry. Both sources run a reader over a
 * describing FieldReader and keep what it gathered, and names found in neither are remembered as
 * well.
 */
#include "platform/editor/ComponentFields.h"

#include <exception>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldDescriber.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"

namespace Platform {

namespace {

template <typename Read>
std::vector<FieldDescription> DescribeWith(const Read& read) {
    FieldDescriber describer;
    FieldReader reader(describer);
    try {
        read(reader);
    } catch (const std::exception&) {
        // What was read before the failure is described; the rest shows as raw JSON.
    }
    return describer.Take();
}

} // namespace

void ComponentFields::AddRecord(const std::string& name, std::function<void(FieldReader&)> readBlank) {
    records_[name] = std::move(readBlank);
    // The next Of(name) runs the new reader; a pointer Of gave out earlier for this name is
    // invalid from here on.
    known_.erase(name);
}

std::vector<FieldDescription> ComponentFields::DescribeComponent(const std::string& typeName) {
    // A blank component on an object of a scene of its own, gone again at once.
    Scene& scratch = engine_.CreateScene("Editor fields", -1);
    SceneObject& owner = scratch.CreateObject("Blank " + typeName);
    std::vector<FieldDescription> fields =
        DescribeWith([&](FieldReader& reader) { ComponentRegistry::Of(engine_).AddFromData(owner, typeName, reader); });
    // Reached even when the component's reader throws a std::exception, because DescribeWith
    // catches it.
    engine_.UnloadScene(scratch);
    return fields;
}

const std::vector<FieldDescription>* ComponentFields::Of(const std::string& typeName) {
    if (const auto it = known_.find(typeName); it != known_.end()) return &it->second;
    if (const auto record = records_.find(typeName); record != records_.end()) {
        return &(known_[typeName] = DescribeWith(record->second));
    }
    // A refused name stays null until AddRecord supplies it, since records are looked up first.
    if (unknown_.contains(typeName) || !ComponentRegistry::Of(engine_).Has(typeName)) {
        unknown_[typeName] = true;
        return nullptr;
    }
    return &(known_[typeName] = DescribeComponent(typeName));
}

} // namespace Platform
