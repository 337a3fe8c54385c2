#pragma once

#include <string>

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::LevelManagement {

// An authored description of a level produced at run time inside the shared generated-level scene.
// Games derive their level data from it; the asset's name identifies the level.
class AbstractGeneratedLevel {
public:
    virtual ~AbstractGeneratedLevel() = default;

    bool Enabled() const { return enable; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    virtual void ReadFields(Platform::FieldReader& fields) { fields("enable", enable); }

protected:
    bool enable = true;
    std::string name;
};

} // namespace Vornkit::Assembly::LevelManagement
