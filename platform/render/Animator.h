#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/AnimatorStateInfo.h"

namespace Platform {

class FieldReader;
class IAnimationEventReceiver;

// Plays an AnimatorController on its object: parameters set by code drive transitions between
// states, the current state's clip keys the local poses of objects below this one, and clip events
// call the IAnimationEventReceiver components of this object.
//
// Each frame, in the late pass (after every OnFrame, so parameters set this frame count), the
// animator advances by the frame's game time (unscaled time when asked) times Speed():
//   1. the current state's clip time (and, in a cross-fade, the next state's) moves on; every event
//      whose time was passed fires once, in time order, also across loop wraps and when one frame
//      passes several loops;
//   2. a cross-fade that has run its duration makes the next state current; otherwise the first
//      transition that holds starts, any-state transitions before the current state's, each in file
//      order; the triggers of its conditions are consumed. Transitions are not interrupted, and an
//      any-state transition never restarts the state it leads to;
//   3. the pose: every property that some clip keys is written each frame, from the current clip
//      (blended towards the next one over a cross-fade) or, where the clip does not key it, the pose
//      the object had when the animator bound it. A state whose clip cannot move anything (no
//      clip, or every track holds one value) writes its pose once when it becomes current.
// Only layer 0 exists; asking for another layer throws std::out_of_range. Names that the
// controller does not have (a parameter, a state) are logged as warnings and change nothing.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Starts the controller from its default state with default parameter values and binds its
    // tracks to the objects below this one. nullptr stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Finds the tracks' objects again and takes their current poses as the rest pose (after the
    // hierarchy below has changed).
    void Rebind();

    float Speed() const { return speed_; }
    // Not negative; std::invalid_argument otherwise.
    void SetSpeed(float speed);
    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to a state at a normalized time, ending any cross-fade; events before that time do not fire.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state a cross-fade leads to; an empty info outside a cross-fade.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances by `seconds` of playback (before Speed()) as a frame does, and applies the pose.
    void Update(float seconds);

    // Scene data: "controller" (a data path), "speed", "unscaledTime".
    void ReadFields(FieldReader& fields);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    struct Playback {
        int state = -1;
        double time = 0.0; // clip seconds since the state began, not wrapped
    };
    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };
    struct Binding {
        std::string path;
        Ref<Transform> target;
        Pose rest;
        bool keys[3] = {false, false, false}; // by AnimatorController::Property
    };
    struct Receiver {
        Ref<Component> component;
        IAnimationEventReceiver* receiver;
    };
    // A property that some clip keys, of one binding.
    struct BoundProperty {
        int binding = 0;
        AnimatorController::Property property = AnimatorController::Property::Position;
    };
    // How a clip reaches the bindings: the binding of each track, and the properties that other
    // clips key but this one does not (they take the rest pose while it plays).
    struct ClipBinding {
        std::vector<int> tracks;
        std::vector<BoundProperty> resting;
    };
    // The current state whose transitions were all found not to hold, at the parameter values of
    // `parametersVersion`, while none of them waits for an exit time: until a parameter changes,
    // they cannot hold.
    struct Settled {
        int state = -1;
        std::uint64_t parametersVersion = 0;
    };

    Value* FindValue(std::string_view name, AnimatorController::ParameterType type, const char* operation);
    const Value* FindValue(std::string_view name, AnimatorController::ParameterType type, const char* operation) const;
    void CheckLayer(int layer) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    // False when an event handler jumped to another state meanwhile.
    bool Advance(Playback& playback, double seconds);
    bool FireEvents(const AnimatorController::Clip& clip, double from, double to);
    void Dispatch(const std::string& function);
    void RefreshReceivers();
    bool TryStartTransition(double previousTime);
    bool Holds(const AnimatorController::Transition& transition, double previousTime) const;
    void StartTransition(const AnimatorController::Transition& transition);
    // After every clip's tracks are bound: the properties that each clip leaves at rest.
    void FindRestingProperties();
    void SetRest(const std::vector<BoundProperty>& resting, std::vector<Pose>& poses) const;
    void SamplePose(int state, double time, std::vector<Pose>& poses) const;
    void BlendTowards(const std::vector<Pose>& poses, float weight);
    void ApplyPose();
    // The current state's clip cannot move anything (no clip, or every track holds one value).
    bool IsStill(int state) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Binding> bindings_;
    std::vector<ClipBinding> clipBindings_; // per clip
    std::vector<BoundProperty> keyed_;      // every property that some clip keys: a state without a clip rests them all
    std::vector<Pose> poseA_;
    std::vector<Pose> poseB_;
    std::vector<Receiver> receivers_;
    std::uint64_t receiversVersion_ = ~std::uint64_t{0};
    Playback current_;
    Playback next_;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
    // The still state whose pose is in place (-1: none), so that a resting pose is written once,
    // not every frame.
    int stillPoseApplied_ = -1;
    std::uint64_t jumps_ = 0;             // counts Play calls, so that event loops notice a jump
    std::uint64_t parametersVersion_ = 0; // counts changes of values_ (and of the controller)
    Settled settled_;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
};

} // namespace Platform
