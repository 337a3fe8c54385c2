/*
 * Builds a sequence's timeline. The Sequence methods only forward to the engine, do nothing when
 * there is none, and return the sequence so that calls can be chained. The engine side checks that
 * the sequence can still be changed, then turns each call into an item with a time, a shift of the
 * items or a longer duration. Two values carry the state between calls: the record's duration,
 * where the next append goes, and lastItemTime, where the next join goes.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "platform/tween/TweenEngine.h"

namespace Platform {

using TweenDetail::Kind;
using TweenDetail::kNoIndex;

Sequence& Sequence::Append(Tween tween) {
    // The time -1 is a marker for "at the current end", as -2 in Join is for "with the last item";
    // AddToSequence compares with these exact values.
    if (TweenEngine* engine = Engine()) engine->AddToSequence(*this, tween, -1.0f, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenEngine* engine = Engine()) engine->AddToSequence(*this, tween, -2.0f, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    // The clamp also keeps a negative time from being read as one of the markers.
    if (TweenEngine* engine = Engine()) engine->AddToSequence(*this, tween, std::max(time, 0.0f), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (TweenEngine* engine = Engine()) engine->AddToSequence(*this, tween, 0.0f, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenEngine* engine = Engine()) engine->AddInterval(*this, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenEngine* engine = Engine()) engine->AddInterval(*this, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (TweenEngine* engine = Engine()) engine->AddCallback(*this, 0.0f, std::move(callback), true);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (TweenEngine* engine = Engine()) engine->AddCallback(*this, std::max(time, 0.0f), std::move(callback), false);
    return *this;
}

Sequence& Sequence::SetTarget(TweenTarget target) {
    if (auto* r = Engine() != nullptr ? Engine()->Find(*this) : nullptr) r->target = std::move(target);
    return *this;
}

// ---- Engine side: building timelines.

namespace {

// Once any time has passed, even in the delay, or the sequence is itself nested, its timeline is
// fixed: a parent has already placed it by its span.
bool Buildable(const TweenDetail::Record* r) {
    return r != nullptr && r->kind == Kind::Sequence && !r->started && r->delayElapsed == 0.0f && r->parent == kNoIndex;
}

void ShiftItems(TweenDetail::RecordExtras& extras, float by) {
    // lastItemTime moves along with the items, so that a later Join still meets the item it meant.
    for (auto& item : extras.items) item.time += by;
    extras.lastItemTime += by;
}

} // namespace

float TweenEngine::SpanOf(std::uint32_t index) const {
    const Record& r = At(index);
    return r.delay + static_cast<float>(FullDuration(r));
}

bool TweenEngine::AddToSequence(const Sequence& sequence, const Tween& tween, float time, bool prepend) {
    Record* seq = Find(sequence);
    Record* child = FindControllable(tween);
    // A tween with negative loops is refused because the sequence needs a finite span to place
    // what follows.
    const bool valid = Buildable(seq) && child != nullptr && child != seq && !child->started &&
                       child->delayElapsed == 0.0f && child->loops >= 0;
    assert(valid && "Sequence: the sequence has started, or the tween is gone, started, nested or endless");
    if (!valid) return false;

    Extras& extras = ExtrasAt(sequence.Index());
    // Taken before the child's delay is cleared below, since the span includes it.
    const float span = SpanOf(tween.Index());
    float placed = time;
    if (prepend) {
        // Prepending a span of 2 to a sequence of length 3 moves its items 2 later, makes the
        // duration 5 and places the child at 0.
        ShiftItems(extras, span);
        seq->duration += span;
        placed = 0.0f;
    } else if (time == -1.0f) {
        placed = seq->duration; // append
    } else if (time == -2.0f) {
        placed = extras.lastItemTime; // join
    }
    // The child's delay becomes part of its place on the timeline.
    TweenDetail::SequenceItem item;
    // Appended at 3 with delay 0.5 and full duration 1, the child gets item time 3.5 while
    // lastItemTime stays 3 and the duration becomes 4.5. A tween joined next therefore counts its
    // own delay from 3.
    item.time = placed + child->delay;
    item.child = tween.Index();
    child->delay = 0.0f;
    child->parent = sequence.Index();
    // The sequence plays the child from here on, so it no longer counts as active by itself.
    --activeCount_;
    activeHasHoles_ = true;
    extras.items.push_back(std::move(item));
    extras.lastItemTime = placed;
    seq->duration = std::max(seq->duration, placed + span);
    return true;
}

void TweenEngine::AddCallback(const Sequence& sequence, float time, TweenCallback callback, bool append) {
    Record* seq = Find(sequence);
    assert(Buildable(seq) && "Sequence: callbacks are added before the sequence starts");
    if (!Buildable(seq)) return;
    TweenDetail::SequenceItem item;
    item.time = append ? seq->duration : time;
    item.callback = std::move(callback);
    // A callback inserted past the end lengthens the sequence; one inside it changes nothing.
    seq->duration = std::max(seq->duration, item.time);
    ExtrasAt(sequence.Index()).items.push_back(std::move(item));
}

void TweenEngine::AddInterval(const Sequence& sequence, float seconds, bool prepend) {
    Record* seq = Find(sequence);
    assert(Buildable(seq) && "Sequence: intervals are added before the sequence starts");
    if (!Buildable(seq)) return;
    const float length = std::max(seconds, 0.0f);
    if (prepend) ShiftItems(ExtrasAt(sequence.Index()), length);
    // An interval has no item of its own: after AppendInterval(1) on a length of 3, the next
    // Append simply lands at 4.
    seq->duration += length;
}

} // namespace Platform
