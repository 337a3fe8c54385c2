/*
 * Composes the text of a failed lookup, with the requester left out when it is empty.
 */
#include "platform/di/MissingBindingError.h"

namespace Platform {

namespace {

std::string Describe(const std::string& contract, const std::string& identifier, const std::string& requester) {
    std::string message = "No binding for " + contract;
    message += identifier.empty() ? std::string(" without identifier") : " with identifier \"" + identifier + "\"";
    if (!requester.empty()) message += ", needed by " + requester;
    return message;
}

} // namespace

// The base is initialized before the members, so Describe reads both strings before they are moved
// from.
MissingBindingError::MissingBindingError(std::string contract, std::string identifier, const std::string& requester)
    : std::runtime_error(Describe(contract, identifier, requester)),
      contract_(std::move(contract)),
      identifier_(std::move(identifier)) {}

} // namespace Platform
