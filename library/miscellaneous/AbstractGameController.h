#pragma once

#include "platform/core/Component.h"

namespace Vornkit::Assembly::Miscellaneous {

// The base of a game's flow controller; it adds nothing of its own.
class AbstractGameController : public Platform::Component {
protected:
    AbstractGameController() = default;
};

} // namespace Vornkit::Assembly::Miscellaneous
