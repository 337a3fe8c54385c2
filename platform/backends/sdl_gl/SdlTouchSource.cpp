/*
 * Turns one window's SDL events into touches, key changes and screen sizes for the input system.
 * OnSdlEvent converts events as they arrive and queues them; Poll later replays the queue into the
 * feed in the same order and empties it. The left mouse button acts as a touch with a fixed id,
 * while fingers get small ids that are held back for some polls after the touch ends. The fingers,
 * mouse button and keys now down are remembered, so that losing the focus can end them all.
 */
#include "platform/backends/sdl_gl/SdlTouchSource.h"

#include <algorithm>

#include <SDL2/SDL_touch.h>

#include "platform/backends/sdl_gl/SdlDisplay.h"
#include "platform/backends/sdl_gl/SdlKeys.h"

namespace Platform {

namespace {

// The input system lists an ended touch for at most two more frames (began and ended between
// two frames: Began in one, Ended in the next); its id is free again after that.
constexpr std::int64_t kPollsUntilIdIsFree = 2;
// Finger ids start one above this, so a finger never shares the mouse's touch.
constexpr int kMouseTouchId = 0;

} // namespace

SdlTouchSource::SdlTouchSource(SDL_Window* window) : window_(window), windowId_(SDL_GetWindowID(window)) {
    pending_.reserve(64);
    fingers_.reserve(10);
    retired_.reserve(10);
    // Also queues the first screen size, so the first Poll reports it ahead of any touch, provided
    // the window has a size by now.
    RefreshSizes();
}

// Returns false for every event, so the sinks after this one see them too.
bool SdlTouchSource::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (IsOurs(event.window.windowID)) OnWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && IsOurs(event.button.windowID)) OnMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && IsOurs(event.motion.windowID)) OnMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && IsOurs(event.tfinger.windowID)) OnFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (IsOurs(event.key.windowID)) OnKey(event.key);
            break;
        default:
            break;
    }
    return false;
}

void SdlTouchSource::Poll(IInputFeed& feed) {
    // Arrival order matters: positions were computed with the screen size known at that moment,
    // and a size change is queued between the touches before and after it.
    for (const Pending& pending : pending_) {
        switch (pending.kind) {
            case Kind::Down:
                feed.FingerDown(pending.touchId, pending.position);
                break;
            case Kind::Move:
                feed.FingerMoved(pending.touchId, pending.position);
                break;
            case Kind::Up:
                feed.FingerUp(pending.touchId, pending.position);
                break;
            case Kind::Cancel:
                feed.FingerCancelled(pending.touchId);
                break;
            case Kind::KeyDown:
                feed.KeyDown(pending.key);
                break;
            case Kind::KeyUp:
                feed.KeyUp(pending.key);
                break;
            case Kind::Screen:
                feed.ScreenChanged(pending.screen);
                break;
        }
    }
    pending_.clear();
    // The count is the clock by which TakeFreeId and Retire measure how long an ended id stays
    // reserved.
    ++polls_;
}

bool SdlTouchSource::IsOurs(Uint32 windowId) const {
    // Some drivers send touches and keys without a window.
    return windowId == 0 || windowId == windowId_;
}

void SdlTouchSource::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Done at once rather than in Poll, so that pointer events later in the same batch are
            // converted with the new sizes.
            RefreshSizes();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            CancelEverything();
            break;
        default:
            break;
    }
}

void SdlTouchSource::OnMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops a press or release that changes nothing, such as the release of a button whose touch
    // CancelEverything has already cancelled.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    Queue(down ? Kind::Down : Kind::Up, kMouseTouchId,
          FromWindowPoint(static_cast<float>(event.x), static_cast<float>(event.y)));
}

void SdlTouchSource::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    // The mouse is a touch only while its button is held; hovering is not reported.
    if (!mouseDown_) return;
    Queue(Kind::Move, kMouseTouchId, FromWindowPoint(static_cast<float>(event.x), static_cast<float>(event.y)));
}

void SdlTouchSource::OnFinger(const SDL_TouchFingerEvent& event) {
    const Vector2 position = FromNormalized(event.x, event.y);
    ActiveFinger* finger = FindFinger(event.touchId, event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (finger != nullptr) {
            // A second down without an up (the up went to another window): the touch goes on.
            Queue(Kind::Move, finger->touchId, position);
            return;
        }
        const int touchId = TakeFreeId();
        fingers_.push_back({event.touchId, event.fingerId, touchId});
        Queue(Kind::Down, touchId, position);
        return;
    }
    // Moves and lifts of a finger that went down before we were watching are not ours to report.
    if (finger == nullptr) return;
    if (event.type == SDL_FINGERMOTION) {
        Queue(Kind::Move, finger->touchId, position);
        return;
    }
    // Copied first because `finger` points into fingers_, and the erase below would leave it on
    // another element or past the end.
    const int touchId = finger->touchId;
    Queue(Kind::Up, touchId, position);
    // The pointer's distance from the start of the vector is the index: the third finger gives
    // begin() + 2.
    fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
    Retire(touchId);
}

