#pragma once

namespace Vornkit::Assembly::LevelManagement {

// A level began play (fired by AbstractLevel::StartLevel). No payload.
struct LevelStartSignal {};

} // namespace Vornkit::Assembly::LevelManagement
