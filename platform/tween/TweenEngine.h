#pragma once

// The tween engine: pooled tweens of floats, vectors, quaternions and colours through accessors
// bound to a target, punches, shakes and sequences, updated once a frame in the engine's tween
// phase. Sections: creation (generic forms; TransformTweens and PropertyTweens hold the ready-made
// ones), control of many tweens at once, settings, the update.
//
// Steady state allocates nothing: records come from a pool that only grows, handles are
// (index, generation), callbacks keep small callables inline, sequence timelines and shake paths
// keep their capacity when a record is reused. Records of finished tweens are recycled at the next
// update, so their callbacks (and what those capture) are released then.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/detail/TweenRecord.h"
#include "platform/tween/detail/TweenValue.h"

namespace Platform {

class Engine;

class TweenEngine final : public EngineSystem {
public:
    // With an engine, OnTweenPhase advances scaled tweens by the frame's game step and unscaled
    // ones by its unscaled step. Without one, only Update moves tweens.
    explicit TweenEngine(Engine* engine = nullptr);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine's tween system (made where the engine is assembled).
    static TweenEngine& Of(Engine& engine);
    // The live tween engine with this serial; null once it is gone. Safe from any thread; an engine's
    // tweens themselves are used on the thread that runs it.
    static TweenEngine* Live(std::uint64_t serial);

    // ---- Creation. A tween starts at the next update (after its delay); 'to' tweens read their
    // start value then. A non-positive duration makes a tween that jumps to its end and completes
    // at its first update, even while time stands still. Frame steps are floats, so a play head
    // within a microsecond of a tween's end (or of its delay's end) counts as there.

    // A tween of any value type (float, Vector2, Vector3, Color, Quaternion by the shortest way)
    // through a getter () -> T and a setter (T) -> void; `target` decides its life and identity.
    template <typename T, typename Getter, typename Setter>
    Tween To(TweenTarget target, Getter getter, Setter setter, const T& end, float duration) {
        float packed[4] = {0, 0, 0, 0};
        TweenDetail::ValueTraits<T>::Pack(end, packed);
        return MakeValue(std::move(target), TweenDetail::ValueTraits<T>::kKind,
                         TweenDetail::MakeAccessor<T>(std::move(getter), std::move(setter)), packed, duration);
    }

    // The building block of the ready-made forms: an accessor that reads or writes the live target.
    Tween MakeValue(TweenTarget target, TweenDetail::ValueKind kind, TweenDetail::Accessor access, const float* end,
                    float duration);

    // A plain number from `from` to `to`, handed to onValue(float) after every step.
    template <typename OnValue>
    Tween Number(float from, float to, float duration, OnValue onValue, TweenTarget target = {}) {
        return MakeNumber(
            from, to, duration,
            TweenDetail::Accessor([onValue = std::move(onValue)](void*, float* values, bool write) mutable {
                if (write) onValue(values[0]);
            }),
            std::move(target));
    }

    // Punch: the value swings around its start and comes back to it exactly. With s = elapsed /
    // duration in [0, 1] and w(x) = x for x >= 0, elasticity · x for x < 0:
    //   value = start + punch · (1 - s) · w(sin(2π · vibrato · s))
    // vibrato is the number of oscillations over the duration (at least 1); elasticity in [0, 1]
    // is how far it swings back past the start (1: as far as forwards, 0: not at all).
    Tween Punch(TweenTarget target, TweenDetail::Accessor access, const Vector3& punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);

