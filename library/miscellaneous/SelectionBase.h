#pragma once

#include "platform/core/Component.h"

namespace Vornkit::Assembly::Miscellaneous {

// A marker for the editing tools: picking a child of the object that carries it selects this
// object instead. No behaviour at run time.
class SelectionBase final : public Platform::Component {};

} // namespace Vornkit::Assembly::Miscellaneous
