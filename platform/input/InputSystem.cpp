/*
 * Turns the events a touch source reports into one stable snapshot per frame. OnInputPhase drives
 * it: BeginFrame retires what ended last frame, the source's Poll calls back into the feed
 * methods, and ResolvePhases builds the public touch list from the finger slots. Feed methods
 * record finger state in slots_, which the touch queries never read; key queries read keys_
 * directly.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace Platform {

InputSystem::InputSystem(ScreenMetrics screen) {
    // Goes through the same filter as later changes, so an unusable size leaves the default screen
    // in place.
    ScreenChanged(screen);
    slots_.reserve(10);
    touches_.reserve(10);
}

InputSystem::~InputSystem() = default;

void InputSystem::SetSource(std::unique_ptr<ITouchSource> source) {
    source_ = std::move(source);
    // The new source (or none) cannot lift the fingers and keys the old one held down: end them.
    for (FingerSlot& slot : slots_) slot.cancelled = true;
    for (KeyState& key : keys_) {
        // The release is deferred so that BeginFrame applies it at a frame boundary, and
        // keysToSettle_ must be set or BeginFrame would skip the keys.
        if (key.held) key.releaseDeferred = true;
    }
    keysToSettle_ = true;
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("InputSystem: touch index " + std::to_string(index) + " outside 0.." +
                                std::to_string(TouchCount() - 1));
    }
    return touches_[static_cast<std::size_t>(index)];
}

// The pointer refers into touches_, which is rebuilt each input phase, so it must not be kept
// across frames.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

bool InputSystem::GetKey(Key key) const { return StateOf(key).held; }
bool InputSystem::GetKeyDown(Key key) const { return StateOf(key).pressed; }
bool InputSystem::GetKeyUp(Key key) const { return StateOf(key).released; }

ScreenMetrics InputSystem::ScreenOf(const Engine& engine) {
    const InputSystem* input = engine.FindSystem<InputSystem>();
    return input != nullptr ? input->Screen() : ScreenMetrics{};
}

void InputSystem::OnInputPhase() {
    // Must run before the poll: a finger id reused after its touch ended then gets a new slot and
    // a new Began, and key edges set by the poll are not wiped.
    BeginFrame();
    if (source_ != nullptr) source_->Poll(*this);
    ResolvePhases();
}

void InputSystem::BeginFrame() {
    // Touches that ended or were cancelled last frame leave the list now.
    std::erase_if(slots_, [](const FingerSlot& slot) {
        return slot.phase == TouchPhase::Ended || slot.phase == TouchPhase::Cancelled;
    });
    for (FingerSlot& slot : slots_) {
        // Taken before the poll moves anything, so the delta covers one frame's movement however
        // many moves are reported.
        slot.previousPosition = slot.position;
        slot.beganThisFrame = false;
    }
    if (!keysToSettle_) return;
    keysToSettle_ = false;
    for (KeyState& key : keys_) {
        key.pressed = false;
        key.released = false;
        if (key.releaseDeferred) {
            key.releaseDeferred = false;
            key.held = false;
            key.released = true;
            keysToSettle_ = true; // its release is cleared next frame
        }
    }
}

void InputSystem::ResolvePhases() {
    touches_.clear();
    for (FingerSlot& slot : slots_) {
        const bool ending = slot.lifted || slot.cancelled;
        Vector2 delta = slot.position - slot.previousPosition;
        if (slot.beganThisFrame) {
            slot.phase = TouchPhase::Began;
            // lifted or cancelled stays set in the slot, so a tap that fits between two polls is
            // Began now and takes the ending branch next frame.
            slot.endDeferred = ending;
            // A new touch has no earlier frame to compare with, so movement after the press but
            // within the same poll shows in its position, not in its delta.
            delta = Vector2(0.0f);
        } else if (ending) {
            // Cancellation wins when both flags are set, as when the source is replaced after a
            // lift.
            slot.phase = slot.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            slot.endDeferred = false;
        } else {
            slot.phase = delta != Vector2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // The index is the list size before the push, so it matches the position GetTouch expects.
        touches_.push_back(Touch{slot.fingerId, static_cast<int>(touches_.size()), slot.position, delta, slot.phase});
    }
}

InputSystem::FingerSlot* InputSystem::FindSlot(int fingerId) {
    for (FingerSlot& slot : slots_) {
        if (slot.fingerId == fingerId) return &slot;
    }
    return nullptr;
}

void InputSystem::FingerDown(int fingerId, const Vector2& position) {
    if (FingerSlot* slot = FindSlot(fingerId)) {
        // Down again before its end was reported: the touch goes on.
        slot->position = position;
        // previousPosition is left alone, so a jump to the new place is reported as ordinary
        // movement.
        slot->lifted = false;
        slot->cancelled = false;
        slot->endDeferred = false;
        return;
    }
    FingerSlot slot;
    slot.fingerId = fingerId;
    slot.position = position;
    slot.previousPosition = position;
    slot.beganThisFrame = true;
    slots_.push_back(slot);
}

void InputSystem::FingerMoved(int fingerId, const Vector2& position) {
    FingerSlot* slot = FindSlot(fingerId);
    if (slot == nullptr) {
        FingerDown(fingerId, position);
        return;
    }
    // Once the finger has ended, its last position is frozen until the end is reported.
    if (!slot->lifted && !slot->cancelled) slot->position = position;
}

void InputSystem::FingerUp(int fingerId, const Vector2& position) {
    FingerSlot* slot = FindSlot(fingerId);
    if (slot == nullptr || slot->lifted || slot->cancelled) return;
    // The lift position counts towards the delta: last at x 100 and lifted at 130 gives Ended with
    // a delta of 30.
    slot->position = position;
    slot->lifted = true;
}

void InputSystem::FingerCancelled(int fingerId) {
    FingerSlot* slot = FindSlot(fingerId);
    // A lift already recorded stands, so a late cancel does not turn Ended into Cancelled.
    if (slot == nullptr || slot->lifted) return;
    slot->cancelled = true;
}

void InputSystem::KeyDown(Key key) {
    KeyState& state = StateOf(key);
    if (state.held) {
        // Down, up and down again between two frames counts as one press that is still held.
        state.releaseDeferred = false;
        return;
    }
    state.held = true;
    state.pressed = true;
    keysToSettle_ = true;
}

void InputSystem::KeyUp(Key key) {
    KeyState& state = StateOf(key);
    if (!state.held || state.releaseDeferred) return;
    // pressed was cleared before the poll, so here it means the key went down in this same frame.
    if (state.pressed) {
        // Pressed and released between two frames: held for this frame, released in the next.
        state.releaseDeferred = true;
        keysToSettle_ = true;
        return;
    }
    state.held = false;
    state.released = true;
    keysToSettle_ = true;
}

void InputSystem::ScreenChanged(const ScreenMetrics& screen) {
    if (screen.width <= 0 || screen.height <= 0) return;
    screen_ = screen;
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(screen_.dpi > 0.0f)) screen_.dpi = 0.0f;
}

InputSystem::KeyState& InputSystem::StateOf(Key key) {
    const int index = static_cast<int>(key);
    // Checked before indexing because a Key can be cast from any integer.
    if (index < 0 || index >= kKeyCount) throw std::out_of_range("InputSystem: unknown key " + std::to_string(index));
    return keys_[static_cast<std::size_t>(index)];
}

const InputSystem::KeyState& InputSystem::StateOf(Key key) const {
    // The cast is sound because the other overload only picks an element and changes nothing.
    return const_cast<InputSystem*>(this)->StateOf(key);
}

} // namespace Platform
