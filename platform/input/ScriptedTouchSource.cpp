/*
 * Turns script calls into a list of input steps sorted by the poll they are due in, and plays them
 * into an input feed. The public calls build steps and pass them to Schedule, at Cursor() or at
 * offsets from it. Each Poll delivers the steps that have come due, in list order, removes them
 * and then counts itself. Delivery also records where fingers are, which an Up without a position
 * reads back at that moment.
 */
#include "platform/input/ScriptedTouchSource.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Platform {

// Queued for poll 0 before any other step can be, so the first Poll reports the screen ahead of
// touches and keys.
ScriptedTouchSource::ScriptedTouchSource(ScreenMetrics screen) {
    Step step;
    step.kind = Kind::Screen;
    step.screen = screen;
    Schedule(0, step);
}

void ScriptedTouchSource::Down(int fingerId, const Vector2& position) {
    Schedule(Cursor(), Step{0, Kind::Down, fingerId, position, Key::F1, {}});
}

void ScriptedTouchSource::Move(int fingerId, const Vector2& position) {
    Schedule(Cursor(), Step{0, Kind::Move, fingerId, position, Key::F1, {}});
}

void ScriptedTouchSource::Up(int fingerId) {
    Schedule(Cursor(), Step{0, Kind::UpWhereItIs, fingerId, {}, Key::F1, {}});
}

void ScriptedTouchSource::Up(int fingerId, const Vector2& position) {
    Schedule(Cursor(), Step{0, Kind::Up, fingerId, position, Key::F1, {}});
}

void ScriptedTouchSource::Cancel(int fingerId) { Schedule(Cursor(), Step{0, Kind::Cancel, fingerId, {}, Key::F1, {}}); }

void ScriptedTouchSource::PressKey(Key key) { Schedule(Cursor(), Step{0, Kind::KeyDown, 0, {}, key, {}}); }

void ScriptedTouchSource::ReleaseKey(Key key) { Schedule(Cursor(), Step{0, Kind::KeyUp, 0, {}, key, {}}); }

void ScriptedTouchSource::SetScreen(const ScreenMetrics& screen) {
    Schedule(Cursor(), Step{0, Kind::Screen, 0, {}, Key::F1, screen});
}

void ScriptedTouchSource::Tap(int fingerId, const Vector2& position, int holdFrames) {
    if (holdFrames < 0)
        throw std::invalid_argument("ScriptedTouchSource::Tap: negative hold of " + std::to_string(holdFrames));
    // The gesture leaves cursor_ alone, so a later call starts at the same poll unless Wait comes
    // between. With a hold of 0 both steps share one poll, and scheduling order keeps the down
    // first.
    const std::int64_t start = Cursor();
    Schedule(start, Step{0, Kind::Down, fingerId, position, Key::F1, {}});
    Schedule(start + holdFrames, Step{0, Kind::Up, fingerId, position, Key::F1, {}});
}

void ScriptedTouchSource::Swipe(int fingerId, const Vector2& from, const Vector2& to, int moveFrames) {
    if (moveFrames < 1) {
        throw std::invalid_argument("ScriptedTouchSource::Swipe: needs at least one move, got " +
                                    std::to_string(moveFrames));
    }
    const std::int64_t start = Cursor();
    Schedule(start, Step{0, Kind::Down, fingerId, from, Key::F1, {}});
    for (int step = 1; step <= moveFrames; ++step) {
        // For x from 0 to 100 in 4 moves, t is 0.25, 0.5, 0.75 and 1, giving 25, 50, 75 and 100 in
        // polls start + 1 to start + 4; the up follows at start + 5.
        const float t = static_cast<float>(step) / static_cast<float>(moveFrames);
        Schedule(start + step, Step{0, Kind::Move, fingerId, from + (to - from) * t, Key::F1, {}});
    }
    Schedule(start + moveFrames + 1, Step{0, Kind::Up, fingerId, to, Key::F1, {}});
}

void ScriptedTouchSource::TapKey(Key key) {
    const std::int64_t start = Cursor();
    Schedule(start, Step{0, Kind::KeyDown, 0, {}, key, {}});
    Schedule(start + 1, Step{0, Kind::KeyUp, 0, {}, key, {}});
}

void ScriptedTouchSource::Wait(int frames) {
    if (frames < 0)
        throw std::invalid_argument("ScriptedTouchSource::Wait: negative wait of " + std::to_string(frames));
    // Counts from the later of the script cursor and the poll count: with cursor_ at 3 and 10
    // polls done, Wait(5) gives 15, not 8.
    cursor_ = Cursor() + frames;
}

void ScriptedTouchSource::Poll(IInputFeed& feed) {
    std::size_t delivered = 0;
    // A delivery never schedules, so the list stays put while it is walked.
    while (delivered < events_.size() && events_[delivered].due <= polls_) {
        Deliver(events_[delivered], feed);
        ++delivered;
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(delivered));
    // Raised after delivery, so between polls polls_ is the number of the next poll, the earliest
    // one Cursor() can return.
    ++polls_;
}

std::int64_t ScriptedTouchSource::Cursor() const { return std::max(cursor_, polls_); }

void ScriptedTouchSource::Schedule(std::int64_t due, Step step) {
    step.due = due;
    // upper_bound lands after steps with the same due, which keeps scheduling order: a new step
    // for poll 1 in 0, 1, 1, 4 goes just before the 4.
    const auto at = std::upper_bound(events_.begin(), events_.end(), due,
                                     [](std::int64_t value, const Step& s) { return value < s.due; });
    events_.insert(at, step);
}

void ScriptedTouchSource::Deliver(const Step& event, IInputFeed& feed) {
    switch (event.kind) {
        case Kind::Down:
            RememberPosition(event.fingerId, event.position);
            feed.FingerDown(event.fingerId, event.position);
            break;
        case Kind::Move:
            RememberPosition(event.fingerId, event.position);
            feed.FingerMoved(event.fingerId, event.position);
            break;
        case Kind::Up:
            RememberPosition(event.fingerId, event.position);
            feed.FingerUp(event.fingerId, event.position);
            break;
        case Kind::UpWhereItIs:
            feed.FingerUp(event.fingerId, LastPosition(event.fingerId));
            break;
        case Kind::Cancel:
            feed.FingerCancelled(event.fingerId);
            break;
        case Kind::KeyDown:
            feed.KeyDown(event.key);
            break;
        case Kind::KeyUp:
            feed.KeyUp(event.key);
            break;
        case Kind::Screen:
            feed.ScreenChanged(event.screen);
            break;
    }
}

// Keeps one entry per finger id, overwritten when the id is used again; entries outlast an up or a
// cancel.
void ScriptedTouchSource::RememberPosition(int fingerId, const Vector2& position) {
    for (FingerPosition& finger : positions_) {
        if (finger.fingerId == fingerId) {
            finger.position = position;
            return;
        }
    }
    positions_.push_back({fingerId, position});
}

Vector2 ScriptedTouchSource::LastPosition(int fingerId) const {
    for (const FingerPosition& finger : positions_) {
        if (finger.fingerId == fingerId) return finger.position;
    }
    // A finger with no recorded position is lifted at the origin.
    return Vector2(0.0f);
}

} // namespace Platform
