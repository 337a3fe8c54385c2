#pragma once

namespace Vornkit::Assembly::Persistence {

// Asks the data models to save now. Carries nothing.
struct SaveDataSignal {};

} // namespace Vornkit::Assembly::Persistence
