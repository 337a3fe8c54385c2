#pragma once

#include <functional>
#include <memory>
#include <string>

#include "library/level_management/AbstractGeneratedLevel.h"

namespace Vornkit::Assembly::LevelManagement {

// The generated-level types that a level list may name in its data ("type"), by that name. The
// types are the program's own code, so the table is one for the process: register each type at
// start-up, before any level list is read, on the main thread. The library registers none; a game
// registers the generated levels it defines (this game defines none).
class GeneratedLevelTypes {
public:
    using Factory = std::function<std::shared_ptr<AbstractGeneratedLevel>()>;

    template <typename T>
    static void Register(const std::string& typeName) {
        Add(typeName, [] { return std::make_shared<T>(); });
    }
    // Adds or replaces the type of that name.
    static void Add(const std::string& typeName, Factory factory);
    static void Remove(const std::string& typeName);
    // A new level of the named type; null when no type of that name is registered.
    static std::shared_ptr<AbstractGeneratedLevel> Make(const std::string& typeName);
};

} // namespace Vornkit::Assembly::LevelManagement
