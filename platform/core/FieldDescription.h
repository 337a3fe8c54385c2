#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// One field that a component or record reads, as a FieldReader in describing mode found it: its
// name, its kind and the value it has when the file leaves it out (as JSON, the way a file would
// write it). Lists describe their element as the one entry of `fields`; records their own fields.
struct FieldDescription {
    enum class Kind {
        Bool,
        Integer,
        Number,
        Text,
        Vec2,
        Vec3,
        Vec4,
        Rotation,        // Euler degrees [x, y, z]
        Color,           // "#RRGGBBAA"
        Enum,            // one of `enumNames`
        ObjectReference, // {"ref": "Level/Table"}; `referenceType` names what it must carry
        List,
        Record,
        Json // read as raw JSON: its shape is known only to its reader
    };

    std::string name;
    Kind kind = Kind::Json;
    // Shared and held by pointer so that this header needs no json.hpp; set for every field described.
    std::shared_ptr<const nlohmann::json> defaultValue;
    std::vector<std::string> enumNames;
    std::string referenceType; // "SceneObject", "Transform" or a component's type
    std::vector<FieldDescription> fields;
};

} // namespace Platform
