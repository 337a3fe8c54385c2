#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/FieldDescription.h"

namespace Platform {

class Engine;
class FieldReader;

// The fields the inspector shows for each component type and settings record, found by letting a
// blank one read its fields through a describing FieldReader: names in reading order, kinds from
// the C++ types, defaults from the blank values. Found once per type and kept.
class ComponentFields {
public:
    explicit ComponentFields(Engine& engine) : engine_(engine) {}

    // The fields of a component type of the engine's registry; null for a type it does not know.
    // A reader that fails part way (it checks what it read) is described up to there.
    const std::vector<FieldDescription>* Of(const std::string& typeName);

    // A record read from a whole file (a settings record): `readBlank` reads a blank record from
    // the reader it is given. Its fields are then found by Of(name).
    void AddRecord(const std::string& name, std::function<void(FieldReader&)> readBlank);

private:
    std::vector<FieldDescription> DescribeComponent(const std::string& typeName);

    Engine& engine_;
    std::map<std::string, std::function<void(FieldReader&)>> records_;
    std::map<std::string, std::vector<FieldDescription>> known_;
    std::map<std::string, bool> unknown_;
};

} // namespace Platform
