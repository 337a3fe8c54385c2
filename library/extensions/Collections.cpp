/*
 * Holds the non-template helpers behind the list templates: engine generator access, seed widening
 * and the empty-list error.
 */
#include "library/extensions/Collections.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

Platform::Random& Collections::EngineRandom(Platform::Engine& engine) { return engine.GetRandom(); }

std::uint64_t Collections::SeedOf(int seed) {
    // Sign-extended, so that every int gives its own, fixed sequence.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
}

// Passing "GetClamped" gives the text "Collections::GetClamped needs a non-empty list".
void Collections::ThrowEmpty(const char* operation) {
    throw std::out_of_range(std::string("Collections::") + operation + " needs a non-empty list");
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
