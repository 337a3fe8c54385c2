/*
 * Runs a scripted source against a feed that writes down each call, and compares the lines. The
 * source keeps a cursor, the poll at which the next call is scheduled. Wait moves it on, while a
 * swipe or tap spreads its events over later polls and leaves it in place, so gestures can
 * overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/input/ScriptedTouchSource.h"

namespace {

using Platform::Key;
using Platform::ScreenMetrics;
using Platform::ScriptedTouchSource;
using Platform::Vector2;

// Writes what the source delivers, one line per call, grouped by poll.
class RecordingFeed final : public Platform::IInputFeed {
public:
    std::vector<std::string> lines;

    void FingerDown(int id, const Vector2& p) override { lines.push_back(fmt::format("down {} {},{}", id, p.x, p.y)); }
    void FingerMoved(int id, const Vector2& p) override { lines.push_back(fmt::format("move {} {},{}", id, p.x, p.y)); }
    void FingerUp(int id, const Vector2& p) override { lines.push_back(fmt::format("up {} {},{}", id, p.x, p.y)); }
    void FingerCancelled(int id) override { lines.push_back(fmt::format("cancel {}", id)); }
    void KeyDown(Key key) override { lines.push_back(fmt::format("key down {}", static_cast<int>(key))); }
    void KeyUp(Key key) override { lines.push_back(fmt::format("key up {}", static_cast<int>(key))); }
    // Only the size is written, so the third metric plays no part in the comparison.
    void ScreenChanged(const ScreenMetrics& s) override {
        lines.push_back(fmt::format("screen {}x{}", s.width, s.height));
    }
};

// The marker line before each poll shows when an event arrives and makes an empty poll visible.
std::vector<std::string> PollAll(ScriptedTouchSource& source, int polls) {
    RecordingFeed feed;
    for (int i = 0; i < polls; ++i) {
        feed.lines.push_back(fmt::format("-- poll {}", i));
        source.Poll(feed);
    }
    return feed.lines;
}

TEST(ScriptedTouchSource, GesturesRunSideBySideAndWaitMovesTheCursor) {
    ScriptedTouchSource source(ScreenMetrics{100, 200, 1.0f});
    // Down in poll 0, then three moves of (10, 20) in polls 1 to 3, and up in poll 4.
    source.Swipe(0, {0, 0}, {30, 60}, 3);
    source.Wait(1);
    source.Tap(1, {5, 5}, 2);
    // The cursor goes from 1 to 5, past the tap that began in poll 1 and lifted two polls later.
    source.Wait(4);
    source.TapKey(Key::F2);
    // Up takes no position; the source repeats the finger's last one, (30, 60).
    source.Up(0); // scheduled at the cursor, after the swipe's own up: ignored by the input system

    const std::vector<std::string> expected = {
        "-- poll 0",    "screen 100x200", "down 0 0,0",   "-- poll 1", "move 0 10,20", "down 1 5,5", "-- poll 2",
        "move 0 20,40", "-- poll 3",      "move 0 30,60", "up 1 5,5",  "-- poll 4",    "up 0 30,60", "-- poll 5",
        "key down 1",   "up 0 30,60",     "-- poll 6",    "key up 1",  "-- poll 7",
    };
    EXPECT_EQ(PollAll(source, 8), expected);
    EXPECT_TRUE(source.IsIdle());
    EXPECT_EQ(source.PollCount(), 8);
}

TEST(ScriptedTouchSource, PlainCallsAfterPollsGoToTheNextPoll) {
    ScriptedTouchSource source;
    RecordingFeed feed;
    source.Poll(feed);
    source.Poll(feed);
    // Polls 0 and 1 are done, so one poll of waiting leaves poll 2 empty and puts both calls into
    // poll 3.
    source.Wait(1); // the cursor was behind: counts from the next poll
    source.Down(2, {1, 2});
    source.Up(2);
    feed.lines.clear();
    source.Poll(feed);
    EXPECT_TRUE(feed.lines.empty());
    source.Poll(feed);
    EXPECT_EQ(feed.lines, (std::vector<std::string>{"down 2 1,2", "up 2 1,2"}));
}

TEST(ScriptedTouchSource, BadCountsAreRefused) {
    ScriptedTouchSource source;
    // A swipe needs at least one step. A tap's hold may be 0, as the input system's tests use, but
    // not negative.
    EXPECT_THROW(source.Swipe(0, {0, 0}, {1, 1}, 0), std::invalid_argument);
    EXPECT_THROW(source.Tap(0, {0, 0}, -1), std::invalid_argument);
    EXPECT_THROW(source.Wait(-2), std::invalid_argument);
}

} // namespace
