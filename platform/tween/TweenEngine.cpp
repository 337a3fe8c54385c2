/*
 * Steps a pool of tweens through time and calls their callbacks. Update walks the tweens outside
 * any sequence, Advance moves each play head, and Goto turns the move into a written value and
 * callbacks, or, for a sequence, into PlayCycle, which drives the children through the same Goto.
 * A callback may kill any tween, so the step checks its root after each one and stops if it is
 * gone. A killed record is only marked and queued; FlushRecycled frees the slots before and after
 * a pass, so references held during the pass stay usable.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/tween/Easing.h"

namespace Platform {

using TweenDetail::Kind;
using TweenDetail::kNoIndex;
using TweenDetail::RecordState;
using TweenDetail::ValueKind;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kTwoPi = 6.28318530717958647692f;
// A step through many tiny cycles stops here rather than spinning (the rest of the step is dropped).
constexpr int kMaxCyclesPerStep = 10000;
// Frame steps are floats: ten steps of 0.1 s may sum to a hair under 1 s. A play head this close to
// the end (or a delay this close to its length) counts as there.
constexpr double kEndTolerance = 1e-6;

bool IsEndless(const TweenDetail::Record& r) { return r.loops < 0; }

// The cycle that a position lies in, and how far into it (0..1); a position on a boundary belongs
// to the cycle it ends. Positions are never negative, so truncation is the floor.
std::int64_t CycleAt(const TweenDetail::Record& r, double position, double* progress = nullptr) {
    // A cycle of no length counts as played: progress 1 in the last cycle. A yoyo of two such
    // cycles therefore ends on its start value.
    if (r.duration <= 0.0f) {
        if (progress != nullptr) *progress = 1.0;
        return IsEndless(r) ? 0 : r.loops - 1;
    }
    const double cycles = position > 0.0 ? position * r.inverseDuration : 0.0;
    auto cycle = static_cast<std::int64_t>(cycles);
    // With cycles of 2 s, position 4 gives 2.0 and is moved back to cycle 1 at progress 1, while
    // position 5 stays in cycle 2 at progress 0.5.
    if (cycle > 0 && static_cast<double>(cycle) >= cycles) --cycle;
    if (!IsEndless(r) && cycle > r.loops - 1) cycle = r.loops - 1;
    if (progress != nullptr) *progress = std::clamp(cycles - static_cast<double>(cycle), 0.0, 1.0);
    return cycle;
}

// Cycles finished by the time the play head is at `position`.
std::int64_t CyclesDone(const TweenDetail::Record& r, double position) {
    if (r.duration <= 0.0f) return IsEndless(r) ? 0 : r.loops;
    // A boundary counts as finished here: with cycles of 2 s, position 4 gives 2, where CycleAt
    // names cycle 1. Start must have filled in inverseDuration.
    auto done = position > 0.0 ? static_cast<std::int64_t>(position * r.inverseDuration) : 0;
    if (!IsEndless(r)) done = std::min<std::int64_t>(done, r.loops);
    return std::max<std::int64_t>(done, 0);
}

Vector3 RandomDirection(Random& random, bool planar) {
    const float angle = random.Range(0.0f, kTwoPi);
    if (planar) return {std::cos(angle), std::sin(angle), 0.0f};
    const float z = random.Range(-1.0f, 1.0f);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// `direction` turned by `degrees` about a random axis perpendicular to it.
Vector3 Deviate(Random& random, const Vector3& direction, float degrees, bool planar) {
    const float radians = degrees * Mathf::Deg2Rad;
    Vector3 axis;
    if (planar) {
        axis = Vector3(0, 0, random.Value() < 0.5f ? 1.0f : -1.0f);
    } else {
        // Crossing with a random direction gives a perpendicular axis. When the two are almost
        // parallel the result is too short to normalize, so X and then Y stand in; a direction
        // cannot be parallel to both.
        axis = glm::cross(direction, RandomDirection(random, false));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, Vector3(1, 0, 0));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, Vector3(0, 1, 0));
        axis = glm::normalize(axis);
    }
    // Rodrigues' rotation formula without its third term, which is zero because the axis is
    // perpendicular to direction. Turning (1, 0, 0) by 90 degrees about +z gives (0, 1, 0).
    return direction * std::cos(radians) + glm::cross(axis, direction) * std::sin(radians);
}

} // namespace

// ---- Life of the engine and the pool.

namespace {

// The tween engines alive in the process, for handles to find theirs by serial. Engines of their
// own run on several threads at once (the balancing report), so the list is guarded and every
// serial is unique: a shared serial would let one engine's handles act on another's tweens.
struct LiveEngineList {
    std::mutex mutex;
    std::vector<TweenEngine*> engines;
};

LiveEngineList& LiveEngines() {
    static LiveEngineList list;
    return list;
}

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    // The first serial is 1, which leaves 0 to mean a default handle; Live turns that away without
    // taking the lock.
    return ++last;
}

} // namespace

TweenEngine::TweenEngine(Engine* engine) : engine_(engine), serial_(NextSerial()) {
    LiveEngineList& live = LiveEngines();
    std::lock_guard lock(live.mutex);
    live.engines.push_back(this);
}

TweenEngine* TweenEngine::Live(std::uint64_t serial) {
    if (serial == 0) return nullptr;
    LiveEngineList& live = LiveEngines();
    std::lock_guard lock(live.mutex);
    for (TweenEngine* engine : live.engines) {
        if (engine->serial_ == serial) return engine;
    }
    return nullptr;
}

TweenEngine::~TweenEngine() {
    {
        // This scope ends before any callable is released: a callable's destructor may use a
        // handle, which makes Live take the same non-recursive mutex.
        LiveEngineList& live = LiveEngines();
        std::lock_guard lock(live.mutex);
        std::erase(live.engines, this);
    }
    // Every handle goes stale first, so code run by the callables' destructors finds nothing alive.
    for (auto& block : blocks_) {
        for (auto& record : block->records) {
            record.state = RecordState::Dead;
            ++record.generation;
        }
    }
    // No OnKill fires here. The callables go while every block still stands, so a destructor that
    // calls back into the engine can still look up records.
    for (auto& block : blocks_) {
        for (std::uint32_t i = 0; i < kBlockSize; ++i) {
            block->records[i].access.Reset();
            block->extras[i] = Extras{};
        }
    }
    blocks_.clear();
}

TweenEngine& TweenEngine::Of(Engine& engine) { return engine.GetSystem<TweenEngine>(); }

void TweenEngine::Reserve(std::size_t tweens) {
    while (PoolSize() < tweens) {
        const auto base = static_cast<std::uint32_t>(PoolSize());
        // Blocks are held by pointer and do not move, so a Record& or Extras& stays good when a
        // callback makes tweens and the pool grows.
        blocks_.push_back(std::make_unique<Block>());
        free_.reserve(PoolSize());
        // Lowest indices are handed out first.
        for (std::uint32_t i = kBlockSize; i > 0; --i) free_.push_back(base + i - 1);
    }
    free_.reserve(PoolSize());
    recycle_.reserve(PoolSize());
    active_.reserve(PoolSize());
}

std::uint32_t TweenEngine::Allocate(Kind kind) {
    if (free_.empty()) Reserve(PoolSize() + kBlockSize);
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Record& r = At(index);
    r.state = RecordState::Alive;
    r.kind = kind;
    r.ease = defaultEase_;
    active_.push_back(index);
    ++activeCount_;
    ++madeCount_;
    return index;
}

void TweenEngine::CompactActive() {
    if (!activeHasHoles_) return;
    activeHasHoles_ = false;
    // Also drops tweens that have joined a sequence, since PlayCycle moves those. The order of the
    // rest is kept, so they go on updating in the order they were made.
    auto dead = [this](std::uint32_t index) {
        const Record& r = At(index);
        return r.state != RecordState::Alive || r.parent != kNoIndex;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
}

void TweenEngine::FlushRecycled() {
    // Dead entries leave active_ before their indices return to free_; an index reused with its
    // old entry still listed would be stepped twice in one update.
    CompactActive();
    // Releasing callables runs their destructors, which may kill more tweens: those join the list.
    for (std::size_t i = 0; i < recycle_.size(); ++i) {
        const std::uint32_t index = recycle_[i];
        Record& r = At(index);
        const std::uint32_t generation = r.generation;
        r.target = TweenTarget{};
        r.access.Reset();
        Extras& x = ExtrasAt(index);
        x.onStart.Reset();
        x.onUpdate.Reset();
        x.onStepComplete.Reset();
        x.onComplete.Reset();
        x.onKill.Reset();
        x.items.clear();
        x.lastItemTime = 0.0f;
        x.shakePath.clear();
        Record fresh;
        // Keeps the generation that KillRecord raised. A record set back to its first generation
        // could match a handle of a long-dead tween.
        fresh.generation = generation;
        r = std::move(fresh);
        free_.push_back(index);
    }
    recycle_.clear();
}

TweenDetail::Record* TweenEngine::Find(const Tween& tween) {
    if (tween.EngineSerial() != serial_ || tween.Index() >= PoolSize()) return nullptr;
    Record& r = At(tween.Index());
    // A record at generation 5 is raised to 6 when its tween dies, so the old handles stop
    // matching; the slot's next tween hands out 6.
    return (r.generation == tween.Generation() && r.state == RecordState::Alive) ? &r : nullptr;
}

const TweenDetail::Record* TweenEngine::Find(const Tween& tween) const {
    return const_cast<TweenEngine*>(this)->Find(tween);
}

TweenDetail::Record* TweenEngine::FindControllable(const Tween& tween) {
    Record* r = Find(tween);
    return (r != nullptr && r->parent == kNoIndex) ? r : nullptr;
}

// ---- Creation.

Tween TweenEngine::MakeValue(TweenTarget target, ValueKind kind, TweenDetail::Accessor access, const float* end,
                             float duration) {
    const std::uint32_t index = Allocate(Kind::Value);
    Record& r = At(index);
    r.valueKind = kind;
    // A negative length counts as 0. The start value is not read here but in Start, so a delayed
    // tween begins from what it finds when the delay is over.
    r.duration = std::max(duration, 0.0f);
    r.target = std::move(target);
    r.access = std::move(access);
    std::copy(end, end + 4, r.end);
    return HandleOf(index);
}

Tween TweenEngine::MakeNumber(float from, float to, float duration, TweenDetail::Accessor access, TweenTarget target) {
    const float end[4] = {to, 0, 0, 0};
    Tween tween = MakeValue(std::move(target), ValueKind::Float, std::move(access), end, duration);
    Record& r = At(tween.Index());
    r.start[0] = from;
    r.startGiven = true;
    return tween;
}

Tween TweenEngine::Punch(TweenTarget target, TweenDetail::Accessor access, const Vector3& punch, float duration,
                         int vibrato, float elasticity) {
    const float end[4] = {punch.x, punch.y, punch.z, 0};
    Tween tween = MakeValue(std::move(target), ValueKind::Vector3, std::move(access), end, duration);
    Record& r = At(tween.Index());
    r.kind = Kind::Punch;
    r.vibrato = std::clamp(vibrato, 1, 1000);
    r.elasticityOrRandomness = Mathf::Clamp01(elasticity);
    return tween;
}

Tween TweenEngine::Shake(TweenTarget target, TweenDetail::Accessor access, float duration, const Vector3& strength,
                         int vibrato, float randomness, bool snapping, bool fadeOut) {
    const float end[4] = {strength.x, strength.y, strength.z, 0};
    Tween tween = MakeValue(std::move(target), ValueKind::Vector3, std::move(access), end, duration);
    const std::uint32_t index = tween.Index();
    Record& r = At(index);
    r.kind = Kind::Shake;
    r.vibrato = std::clamp(vibrato, 1, 1000);
    r.elasticityOrRandomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    r.snapping = snapping;
    r.fadeOut = fadeOut;

    // A flat strength (no depth) shakes in its plane only, at full strength.
    const bool planar = strength.z == 0.0f;
    // The whole path is drawn once at creation, so each loop of the shake follows the same points
    // and a yoyo can run them backwards.
    auto& path = ExtrasAt(index).shakePath;
    path.clear();
    Vector3 direction = RandomDirection(random_, planar);
    for (int k = 1; k <= r.vibrato; ++k) {
        // Takes the opposite of the last direction and turns it by a random angle up to the
        // randomness. At 0 the shake runs back and forth on one line.
        if (k > 1) direction = Deviate(random_, -direction, random_.Range(0.0f, r.elasticityOrRandomness), planar);
        // With a vibrato of 4 the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(r.vibrato + 1) : 1.0f;
        path.push_back(strength * direction * amplitude);
    }
    return tween;
}

Sequence TweenEngine::CreateSequence() {
    const std::uint32_t index = Allocate(Kind::Sequence);
    return Sequence(*this, index, At(index).generation);
}

// ---- Many tweens at once.

int TweenEngine::Kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    int killed = 0;
    // The count is taken first and the list walked by index, because callbacks fired here may make
    // tweens: active_ may then reallocate, and the new tweens are spared even on the same target.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Record& r = At(index);
        if (r.state != RecordState::Alive || r.parent != kNoIndex || r.target.Id() != target) continue;
        ++killed;
        if (complete)
            CompleteNow(index);
        else
            KillRecord(index);
    }
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Record& r = At(index);
        if (r.state != RecordState::Alive || r.parent != kNoIndex) continue;
        ++killed;
        if (complete)
            CompleteNow(index);
        else
            KillRecord(index);
    }
    return killed;
}

bool TweenEngine::IsTweening(const void* target) const {
    if (target == nullptr) return false;
    for (const std::uint32_t index : active_) {
        const Record& r = At(index);
        if (r.state == RecordState::Alive && r.parent == kNoIndex && r.target.Id() == target) return true;
    }
    return false;
}

// ---- The update.

void TweenEngine::OnTweenPhase() {
    if (engine_ == nullptr) return;
    const Time& time = engine_->GetTime();
    Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    assert(!updating_ && "TweenEngine::Update called from inside a tween callback");
    // With asserts off a nested call just returns: a second pass would move play heads and recycle
    // records that the outer pass is still using.
    if (updating_) return;
    FlushRecycled();
    // A callback that throws leaves the update through here; the engine stays usable.
    struct UpdatingScope {
        TweenEngine& engine;
        explicit UpdatingScope(TweenEngine& e) : engine(e) { engine.updating_ = true; }
        ~UpdatingScope() {
            engine.updating_ = false;
            engine.FlushRecycled();
        }
    } scope(*this);
    const float scaled = std::max(deltaTime, 0.0f);
    const float unscaled = std::max(unscaledDeltaTime, 0.0f);
    // Tweens made during this pass are appended and wait for the next update.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        const Record& r = At(index);
        // A child gets its time from its sequence through PlayCycle; stepping it here as well
        // would move it twice.
        if (r.state != RecordState::Alive || r.parent != kNoIndex) continue;
        if (r.paused) {
            // A paused tween still dies with its target rather than holding it for ever.
            if (!r.target.IsAlive()) KillRecord(index);
            continue;
        }
        Advance(index, (r.ignoreTimeScale ? unscaled : scaled) * r.speed);
    }
}

double TweenEngine::FullDuration(const Record& r) const {
    if (IsEndless(r)) return kInfinity;
    return r.duration <= 0.0f ? 0.0 : static_cast<double>(r.duration) * r.loops;
}

void TweenEngine::Advance(std::uint32_t index, float dt) {
    Record& r = At(index);
    // Remembers which tween this is. KillRecord raises the generation, so after a callback
    // IsAlive(root) can tell whether there is still a tween to go on with.
    const Root root{index, r.generation};
    if (!r.target.IsAlive()) {
        KillRecord(index);
        return;
    }
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kEndTolerance < r.delay) return;
        // Time beyond the delay is played, not lost: with a delay of 0.5, 0.4 already waited and a
        // step of 0.2, the tween starts 0.1 s in. The max covers a delay accepted a hair early.
        dt = std::max(r.delayElapsed - r.delay, 0.0f);
        if (!Start(index, root)) return;
    }
    // CyclesDone gives 0 for such a loop, so Goto fires no OnStepComplete and this branch has to
    // do it.
    if (IsEndless(r) && r.duration <= 0.0f) {
        // An endless loop of nothing plays one cycle per update rather than spinning.
        Goto(index, 0.0, 0.0, true, root);
        // A sequence reports its cycle itself.
        if (IsAlive(root) && r.kind != Kind::Sequence) {
            Fire(index, &Extras::onStepComplete, TweenDetail::kHasStepComplete, false);
        }
        return;
    }
    const double from = r.position;
    const double full = FullDuration(r);
    double to = std::min(from + static_cast<double>(dt), full);
    if (full - to <= kEndTolerance) to = full;
    if (to - from > static_cast<double>(r.duration) * kMaxCyclesPerStep && r.duration > 0.0f) {
        to = from + static_cast<double>(r.duration) * kMaxCyclesPerStep;
    }
    // The play head moves before the callbacks run, so that they read the time of this step.
    const bool entering = !r.entered;
    // Until this is set nothing of the tween has been played, so Goto counts its cycles from zero
    // and a sequence takes in its items at time 0.
    r.entered = true;
    r.position = to;
    Goto(index, from, to, entering, root);
    if (!IsAlive(root)) return;
    if (to >= full) {
        Fire(index, &Extras::onComplete, TweenDetail::kHasComplete, true);
        KillRecord(index);
    }
}

bool TweenEngine::Start(std::uint32_t index, Root root) {
    Record& r = At(index);
    r.started = true;
    r.inverseDuration = r.duration > 0.0f ? 1.0 / r.duration : 0.0;
    if (r.kind != Kind::Sequence) {
        void* target = r.target.Get();
        const bool reads = r.kind != Kind::Value || !r.startGiven;
        if (reads) r.access(target, r.start, false);
        if (r.kind == Kind::Value && r.relative) {
            if (r.valueKind == ValueKind::Quaternion) {
                // A relative rotation turns on from the start rotation.
                const Quaternion turned = TweenDetail::ValueTraits<Quaternion>::Unpack(r.start) *
                                          TweenDetail::ValueTraits<Quaternion>::Unpack(r.end);
                TweenDetail::ValueTraits<Quaternion>::Pack(turned, r.end);
            } else {
                // Done once, so later cycles run between the same two values: start 2 and offset 3
                // give an end of 5.
                for (int i = 0; i < 4; ++i) r.end[i] += r.start[i];
            }
        }
    }
    // Fires after the start is read, so a callback that changes the target does not shift it. For
    // a child, root is the outermost sequence, whose death is what must stop the step.
    Fire(index, &Extras::onStart, TweenDetail::kHasStart, true);
    return IsAlive(root);
}

void TweenEngine::Goto(std::uint32_t index, double from, double to, bool entering, Root root) {
    Record& r = At(index);
    if (r.kind == Kind::Sequence) {
        GotoSequence(index, from, to, entering, root);
        return;
    }
    Render(index, to);
    Fire(index, &Extras::onUpdate, TweenDetail::kHasUpdate, false);
    if (!IsAlive(root) || (r.callbacks & TweenDetail::kHasStepComplete) == 0) return;
    // Going from 0.5 to 2.5 with cycles of 1 s reports two cycles. On entering nothing is
    // subtracted, since a tween of no length counts its cycles as done at every position. Played
    // backwards the difference is not positive and nothing fires.
    const std::int64_t steps = CyclesDone(r, to) - (entering ? 0 : CyclesDone(r, from));
    for (std::int64_t i = 0; i < steps; ++i) {
        Fire(index, &Extras::onStepComplete, TweenDetail::kHasStepComplete, false);
        if (!IsAlive(root)) return;
    }
}

void TweenEngine::GotoSequence(std::uint32_t index, double from, double to, bool entering, Root root) {
    Record& r = At(index);
    const double cycle = r.duration;
    // Lies before time 0, so that the strict test a < s in PlayCycle takes in items placed at 0.
    constexpr double kBefore = -1.0;
    if (cycle <= 0.0) {
        // A timeline of length 0 plays once, when it is entered.
        if (!entering) return;
        PlayCycle(index, kBefore, 0.0, true, root);
        if (IsAlive(root)) Fire(index, &Extras::onStepComplete, TweenDetail::kHasStepComplete, false);
        return;
    }
    const bool yoyo = r.loopType == LoopType::Yoyo;
    if (to >= from) {
        const std::int64_t first = entering ? 0 : CycleAt(r, from);
        const std::int64_t last = CycleAt(r, to);
        for (std::int64_t c = first; c <= last; ++c) {
            // With cycles of 2 s, a step from 4 to 5 begins in cycle 1 at its end, where a and b
            // are both 2, so that end is not reported twice; cycle 2 is then fresh and plays from
            // kBefore to 1.
            const bool fresh = c != first || entering;
            const double base = static_cast<double>(c) * cycle;
            const double a = fresh ? kBefore : from - base;
            const double b = c == last ? to - base : cycle;
            if (fresh && c > 0 && !yoyo) PlayCycle(index, cycle + 1.0, 0.0, false, root); // back to the start
            if (!IsAlive(root)) return;
            // An odd yoyo cycle mirrors time: going from 0.5 to 1 in a cycle of 2 s plays the
            // items backwards from 1.5 to 1. A fresh one begins past the end, so an item starting
            // exactly there is included.
            if (yoyo && (c % 2) == 1)
                PlayCycle(index, fresh ? cycle + 1.0 : cycle - a, cycle - b, false, root);
            else
                PlayCycle(index, a, b, true, root);
            if (!IsAlive(root)) return;
            if (b >= cycle && a < cycle) {
                Fire(index, &Extras::onStepComplete, TweenDetail::kHasStepComplete, false);
                if (!IsAlive(root)) return;
            }
        }
    } else {
        // Played backwards by a yoyo parent: every cycle from its far end towards its start.
        const std::int64_t first = CycleAt(r, from);
        const std::int64_t last = CycleAt(r, to);
        for (std::int64_t c = first; c >= last; --c) {
            const double base = static_cast<double>(c) * cycle;
            const double a = c == first ? from - base : cycle;
            const double b = c == last ? to - base : 0.0;
            // A restarting loop entered from behind must first have its children at their ends, or
            // the backward pass would begin from the state left by the later cycle.
            if (c != first && !yoyo) PlayCycle(index, kBefore, cycle, true, root); // at the cycle's end
            if (!IsAlive(root)) return;
            if (yoyo && (c % 2) == 1)
                PlayCycle(index, cycle - a, cycle - b, true, root);
            else
                PlayCycle(index, a, b, false, root);
            if (!IsAlive(root)) return;
        }
    }
}

void TweenEngine::PlayCycle(std::uint32_t index, double a, double b, bool forward, Root root) {
    auto& items = ExtrasAt(index).items; // a started sequence takes no new items: stable during callbacks
    const std::size_t n = items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        TweenDetail::SequenceItem& item = items[i];
        const double s = item.time;
        if (item.child == kNoIndex) {
            // The interval is open at a and closed at b, so a callback at 0.5 fires in the step
            // 0.4 to 0.5 and not again in 0.5 to 0.6. Backward passes fire none.
            if (forward && a < s && s <= b && item.callback) {
                item.callback();
                if (!IsAlive(root)) return;
            }
            continue;
        }
        Record& child = At(item.child);
        const double span = FullDuration(child);
        const double e = s + span;
        // A child put on its end up to kEndTolerance early is left out of the next forward step by
        // the same margin, so it does not complete twice.
        const bool overlaps = forward ? (e - a > kEndTolerance && s <= b) : (s < a && e >= b);
        if (!overlaps) continue;
        if (!child.target.IsAlive()) {
            KillRecord(root.index);
            return;
        }
        // Started only when reached, so a child reads its start value after earlier ones have
        // written theirs.
        if (!child.started && !Start(item.child, root)) return;
        // A tween that ends in this step is put exactly on its end, whatever the rounding of b - s.
        const bool completing = forward && e <= b + kEndTolerance;
        const double childFrom = std::clamp(a - s, 0.0, span);
        const double childTo = completing ? span : std::clamp(b - s, 0.0, span);
        // Coming from before its start counts as a new entry, so a child counts its cycles afresh
        // each time the sequence loops.
        const bool entering = forward && (a < s || !child.entered);
        child.entered = true;
        child.position = childTo;
        Goto(item.child, childFrom, childTo, entering, root);
        if (!IsAlive(root)) return;
        if (completing) {
            // Not fired as once, unlike for a root: the callback is kept for the sequence's next
            // cycle.
            Fire(item.child, &Extras::onComplete, TweenDetail::kHasComplete, false);
            if (!IsAlive(root)) return;
        }
    }
}

void TweenEngine::Render(std::uint32_t index, double position) {
    Record& r = At(index);
    double inCycle = 1.0;
    const std::int64_t cycle = CycleAt(r, position, &inCycle);
    float progress = static_cast<float>(inCycle);
    // With cycles of 1 s, position 1.25 shows progress 0.75, and position 2 ends on progress 0,
    // the start value.
    if (r.loopType == LoopType::Yoyo && (cycle % 2) == 1) progress = 1.0f - progress;
    RenderValue(r, ExtrasAt(index), progress, progress >= 1.0f);
}

void TweenEngine::RenderValue(Record& r, Extras& extras, float progress, bool exactEnd) {
    void* const target = r.target.Get();
    // Gone since the last check (a callback of this step destroyed it): write nothing; the tween
    // dies at its next check.
    if (target == nullptr && r.target.HasTarget()) return;
    float out[4] = {r.start[0], r.start[1], r.start[2], r.start[3]};
    const int components = TweenDetail::ComponentCount(r.valueKind);
    switch (r.kind) {
        case Kind::Value: {
            const float eased = Easing::Evaluate(r.ease, progress);
            // The end is copied, since start + (end - start) may miss it by a rounding error.
            if (exactEnd || eased == 1.0f) {
                std::copy(r.end, r.end + 4, out);
            } else if (eased != 0.0f) {
                if (r.valueKind == ValueKind::Quaternion) {
                    const Quaternion q = glm::slerp(TweenDetail::ValueTraits<Quaternion>::Unpack(r.start),
                                                    TweenDetail::ValueTraits<Quaternion>::Unpack(r.end), eased);
                    TweenDetail::ValueTraits<Quaternion>::Pack(glm::normalize(q), out);
                } else {
                    for (int i = 0; i < components; ++i) out[i] = r.start[i] + (r.end[i] - r.start[i]) * eased;
                }
            }
            break;
        }
        case Kind::Punch: {
            if (progress >= 1.0f) break; // exactly the start
            // Vibrato is the number of full waves, faded linearly. With one wave, elasticity 0.5
            // and a punch of 4, progress 0.25 adds 3 and progress 0.75 adds -0.5.
            float wave = std::sin(kTwoPi * static_cast<float>(r.vibrato) * progress);
            if (wave < 0.0f) wave *= r.elasticityOrRandomness;
            const float amount = (1.0f - progress) * wave;
            for (int i = 0; i < 3; ++i) out[i] = r.start[i] + r.end[i] * amount;
            break;
        }
        case Kind::Shake: {
            if (progress >= 1.0f || progress <= 0.0f) break; // exactly the start
            const auto& path = extras.shakePath;
            // The path runs from zero through each point and back to zero, one segment more than
            // it has points. With 3 points, progress 0.375 gives x = 1.5: halfway from path[0] to
            // path[1].
            const float segments = static_cast<float>(path.size() + 1);
            const float x = progress * segments;
            const auto k = std::min(static_cast<std::size_t>(x), path.size());
            const float f = x - static_cast<float>(k);
            const Vector3 from = k == 0 ? Vector3(0.0f) : path[k - 1];
            const Vector3 to = k == path.size() ? Vector3(0.0f) : path[k];
            const Vector3 offset = from + (to - from) * f;
            for (int i = 0; i < 3; ++i) out[i] = r.start[i] + offset[i];
            break;
        }
        case Kind::Sequence:
            return;
    }
    if (r.snapping) {
        for (int i = 0; i < components; ++i) out[i] = std::round(out[i]);
    }
    r.access(target, out, true);
}

// ---- Ends of a tween.

void TweenEngine::CompleteNow(std::uint32_t index) {
    Record& r = At(index);
    if (r.state != RecordState::Alive) return;
    const Root root{index, r.generation};
    if (!r.target.IsAlive()) {
        KillRecord(index);
        return;
    }
    // Completing during the delay still starts the tween, so its start is settled and OnStart
    // fires before OnComplete.
    if (!r.started && !Start(index, root)) return;
    double to = FullDuration(r);
    if (IsEndless(r)) {
        // With cycles of 2 s, position 5 completes at 6.
        to = r.duration <= 0.0f ? 0.0 : static_cast<double>(CycleAt(r, r.position) + 1) * r.duration;
    }
    const double from = r.position;
    const bool entering = !r.entered;
    r.entered = true;
    r.position = std::max(to, from);
    Goto(index, from, r.position, entering, root);
    if (!IsAlive(root)) return;
    Fire(index, &Extras::onComplete, TweenDetail::kHasComplete, true);
    KillRecord(index);
}

void TweenEngine::KillRecord(std::uint32_t index) {
    Record& r = At(index);
    if (r.state != RecordState::Alive) return;
    // Marked dead before any callback runs: in OnKill the handle already reads as finished, and a
    // second kill of this record returns at once, so OnKill does not fire twice.
    r.state = RecordState::Dead;
    ++r.generation;
    if (r.parent == kNoIndex) --activeCount_;
    activeHasHoles_ = true;
    // The slot is only queued. Its callables, and references to it held further up the stack, stay
    // in place until FlushRecycled.
    recycle_.push_back(index);
    if (r.kind == Kind::Sequence) {
        auto& items = ExtrasAt(index).items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].child != kNoIndex) KillRecord(items[i].child);
        }
    }
    Fire(index, &Extras::onKill, TweenDetail::kHasKill, true);
}

void TweenEngine::Fire(std::uint32_t index, TweenCallback Extras::*which, std::uint8_t bit, bool once) {
    if ((At(index).callbacks & bit) == 0) return;
    TweenCallback& slot = ExtrasAt(index).*which;
    if (!slot) return;
    // Called from a local, so the callback may replace itself or kill its tween while it runs.
    TweenCallback local = std::move(slot);
    // Restores a repeating callback unless it put another in its place while running. A once
    // callback is not restored, and what it captured is released when Fire returns.
    auto putBack = [&] {
        TweenCallback& again = ExtrasAt(index).*which;
        if (!again) again = std::move(local);
    };
    try {
        local();
    } catch (...) {
        if (!once) putBack();
        throw;
    }
    if (!once) putBack();
}

} // namespace Platform
