// Event<Args...> is a template; this unit checks that its header stands on its own.
#include "platform/events/Event.h"
