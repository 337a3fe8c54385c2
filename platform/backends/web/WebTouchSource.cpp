/*
 * Turns the browser's touch, mouse and key callbacks into a queue that Poll replays into the input
 * feed in order of arrival. Each handler asks the filter first, then translates the event and
 * appends it to pending_; nothing reaches the feed outside Poll. Browser finger ids are mapped to
 * small touch ids in fingers_, and retired_ holds back ids of ended touches, with the poll counter
 * as the clock. The handlers' results tell Emscripten whether to suppress the browser's default
 * action.
 */
#include "platform/backends/web/WebTouchSource.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebKeys.h"
#include "platform/input/IInputFeed.h"

namespace Platform {
namespace {

// ClaimTouchId starts at 1, so a finger never gets the mouse's id.
constexpr int kMouseTouchId = 0;

// `user` is the source passed at registration. Returning EM_TRUE makes Emscripten call
// preventDefault on the event; the mouse and key callbacks work the same way.
EM_BOOL TouchCallback(int eventType, const EmscriptenTouchEvent* event, void* user) {
    return static_cast<WebTouchSource*>(user)->OnTouch(eventType, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL MouseCallback(int eventType, const EmscriptenMouseEvent* event, void* user) {
    return static_cast<WebTouchSource*>(user)->OnMouse(eventType, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL KeyCallback(int eventType, const EmscriptenKeyboardEvent* event, void* user) {
    return static_cast<WebTouchSource*>(user)->OnKey(eventType, *event) ? EM_TRUE : EM_FALSE;
}

IWebInputFilter::Phase PhaseOf(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            return IWebInputFilter::Phase::Down;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            return IWebInputFilter::Phase::Move;
        // Covers touchend, touchcancel and mouseup: the filter is told Up for a cancelled touch
        // too, while the game gets a separate Cancel.
        default:
            return IWebInputFilter::Phase::Up;
    }
}

// The wheel (and the pinch a touchpad sends as a wheel with Ctrl) must not zoom the page.
EM_BOOL WheelCallback(int, const EmscriptenWheelEvent*, void*) { return EM_TRUE; }

} // namespace

// Emscripten keeps `this` as user data, so the object must stay at its address until the
// destructor unregisters it. The EM_TRUE arguments ask for the capture phase.
WebTouchSource::WebTouchSource(WebCanvas& canvas) : canvas_(canvas) {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, TouchCallback);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, TouchCallback);
    emscripten_set_touchend_callback(target, this, EM_TRUE, TouchCallback);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, TouchCallback);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, MouseCallback);
    // Moves and releases are followed over the whole page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, MouseCallback);
    emscripten_set_wheel_callback(target, this, EM_TRUE, WheelCallback);
    // Keys are listened for on the window, so they arrive without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
}

WebTouchSource::~WebTouchSource() {
    // A null callback removes the handler for the same target and event; without this the browser
    // would go on calling into a destroyed object. The canvas is asked for its selector again, so
    // it must still exist here.
    const char* target = canvas_.Selector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Scales page units to drawing buffer pixels and turns the y axis over. With a ratio of 2 and a
// buffer 1200 high, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 WebTouchSource::ToPixels(long targetX, long targetY) const {
    const double ratio = canvas_.PixelRatio();
    const float height = static_cast<float>(canvas_.DrawableSize().height);
    return {static_cast<float>(static_cast<double>(targetX) * ratio),
            height - static_cast<float>(static_cast<double>(targetY) * ratio)};
}

// The filter gets the event's own coordinates, not scaled and with y still pointing down, unlike
// the positions queued for the game. An empty `finger` stands for the mouse.
bool WebTouchSource::Filtered(IWebInputFilter::Phase phase, std::optional<long> finger, long targetX,
                              long targetY) const {
    return filter_ != nullptr &&
           filter_->TakesPointer(phase, finger, {static_cast<float>(targetX), static_cast<float>(targetY)});
}

bool WebTouchSource::OnTouch(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // A touch event also lists fingers that did not change; queuing those would repeat old
        // positions.
        if (!point.isChanged) continue;
        if (Filtered(PhaseOf(eventType), point.identifier, point.targetX, point.targetY)) continue;
        const Vector2 position = ToPixels(point.targetX, point.targetY);
        ActiveFinger* finger = FindFinger(point.identifier);
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // A start for a browser id that is already tracked keeps its touch id, so fingers_
            // holds one entry per browser id.
            if (finger == nullptr) {
                fingers_.push_back(ActiveFinger{point.identifier, ClaimTouchId()});
                finger = &fingers_.back();
            }
            // Key::F1 only fills the field here: Poll reads `key` for the two key kinds alone.
            pending_.push_back(Pending{Kind::Down, finger->touchId, position, Key::F1});
            continue;
        }
        // No touch is known for this finger, for example because the filter took its start, so the
        // game must not get a move or an end without a Down.
        if (finger == nullptr) continue;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pending_.push_back(Pending{Kind::Move, finger->touchId, position, Key::F1});
            continue;
        }
        const Kind kind = eventType == EMSCRIPTEN_EVENT_TOUCHEND ? Kind::Up : Kind::Cancel;
        pending_.push_back(Pending{kind, finger->touchId, position, Key::F1});
        // Retire comes before the erase because `finger` points into fingers_. With touch ids 1,
        // 2, 3 and `finger` at the second, the erase would shift 3 into its place and the wrong id
        // would be retired.
        Retire(finger->touchId);
        fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
    }
    // Kept from the page: no scrolling, no zooming, no mouse events made up from the touches.
    return true;
}

