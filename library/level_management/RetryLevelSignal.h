#pragma once

namespace Vornkit::Assembly::LevelManagement {

// The player asked to play the level again. No payload.
struct RetryLevelSignal {};

} // namespace Vornkit::Assembly::LevelManagement
