/*
 * Keeps a process-wide table from type names to factories, so that level data can name a type and
 * get a new object of it.
 */
#include "library/level_management/GeneratedLevelTypes.h"

#include <map>

namespace Vornkit::Assembly::LevelManagement {
namespace {

std::map<std::string, GeneratedLevelTypes::Factory, std::less<>>& Factories() {
    // Built on first use, so it exists even when a static initialiser elsewhere registers a type.
    static std::map<std::string, GeneratedLevelTypes::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void GeneratedLevelTypes::Add(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

void GeneratedLevelTypes::Remove(const std::string& typeName) { Factories().erase(typeName); }

std::shared_ptr<AbstractGeneratedLevel> GeneratedLevelTypes::Make(const std::string& typeName) {
    const auto found = Factories().find(typeName);
    // An empty factory counts as unregistered, since calling it would throw.
    return found != Factories().end() && found->second ? found->second() : nullptr;
}

} // namespace Vornkit::Assembly::LevelManagement
