#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/math/Vector.h"

namespace Platform {

// A touch source driven by a script, for tests and bots.
//
// Every call schedules its events on a timeline of polls (one poll per frame). A plain call
// (Down, Move, Up, PressKey...) is delivered at the script cursor: the next poll, unless Wait moved
// the cursor further. Multi-frame gestures (Tap, Swipe, TapKey) start at the cursor and run beside
// whatever is scheduled after them; Wait(n) moves the cursor n polls on, so a bot writes
//   source.Swipe(0, from, to, 10); source.Wait(12); source.Tap(0, button);
// Positions are screen pixels, origin at the bottom left.
class ScriptedTouchSource final : public ITouchSource {
public:
    explicit ScriptedTouchSource(ScreenMetrics screen = {});

    void Down(int fingerId, const Vector2& position);
    void Move(int fingerId, const Vector2& position);
    // Lifts the finger where it last was (as scripted up to that poll).
    void Up(int fingerId);
    void Up(int fingerId, const Vector2& position);
    void Cancel(int fingerId);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetScreen(const ScreenMetrics& screen);

    // Down at `position`, up `holdFrames` polls later (0: down and up in the same poll, which the
    // input system reports as Began and then Ended). std::invalid_argument for a negative count.
    void Tap(int fingerId, const Vector2& position, int holdFrames = 1);
    // Down at `from`; then one move per poll for `moveFrames` polls, in equal steps ending at `to`;
    // up at `to` in the poll after the last move. std::invalid_argument for moveFrames < 1.
    void Swipe(int fingerId, const Vector2& from, const Vector2& to, int moveFrames);
    // Down in one poll, up in the next.
    void TapKey(Key key);
    // Moves the script cursor `frames` polls on. std::invalid_argument for a negative count.
    void Wait(int frames);

    // True when nothing is left to deliver.
    bool IsIdle() const { return events_.empty(); }
    // Polls done so far.
    std::int64_t PollCount() const { return polls_; }

    void Poll(IInputFeed& feed) override;

private:
    enum class Kind : std::uint8_t { Down, Move, Up, UpWhereItIs, Cancel, KeyDown, KeyUp, Screen };
    struct Step {
        std::int64_t due = 0;
        Kind kind = Kind::Down;
        int fingerId = 0;
        Vector2 position{0.0f};
        Key key = Key::F1;
        ScreenMetrics screen;
    };
    struct FingerPosition {
        int fingerId = 0;
        Vector2 position{0.0f};
    };

    std::int64_t Cursor() const;
    void Schedule(std::int64_t due, Step step);
    void Deliver(const Step& step, IInputFeed& feed);
    void RememberPosition(int fingerId, const Vector2& position);
    Vector2 LastPosition(int fingerId) const;

    std::vector<Step> events_; // sorted by due, in scheduling order within one poll
    std::vector<FingerPosition> positions_;
    std::int64_t polls_ = 0;
    std::int64_t cursor_ = 0;
};

} // namespace Platform
