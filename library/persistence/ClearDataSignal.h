#pragma once

namespace Vornkit::Assembly::Persistence {

// Asks the data models to clear their values. Carries nothing.
struct ClearDataSignal {};

} // namespace Vornkit::Assembly::Persistence
