/*
 * Carries out the calls made on a Tween handle. A call finds the engine by its serial and then the
 * record by index and generation, so a dead handle leads to a no-op or a zero. Setters write into
 * the pooled record, with callbacks kept apart in the extras of the same index, and the engine
 * reads both as it steps. Kill, Pause and Play use a stricter lookup that refuses a tween owned by
 * a sequence. The From calls end in two TweenEngine members, which touch the target as well as the
 * record.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "platform/tween/TweenEngine.h"

namespace Platform {

using TweenDetail::Kind;
using TweenDetail::ValueKind;
using TweenDetail::ValueTraits;

namespace {

// Timing may change only before the tween has started or joined a sequence.
bool IsUntouched(const TweenDetail::Record& r) {
    // Advance adds its step to delayElapsed even when there is no delay, so exactly 0 means that
    // no time has passed yet.
    return !r.started && r.delayElapsed == 0.0f && r.parent == TweenDetail::kNoIndex;
}

} // namespace

TweenDetail::Record* Tween::FindIn(TweenEngine* engine) const {
    return engine != nullptr ? engine->Find(*this) : nullptr;
}

TweenDetail::Record* Tween::FindControllableIn(TweenEngine* engine) const {
    return engine != nullptr ? engine->FindControllable(*this) : nullptr;
}

Tween::Tween(const TweenEngine& engine, std::uint32_t index, std::uint32_t generation)
    : engineSerial_(engine.serial_), index_(index), generation_(generation) {}

TweenEngine* Tween::Engine() const { return TweenEngine::Live(engineSerial_); }

bool Tween::IsActive() const { return FindIn(Engine()) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* r = FindIn(Engine());
    return r != nullptr && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = FindIn(Engine())) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto* r = FindIn(Engine());
    if (r != nullptr && IsUntouched(*r)) r->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto* r = FindIn(Engine());
    if (r != nullptr && IsUntouched(*r)) {
        // IsEndless tests for a negative count, so -5 is stored as -1, while 0 becomes 1 and 3
        // stays 3.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* r = FindIn(Engine())) r->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetSpeed(float speed) {
    // Update multiplies the frame's step by this, so a change takes hold in mid-play, and 0 holds
    // the tween where it is.
    if (auto* r = FindIn(Engine())) r->speed = std::max(speed, 0.0f);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    auto* r = FindIn(Engine());
    // An offset needs a start that is read later, so a tween whose start was given keeps its end
    // value as absolute.
    if (r != nullptr && IsUntouched(*r) && r->kind == Kind::Value && !r->startGiven) r->relative = relative;
    return *this;
}

Tween& Tween::From() {
    TweenEngine* engine = Engine();
    auto* r = FindIn(engine);
    // A second call swaps back: at 2 with end 10 the tween runs 10 to 2, then 2 to 10 again.
    if (r != nullptr && IsUntouched(*r) && r->kind == Kind::Value) engine->SwapFrom(*r, index_);
    return *this;
}

template <typename T>
Tween& Tween::FromValue(const T& start) {
    float values[4] = {0, 0, 0, 0};
    ValueTraits<T>::Pack(start, values);
    TweenEngine* engine = Engine();
    if (auto* r = FindIn(engine)) engine->SetFrom(*r, index_, values, ValueTraits<T>::kKind);
    return *this;
}

Tween& Tween::From(float start) { return FromValue(start); }
Tween& Tween::From(const Vector2& start) { return FromValue(start); }
Tween& Tween::From(const Vector3& start) { return FromValue(start); }
Tween& Tween::From(const Color& start) { return FromValue(start); }
Tween& Tween::From(const Quaternion& start) { return FromValue(start); }

// The bit is set before the callable is moved away, while it can still be tested. An empty
// callback does not clear it; Fire tests the slot too, so a stale bit calls nothing.
#define TWEEN_CALLBACK_SETTER(Name, field, bit)                   \
    Tween& Tween::Name(TweenCallback callback) {                  \
        TweenEngine* engine = Engine();                           \
        if (auto* r = FindIn(engine)) {                           \
            if (callback) r->callbacks |= TweenDetail::bit;       \
            engine->ExtrasAt(index_).field = std::move(callback); \
        }                                                         \
        return *this;                                             \
    }
TWEEN_CALLBACK_SETTER(OnStart, onStart, kHasStart)
TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate, kHasUpdate)
TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete, kHasStepComplete)
TWEEN_CALLBACK_SETTER(OnComplete, onComplete, kHasComplete)
TWEEN_CALLBACK_SETTER(OnKill, onKill, kHasKill)
#undef TWEEN_CALLBACK_SETTER

TweenCallback Tween::TakeOnComplete() {
    TweenEngine* engine = Engine();
    if (FindIn(engine) == nullptr) return {};
    return std::move(engine->ExtrasAt(index_).onComplete);
}

void Tween::Kill(bool complete) {
    TweenEngine* engine = Engine();
    if (FindControllableIn(engine) == nullptr) return;
    if (complete)
        engine->CompleteNow(index_);
    else
        engine->KillRecord(index_);
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
    if (auto* r = FindControllableIn(Engine())) r->paused = true;
}

void Tween::Play() {
    if (auto* r = FindControllableIn(Engine())) r->paused = false;
}

float Tween::Duration() const {
    const auto* r = FindIn(Engine());
    return r != nullptr ? r->duration : 0.0f;
}

float Tween::Delay() const {
    const auto* r = FindIn(Engine());
    return r != nullptr ? r->delay : 0.0f;
}

float Tween::Elapsed() const {
    const auto* r = FindIn(Engine());
    return r != nullptr ? static_cast<float>(r->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    const auto* r = FindIn(Engine());
    if (r == nullptr || r->duration <= 0.0f) return 0;
    // Truncation counts whole cycles only: 1.3 s into cycles of 0.5 s gives 2. The caps keep the
    // result within the loop count, or within int for an endless loop.
    const auto done = static_cast<long long>(r->position / r->duration);
    return r->loops < 0 ? static_cast<int>(std::min<long long>(done, 0x7fffffff))
                        : static_cast<int>(std::min<long long>(done, r->loops));
}

// ---- Engine side of the handle operations.

void TweenEngine::SetFrom(Record& r, std::uint32_t index, const float* values, ValueKind kind) {
    assert(r.valueKind == kind && "From: the start value's type differs from the tween's");
    if (r.valueKind != kind || r.kind != Kind::Value || !IsUntouched(r)) return;
    std::copy(values, values + 4, r.start);
    r.startGiven = true;
    r.relative = false;
    // The start is written now, not at the first update, so the target does not show its old value
    // during the delay. A tween with no target writes through its accessor alone; one whose target
    // is gone writes nothing.
    if (void* target = r.target.Get())
        r.access(target, r.start, true);
    else if (!r.target.HasTarget())
        r.access(nullptr, r.start, true);
    (void)index;
}

void TweenEngine::SwapFrom(Record& r, std::uint32_t index) {
    void* target = r.target.Get();
    if (target == nullptr && r.target.HasTarget()) return; // gone: it dies at the next update
    float current[4] = {0, 0, 0, 0};
    if (r.startGiven)
        std::copy(r.start, r.start + 4, current);
    else
        r.access(target, current, false);
    float start[4];
    std::copy(r.end, r.end + 4, start);
    if (r.relative) {
        // A float at 2 with a relative end of 3 plays from 5 back to 2; both ends are absolute
        // from here on.
        for (int i = 0; i < 4; ++i) start[i] = current[i] + r.end[i];
        r.relative = false;
    }
    std::copy(current, current + 4, r.end);
    SetFrom(r, index, start, r.valueKind);
}

} // namespace Platform
