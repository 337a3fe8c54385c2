#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// JSON that could not be read: not JSON at all, nested too deep, or a field of the wrong type.
// The message names the source (a URL, a file, an asset) and, where there is one, the field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
