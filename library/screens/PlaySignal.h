#pragma once

namespace Vornkit::Assembly::Miscellaneous::Signals {

// The player asked to play (the main screens' play button). No payload.
struct PlaySignal {};

} // namespace Vornkit::Assembly::Miscellaneous::Signals