bool WebTouchSource::OnMouse(int eventType, const EmscriptenMouseEvent& event) {
    // Moves go to the filter whatever their button value; presses and releases only for the main
    // button.
    if (event.button == 0 || eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // A press the filter took is its own until released: the game never hears of it.
        if (Filtered(PhaseOf(eventType), std::nullopt, event.targetX, event.targetY)) return true;
    }
    const Vector2 position = ToPixels(event.targetX, event.targetY);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Other buttons, and a second press while one is held, are left to the page and do not
        // start a touch.
        if (event.button != 0 || mouseDown_) return false;
        mouseDown_ = true;
        pending_.push_back(Pending{Kind::Down, kMouseTouchId, position, Key::F1});
        return true;
    }
    // Drops hovering, and releases of presses that this source did not queue.
    if (!mouseDown_) return false;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        pending_.push_back(Pending{Kind::Move, kMouseTouchId, position, Key::F1});
        // Moves and releases come from the whole document, so their default action is left in
        // place for the rest of the page.
        return false;
    }
    // Letting go of another button during a drag does not end it.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && event.button == 0) {
        mouseDown_ = false;
        pending_.push_back(Pending{Kind::Up, kMouseTouchId, position, Key::F1});
    }
    return false;
}

bool WebTouchSource::OnKey(int eventType, const EmscriptenKeyboardEvent& event) {
    // The filter is asked before the key is looked up, so it also sees auto-repeats and keys that
    // the game has no Key for.
    if (filter_ != nullptr &&
        filter_->TakesKey(eventType == EMSCRIPTEN_EVENT_KEYDOWN, event.code, event.key, event.repeat != 0))
        return true;
    const std::optional<Key> key = WebKeys::FromCode(event.code);
    if (!key) return false;
    // Auto-repeats are not queued, so holding a key gives one KeyDown. The result below still
    // applies to them, which keeps a held F1 or F2 from the browser.
    if (!event.repeat) {
        pending_.push_back(
            Pending{eventType == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, Vector2{0.0f}, *key});
    }
    return *key == Key::F1 || *key == Key::F2;
}

void WebTouchSource::Poll(IInputFeed& feed) {
    // Counted before the replay, so events that arrive after poll n see polls_ == n; Retire and
    // ClaimTouchId depend on this.
    ++polls_;
    const ScreenMetrics screen = canvas_.DrawableSize();
    // The screen goes to the feed before the queued events, so a new size is known when they are
    // replayed.
    if (!(screen == reported_)) {
        reported_ = screen;
        feed.ScreenChanged(screen);
    }
    // replaying_ is empty here, so the swap also empties pending_. Anything queued during the
    // replay lands in pending_ and waits for the next poll without disturbing the loop.
    replaying_.swap(pending_);
    for (const Pending& event : replaying_) {
        switch (event.kind) {
            case Kind::Down:
                feed.FingerDown(event.touchId, event.position);
                break;
            case Kind::Move:
                feed.FingerMoved(event.touchId, event.position);
                break;
            case Kind::Up:
                feed.FingerUp(event.touchId, event.position);
                break;
            case Kind::Cancel:
                feed.FingerCancelled(event.touchId);
                break;
            case Kind::KeyDown:
                feed.KeyDown(event.key);
                break;
            case Kind::KeyUp:
                feed.KeyUp(event.key);
                break;
        }
    }
    replaying_.clear();
}

// Finds the lowest id that is neither held by a finger nor still held back. With 1 and 3 down and
// 2 retired until a later poll, the result is 4.
int WebTouchSource::ClaimTouchId() {
    for (int id = 1;; ++id) {
        const bool down =
            std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.touchId == id; });
        // Entries whose time has passed no longer block an id, even though they stay in the list
        // until the next Retire.
        const bool listed = std::any_of(retired_.begin(), retired_.end(), [this, id](const RetiredId& r) {
            return r.touchId == id && r.reusableAtPoll > polls_;
        });
        if (!down && !listed) return id;
    }
}

void WebTouchSource::Retire(int touchId) {
    // The input system lists an ended touch for the frame after the poll that ends it.
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(),
                                  [this](const RetiredId& r) { return r.reusableAtPoll <= polls_; }),
                   retired_.end());
    // For a touch that ends after poll 10, the end is replayed in poll 11 and the entry says 12. A
    // finger that lands between polls 11 and 12 still gets another id; from poll 12 on, this one
    // is free.
    retired_.push_back(RetiredId{touchId, polls_ + 2});
}

// The pointer goes into fingers_ and holds only until an element is added or erased; null means an
// unknown finger.
WebTouchSource::ActiveFinger* WebTouchSource::FindFinger(long browserId) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                 [browserId](const ActiveFinger& f) { return f.browserId == browserId; });
    return it == fingers_.end() ? nullptr : &*it;
}

} // namespace Platform
