#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Vector.h"

namespace Platform {

// Something over the game that may take the page's pointer and key events before the game sees
// them (the debug panel). WebTouchSource asks it about every event, taken or not by the game.
class IWebInputFilter {
public:
    enum class Phase { Down, Move, Up };

    virtual ~IWebInputFilter() = default;
    // A touch (`finger`: the browser's touch identifier; a cancelled touch comes as Up) or the main
    // mouse button (`finger` empty), at `cssPoint`, CSS pixels from the canvas's top left. True:
    // the event is taken and the game never sees it.
    virtual bool TakesPointer(Phase phase, std::optional<long> finger, const Vector2& cssPoint) = 0;
    // A key going down or up: `code` as KeyboardEvent.code ("KeyA", "F1"), `text` the character it
    // types ("a") or a key name ("Enter"), `repeat` for auto-repeat. True: taken.
    virtual bool TakesKey(bool down, std::string_view code, std::string_view text, bool repeat) = 0;
};

} // namespace Platform
