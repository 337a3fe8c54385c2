#pragma once

namespace Vornkit::Assembly::LevelManagement {

// A level returns to its initial state (fired by AbstractLevel::ResetToDefault). No payload.
struct LevelResetSignal {};

} // namespace Vornkit::Assembly::LevelManagement
