#pragma once

#include "platform/core/Component.h"

namespace WeltonBootstrapper {

// A marker that sits in the game's scene; it has no behaviour of its own.
class WeltonBootstrapperController final : public Platform::Component {};

} // namespace WeltonBootstrapper
