#pragma once

namespace Vornkit::Assembly::LevelManagement {

// The player asked for the next level (the win screen's next button). No payload.
struct NextLevelSignal {};

} // namespace Vornkit::Assembly::LevelManagement
