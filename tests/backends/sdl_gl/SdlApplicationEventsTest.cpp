/*
 * Checks how SDL window and quit events turn into pause, resume and quit in the engine, and that
 * the key-value store is in its file by the time of a pause or a quit. Tests queue events on a
 * real window and dispatch them to the handler, or hand it one directly. They then look at the
 * application's flags, at the calls a component received, and at the store file opened a second
 * time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayRequirement.h"
#include "EngineFixture.h"
#include "SdlTestWindow.h"
#include "platform/backends/sdl_gl/SdlApplicationEvents.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using TestSupport::SdlTestWindow;

// Keeps the application callbacks in the order they came, so a test compares the whole sequence
// and a doubled pause or a missing resume shows up.
class LifecycleRecorder : public Platform::Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

class SdlApplicationEventsTest : public TestSupport::EngineFixture {
protected:
    void Open() {
        window_ = std::make_unique<SdlTestWindow>();
        // The handler is given the window's id, by which it tells this window's events from those
        // of others.
        events_ = std::make_unique<Platform::SdlApplicationEvents>(GetEngine(), window_->Id());
        sinks_.Add(*events_);
        recorder_ = &CreateObject("recorder").AddComponent<LifecycleRecorder>();
    }
    // Queues all the events before a single dispatch, so they reach the handler in the given order
    // as one batch.
    void Send(std::initializer_list<Uint8> windowEvents) {
        for (Uint8 windowEvent : windowEvents) window_->PushWindowEvent(windowEvent);
        window_->Dispatch(sinks_);
    }
    // What a later run of the game would find in the store file.
    int StoredInt(const std::string& key) {
        Platform::Log log(false);
        // A second store on the same path sees only what is on disk, while the engine's own store
        // is still alive with its values in memory. The result is -1 if the key was not saved.
        Platform::KeyValueStore reopened(Platform::KeyValueStore::Of(GetEngine()).FilePath(), log);
        return reopened.GetInt(key, -1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        events_.reset();
        window_.reset();
    }

    std::unique_ptr<SdlTestWindow> window_;
    std::unique_ptr<Platform::SdlApplicationEvents> events_;
    Platform::SdlEvents sinks_;
    LifecycleRecorder* recorder_ = nullptr;
};

TEST_F(SdlApplicationEventsTest, LosingFocusPausesAndSavesTheStoreAndRegainingItResumes) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    Platform::KeyValueStore::Of(GetEngine()).SetInt("coins", 7);
    // Setting a value does not write the file yet, so the 7 found below can only come from the
    // pause.
    ASSERT_EQ(StoredInt("coins"), -1);

    Send({SDL_WINDOWEVENT_FOCUS_LOST});
    EXPECT_TRUE(GetEngine().GetApplication().IsPaused());
    EXPECT_EQ(StoredInt("coins"), 7);

    Send({SDL_WINDOWEVENT_FOCUS_GAINED});
    EXPECT_FALSE(GetEngine().GetApplication().IsPaused());
    EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlApplicationEventsTest, TheApplicationStaysPausedUntilItIsBothRestoredAndFocused) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // Two reasons to pause arrive together, yet the calls checked at the end hold a single pause.
    Send({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST});
    EXPECT_TRUE(GetEngine().GetApplication().IsPaused());
    Send({SDL_WINDOWEVENT_FOCUS_GAINED});
    EXPECT_TRUE(GetEngine().GetApplication().IsPaused()) << "focused while still minimised";
    // The restore removes the last reason; the move has no bearing on either and must not disturb
    // the result.
    Send({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MOVED});
    EXPECT_FALSE(GetEngine().GetApplication().IsPaused());
    EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlApplicationEventsTest, ClosingTheWindowQuitsSavesTheStoreAndAsksTheLoopToEnd) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    Platform::KeyValueStore::Of(GetEngine()).SetString("name", "Ada");
    // The quit is queued ahead of the focus loss, so the handler is already quitting when the
    // second event comes.
    window_->PushQuit();
    // The closing window loses the focus: that is no pause any more.
    window_->PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window_->Dispatch(sinks_);
    EXPECT_TRUE(GetEngine().GetApplication().IsQuitting());
    EXPECT_FALSE(GetEngine().GetApplication().IsPaused());
    EXPECT_TRUE(GetEngine().GetApplication().QuitRequested());
    EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"quit"}));
    Platform::Log log(false);
    // The engine's store has not been destroyed yet, so the name must have been written by the
    // quit itself.
    Platform::KeyValueStore reopened(Platform::KeyValueStore::Of(GetEngine()).FilePath(), log);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
}

TEST_F(SdlApplicationEventsTest, WindowEventsOfAnotherWindowAreIgnored) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    // Any id but the window's own will do. The event goes straight to the handler, and the false
    // it returns leaves the event unconsumed.
    event.window.windowID = window_->Id() + 100;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(events_->OnSdlEvent(event));
    EXPECT_FALSE(GetEngine().GetApplication().IsPaused());
    EXPECT_TRUE(recorder_->calls.empty());
}

} // namespace
