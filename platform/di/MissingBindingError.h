#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// Thrown when a required contract has no binding in a container or any of its parents.
// The message names the contract's short class name, the identifier and, when known, the class
// that was being injected: No binding for PlayerThrowState with identifier "Throw", needed by X.
class MissingBindingError : public std::runtime_error {
public:
    MissingBindingError(std::string contract, std::string identifier, const std::string& requester = {});

    const std::string& Contract() const { return contract_; }
    const std::string& Identifier() const { return identifier_; }

private:
    std::string contract_;
    std::string identifier_;
};

} // namespace Platform
