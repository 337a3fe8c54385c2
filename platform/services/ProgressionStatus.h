#pragma once

namespace Platform {

// Where a level's progression stands, with the analytics platform's values.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// "undefined", "start", "complete" or "fail"; "undefined" for a value outside the enumeration.
const char* ProgressionStatusName(ProgressionStatus status);

} // namespace Platform
