#pragma once

// Internal to platform/tween: the pooled state of one tween. Game code uses Tween handles.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenFunction.h"
#include "platform/tween/TweenTarget.h"

namespace Platform::TweenDetail {

inline constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

enum class RecordState : std::uint8_t { Free, Alive, Dead };
enum class Kind : std::uint8_t { Value, Punch, Shake, Sequence };
// Values are kept as up to four floats: x y z w for vectors and quaternions, r g b a for colours.
enum class ValueKind : std::uint8_t { Float = 1, Vector2 = 2, Vector3 = 3, Color = 4, Quaternion = 5 };

inline int ComponentCount(ValueKind kind) { return kind == ValueKind::Quaternion ? 4 : static_cast<int>(kind); }

// Reads (write false) or writes (write true) the animated value of the live target. Ready-made
// forms pass a plain function; generic getter/setter pairs fit inline when they capture two pointers.
using Accessor = TweenFunction<void(void* target, float* values, bool write), 16>;

// Which callbacks a record has, so that the update never touches the extras of a tween without any.
enum CallbackBits : std::uint8_t {
    kHasStart = 1 << 0,
    kHasUpdate = 1 << 1,
    kHasStepComplete = 1 << 2,
    kHasComplete = 1 << 3,
    kHasKill = 1 << 4,
};

// One entry of a sequence's timeline: a nested tween or a callback, at a time of the sequence.
struct SequenceItem {
    float time = 0.0f;
    std::uint32_t child = kNoIndex; // kNoIndex: a callback
    TweenCallback callback;
};

// What the update loop touches every frame.
struct Record {
    std::uint32_t generation = 1;
    RecordState state = RecordState::Free;
    Kind kind = Kind::Value;
    ValueKind valueKind = ValueKind::Float;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool paused = false;
    bool started = false;
    bool entered = false; // the first step after the start has been played
    bool relative = false;
    bool snapping = false;
    bool fadeOut = true;
    bool startGiven = false;         // the start value was set when the tween was made (a 'from' tween)
    std::uint8_t callbacks = 0;      // CallbackBits
    std::uint32_t parent = kNoIndex; // the sequence that owns it
    int loops = 1;                   // -1: endless
    float duration = 0.0f;           // one cycle
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float speed = 1.0f;
    double position = 0.0;        // time played since the start, after the delay, over all cycles
    double inverseDuration = 0.0; // 1 / duration, set when the tween starts
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    int vibrato = 10;
    float elasticityOrRandomness = 1.0f;
    TweenTarget target;
    Accessor access;
};

// Callbacks, timelines and shake paths: touched only when they fire or are built.
struct RecordExtras {
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    std::vector<SequenceItem> items; // sequences; capacity kept across reuse
    float lastItemTime = 0.0f;       // where Join places the next item
    std::vector<Vector3> shakePath;  // shakes: the offsets at the turning points
};

} // namespace Platform::TweenDetail