    // Shake: a random walk through vibrato turning points, evenly spaced in time, linearly
    // joined, starting and ending exactly at the start value. Turning point k (1..vibrato) lies at
    //   start + strength ⊙ d_k · a_k,  a_k = fadeOut ? 1 - k / (vibrato + 1) : 1
    // where d_1 is a random unit direction and d_k is -d_(k-1) turned by a random angle in
    // [0, randomness] degrees (randomness clamped to [0, 180]) about a random perpendicular axis.
    // snapping rounds every written value to whole units. Random numbers come from the engine's
    // own generator (SetRandomSeed). vibrato is clamped to [1, 1000].
    Tween Shake(TweenTarget target, TweenDetail::Accessor access, float duration, const Vector3& strength,
                int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // An empty sequence; see Sequence for its timeline rules.
    Sequence CreateSequence();

    // ---- Many tweens at once (running top-level tweens; tweens inside sequences belong to them).

    // Kills every tween whose target has this address; with complete, they first jump to their
    // end and call OnComplete (a tween whose target is already gone is killed without completing).
    // Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target) { return Kill(target, true); }
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;

    // ---- Settings and figures.

    Ease DefaultEase() const { return defaultEase_; }
    // The ease of tweens made from now on that set none.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    void SetRandomSeed(std::uint64_t seed) { random_.Seed(seed); }
    // Running top-level tweens.
    std::size_t ActiveCount() const { return activeCount_; }
    // Tweens made since the engine began (a count that tells a frame that started one).
    std::uint64_t MadeCount() const { return madeCount_; }
    // Records in the pool (running, nested and free).
    std::size_t PoolSize() const { return blocks_.size() * kBlockSize; }
    // Grows the pool and the engine's lists to hold `tweens` tweens without allocating.
    void Reserve(std::size_t tweens);

    // ---- The update.

    void OnTweenPhase() override;
    // Advances every running tween: scaled ones by deltaTime, unscaled ones by unscaledDeltaTime.
    // Negative steps count as 0. Tweens made during the update start at the next one.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class Tween;
    friend class Sequence;
    using Record = TweenDetail::Record;
    using Extras = TweenDetail::RecordExtras;

    static constexpr std::uint32_t kBlockSize = 256;
    struct Block {
        Record records[kBlockSize];
        Extras extras[kBlockSize];
    };

    // Identifies a root tween while callbacks run: they may kill it at any moment.
    struct Root {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Record& At(std::uint32_t index) { return blocks_[index / kBlockSize]->records[index % kBlockSize]; }
    const Record& At(std::uint32_t index) const { return blocks_[index / kBlockSize]->records[index % kBlockSize]; }
    Extras& ExtrasAt(std::uint32_t index) { return blocks_[index / kBlockSize]->extras[index % kBlockSize]; }
    // The live record a handle points at, or nullptr.
    Record* Find(const Tween& tween);
    const Record* Find(const Tween& tween) const;
    // As Find, but nullptr for a tween that a sequence owns (it takes no orders of its own).
    Record* FindControllable(const Tween& tween);
    bool IsAlive(Root root) const {
        const Record& r = At(root.index);
        return r.generation == root.generation && r.state == TweenDetail::RecordState::Alive;
    }

    Tween MakeNumber(float from, float to, float duration, TweenDetail::Accessor access, TweenTarget target);
    std::uint32_t Allocate(TweenDetail::Kind kind);
    Tween HandleOf(std::uint32_t index) { return Tween(*this, index, At(index).generation); }
    void FlushRecycled();
    void CompactActive();

    // Time and events.
    void Advance(std::uint32_t index, float dt);
    bool Start(std::uint32_t index, Root root);
    void Goto(std::uint32_t index, double from, double to, bool entering, Root root);
    void GotoSequence(std::uint32_t index, double from, double to, bool entering, Root root);
    void PlayCycle(std::uint32_t index, double from, double to, bool forward, Root root);
    void Render(std::uint32_t index, double position);
    void RenderValue(Record& record, Extras& extras, float progress, bool exactEnd);
    void CompleteNow(std::uint32_t index);
    void KillRecord(std::uint32_t index);
    void Fire(std::uint32_t index, TweenCallback Extras::*which, std::uint8_t bit, bool once);
    double FullDuration(const Record& record) const;
    float SpanOf(std::uint32_t index) const;

    // Handle operations (Tween and Sequence).
    void SetFrom(Record& record, std::uint32_t index, const float* values, TweenDetail::ValueKind kind);
    void SwapFrom(Record& record, std::uint32_t index);
    bool AddToSequence(const Sequence& sequence, const Tween& tween, float time, bool shiftFirst);
    void AddCallback(const Sequence& sequence, float time, TweenCallback callback, bool append);
    void AddInterval(const Sequence& sequence, float seconds, bool prepend);

    Engine* engine_ = nullptr;
    // Unique in the process (never reused), so a handle made by an earlier engine finds nothing.
    std::uint64_t serial_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> recycle_; // dead records waiting for the next update
    std::vector<std::uint32_t> active_;  // top-level tweens in creation order (may hold dead ones)
    std::size_t activeCount_ = 0;
    std::uint64_t madeCount_ = 0;
    bool activeHasHoles_ = false; // active_ lists tweens that died or joined a sequence
    bool updating_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    Random random_{0x7EE17ull};
};

} // namespace Platform
