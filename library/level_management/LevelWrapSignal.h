#pragma once

namespace Vornkit::Assembly::LevelManagement {

// The level list was played through and a new random order was drawn (fired by IncreaseLevel). No payload.
struct LevelWrapSignal {};

} // namespace Vornkit::Assembly::LevelManagement