void SdlTouchSource::OnKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) return;
    const std::optional<Key> key = KeyFromSdl(event.keysym.sym);
    if (!key) return;
    const bool down = event.type == SDL_KEYDOWN;
    // Remembered so that CancelEverything can release the keys still down. The key's number is the
    // index, so it must stay below kKeyCount.
    keysHeld_[static_cast<std::size_t>(*key)] = down;
    Pending pending;
    pending.kind = down ? Kind::KeyDown : Kind::KeyUp;
    pending.key = *key;
    pending_.push_back(pending);
}

void SdlTouchSource::RefreshSizes() {
    // Two sizes are kept because mouse events come in window units and the game works in screen
    // pixels; on a high-density display they differ.
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    const ScreenMetrics screen = SdlScreenMetrics(window_);
    // A minimised window has no size; the input system keeps the last real one.
    if (screen.width <= 0 || screen.height <= 0) return;
    screen_ = screen;
    Pending pending;
    pending.kind = Kind::Screen;
    pending.screen = screen_;
    pending_.push_back(pending);
}

// Ends all that is held, as the real lifts may never arrive here. Fingers and the mouse are
// cancelled rather than lifted, while keys get an ordinary KeyUp. Later moves and lifts of these
// fingers find no entry in fingers_ and are ignored until they go down again.
void SdlTouchSource::CancelEverything() {
    for (const ActiveFinger& finger : fingers_) {
        Queue(Kind::Cancel, finger.touchId, {});
        Retire(finger.touchId);
    }
    fingers_.clear();
    if (mouseDown_) {
        mouseDown_ = false;
        Queue(Kind::Cancel, kMouseTouchId, {});
    }
    // The keys' releases go to whichever window gets the focus.
    for (int index = 0; index < kKeyCount; ++index) {
        if (!keysHeld_[static_cast<std::size_t>(index)]) continue;
        keysHeld_[static_cast<std::size_t>(index)] = false;
        Pending pending;
        pending.kind = Kind::KeyUp;
        pending.key = static_cast<Key>(index);
        pending_.push_back(pending);
    }
}

// Scales window units to pixels and flips y. With a 540 x 960 window on a 1080 x 1920 screen both
// scales are 2, so (100, 200) becomes (200, 1520).
Vector2 SdlTouchSource::FromWindowPoint(float x, float y) const {
    if (windowWidth_ <= 0 || windowHeight_ <= 0) return Vector2(0.0f);
    const float scaleX = static_cast<float>(screen_.width) / static_cast<float>(windowWidth_);
    const float scaleY = static_cast<float>(screen_.height) / static_cast<float>(windowHeight_);
    return {x * scaleX, static_cast<float>(screen_.height) - y * scaleY};
}

Vector2 SdlTouchSource::FromNormalized(float x, float y) const {
    // SDL measures from the top left; the game from the bottom left.
    return {x * static_cast<float>(screen_.width), (1.0f - y) * static_cast<float>(screen_.height)};
}

// Both ids must match, since finger ids are unique only within their device. The pointer is good
// until fingers_ next changes.
SdlTouchSource::ActiveFinger* SdlTouchSource::FindFinger(SDL_TouchID device, SDL_FingerID finger) {
    for (ActiveFinger& active : fingers_) {
        if (active.device == device && active.finger == finger) return &active;
    }
    return nullptr;
}

int SdlTouchSource::TakeFreeId() {
    // The poll that will deliver this down is polls_; retired ids free by then may be reused.
    std::erase_if(retired_, [this](const RetiredId& retired) { return retired.reusableAtPoll <= polls_; });
    // Takes the lowest id that neither a finger on the glass nor a retired touch holds. Both lists
    // are finite, so the search ends.
    for (int candidate = kMouseTouchId + 1;; ++candidate) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [candidate](const ActiveFinger& f) { return f.touchId == candidate; }) ||
                           std::any_of(retired_.begin(), retired_.end(),
                                       [candidate](const RetiredId& r) { return r.touchId == candidate; });
        if (!taken) return candidate;
    }
}

// If touch 1 ends while polls_ is 5, it is reserved until 7: a finger going down at 5 or 6 gets
// another id, and from 7 on id 1 can be given out again. Without the wait, a new touch could share
// its id with an ended one the input system still lists.
void SdlTouchSource::Retire(int touchId) { retired_.push_back({touchId, polls_ + kPollsUntilIdIsFree}); }

} // namespace Platform
