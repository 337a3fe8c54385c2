/*
 * Checks that an event is offered to the sinks in the order they were added, stops at the first
 * that consumes it, and that Dispatch returns whether one did.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/sdl_gl/SdlEvents.h"

namespace {

class RecordingSink : public Platform::ISdlEventSink {
public:
    RecordingSink(std::vector<int>& log, int id, bool consumes) : log_(log), id_(id), consumes_(consumes) {}
    bool OnSdlEvent(const SDL_Event&) override {
        log_.push_back(id_);
        return consumes_;
    }

private:
    std::vector<int>& log_;
    int id_;
    bool consumes_;
};

TEST(SdlEventsTest, SinksSeeEventsInOrderUntilOneConsumesIt) {
    std::vector<int> log;
    RecordingSink first(log, 1, false), second(log, 2, true), third(log, 3, false);
    Platform::SdlEvents events;
    events.Add(first);
    events.Add(second);
    events.Add(third);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    EXPECT_TRUE(events.Dispatch(event));
    events.Remove(second);
    EXPECT_FALSE(events.Dispatch(event));
    // The first dispatch ends at 2, so 3 never sees it. With 2 removed, the next one reaches 1 and
    // 3.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 3}));
}

} // namespace
