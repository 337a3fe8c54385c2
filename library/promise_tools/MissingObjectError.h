#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Vornkit::Assembly::Tools {

// The failure of a promise step whose scene object or component was destroyed before the step ran.
// The message names the step and the object: "Missing object: <what> '<name>' of <step> was destroyed".
class MissingObjectError : public std::runtime_error {
public:
    MissingObjectError(std::string_view step, std::string_view what, std::string_view objectName);
};

} // namespace Vornkit::Assembly::Tools
