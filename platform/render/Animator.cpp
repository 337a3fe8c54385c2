/*
 * Plays the states of a controller on the transforms of its object and the objects below it. In
 * each late frame Update moves the current playback on, and the incoming one during a fade, fires
 * the clip events passed on the way, ends a fade or looks for a transition, and writes the pose.
 * Values, bindings and clip bindings are addressed by the controller's own indices, so they are
 * rebuilt when it is replaced. Two counters link the parts: jumps_ tells a running event loop that
 * a handler moved the playback, and parametersVersion_ tells when settled transitions need another
 * look.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Euler.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/IAnimationEventReceiver.h"

namespace Platform {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;
using Property = AnimatorController::Property;

// Names a type for the warning in FindValue; the "?" is there for a value outside the enumeration.
const char* TypeNameOf(Type type) {
    switch (type) {
        case Type::Float:
            return "Float";
        case Type::Int:
            return "Int";
        case Type::Bool:
            return "Bool";
        case Type::Trigger:
            return "Trigger";
    }
    return "?";
}

// Whether a normalized exit time lies in (from, to]: once for a clip that plays once, on every
// loop for a looping one. The very start counts, so an exit time of 0 holds at once.
bool PassedExitTime(double from, double to, double exitTime, bool loops) {
    // The start of the step plays no part here: once passed, the exit time keeps holding, so a
    // transition whose conditions come true later can still be taken.
    if (!loops) return to >= exitTime;
    // Catches a step that starts exactly on the exit time, which the floors below miss: for exit
    // time 0 and a step from 0 to 0.02 both floors are 0.
    if (from <= exitTime && exitTime <= to) return true;
    // The floor counts the exit points passed so far. With exit time 0.75, a step from 1.6 to 1.8
    // goes from floor(0.85) = 0 to floor(1.05) = 1, so one was crossed.
    return std::floor(to - exitTime) > std::floor(from - exitTime);
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Starts afresh: parameters go back to their defaults, any fade is dropped and the default state
// begins at time 0. A null controller is accepted and leaves Update with nothing to do.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ++jumps_;
    // settled_ is not cleared here; the new version keeps a state of the old controller with the
    // same index from passing as settled.
    ++parametersVersion_;
    values_.clear();
    current_ = {};
    next_ = {};
    fadeElapsed_ = 0.0;
    fadeDuration_ = 0.0;
    if (controller_ != nullptr) {
        for (const auto& parameter : controller_->Parameters()) {
            // One value per parameter, in the controller's order, since FindValue and Holds look
            // values up by parameter index.
            values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
        }
        current_.state = controller_->DefaultState();
    }
    // Objects below may not exist yet while a scene is being built: creation binds.
    if (IsCreated()) Rebind();
}

// Resolves every track path to a transform and records its present local values as the rest pose.
// Those values are read as they stand now, so a call in the middle of playback takes the animated
// pose as rest.
void Animator::Rebind() {
    // The transforms may be new ones, so even a still state has to be written again.
    stillPoseApplied_ = -1;
    bindings_.clear();
    clipBindings_.clear();
    keyed_.clear();
    if (controller_ != nullptr) {
        for (const auto& clip : controller_->Clips()) {
            // Every clip gets an entry, even one without tracks, so that clipBindings_ keeps the
            // same indices as Clips().
            auto& indices = clipBindings_.emplace_back().tracks;
            for (const auto& track : clip.tracks) {
                // Tracks with the same path share one binding: a position and a rotation track for
                // "Arm" give one binding with two keys set.
                auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                          [&](const Binding& b) { return b.path == track.path; });
                if (found == bindings_.end()) {
                    Binding binding;
                    binding.path = track.path;
                    // An empty path stands for the animator's own object.
                    SceneObject* object = track.path.empty() ? &Owner() : Owner().Find(track.path);
                    if (object != nullptr) {
                        const Transform& transform = object->GetTransform();
                        binding.target = Ref<Transform>(object->GetTransform());
                        binding.rest = {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
                    } else {
                        // The binding is added all the same, with an empty target. That keeps the
                        // track indices aligned, limits the warning to one per path, and ApplyPose
                        // skips it.
                        GetEngine().GetLog().Warning("Animator '" + Owner().Name() + "': no object '" + track.path +
                                                         "' below it for clip '" + clip.name + "' of " +
                                                         controller_->File(),
                                                     this);
                    }
                    found = bindings_.insert(bindings_.end(), std::move(binding));
                }
                found->keys[static_cast<int>(track.property)] = true;
                // Stored as an index because later insertions may move the bindings in memory.
                indices.push_back(static_cast<int>(found - bindings_.begin()));
            }
        }
        // Has to wait until all clips are read, as it needs the full set of keyed properties.
        FindRestingProperties();
    }
    // Poses are addressed by binding index without a check, so both buffers need exactly this
    // size.
    poseA_.resize(bindings_.size());
    poseB_.resize(bindings_.size());
}

// Collects in keyed_ each property that at least one clip keys, then lists for each clip the ones
// it leaves out. If one clip moves the root and another only turns a leg, the root's position is
// resting in the second, so switching to it puts the root back instead of leaving it where the
// first clip ended.
void Animator::FindRestingProperties() {
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        for (const Property property : {Property::Position, Property::Rotation, Property::Scale}) {
            if (bindings_[b].keys[static_cast<int>(property)]) keyed_.push_back({static_cast<int>(b), property});
        }
    }
    const auto& clips = controller_->Clips();
    for (std::size_t c = 0; c < clips.size(); ++c) {
        ClipBinding& bound = clipBindings_[c];
        for (const BoundProperty& keyed : keyed_) {
            bool keyedHere = false;
            for (std::size_t t = 0; t < bound.tracks.size(); ++t) {
                // Entry t of the bound tracks belongs to track t of the clip; Rebind filled them
                // in that order.
                keyedHere =
                    keyedHere || (bound.tracks[t] == keyed.binding && clips[c].tracks[t].property == keyed.property);
            }
            if (!keyedHere) bound.resting.push_back(keyed);
        }
    }
}

void Animator::SetSpeed(float speed) {
    // Written as a negation so that NaN is refused as well. Zero is accepted: playback then stands
    // still, while transitions are still tried.
    if (!(speed >= 0.0f)) {
        throw std::invalid_argument("Animator '" + Owner().Name() + "': speed " + std::to_string(speed) +
                                    " is negative");
    }
    speed_ = speed;
}

// The type must match exactly, so asking for a Float under an Int's name warns and yields null.
// The pointer leads into values_ and holds only until SetController refills it.
const Animator::Value* Animator::FindValue(std::string_view name, Type type, const char* operation) const {
    if (controller_ == nullptr) {
        GetEngine().GetLog().Warning("Animator '" + Owner().Name() + "' has no controller: " + operation + "('" +
                                         std::string(name) + "') ignored",
                                     this);
        return nullptr;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0 || controller_->Parameters()[static_cast<std::size_t>(index)].type != type) {
        GetEngine().GetLog().Warning("Animator '" + Owner().Name() + "': no " + TypeNameOf(type) + " parameter '" +
                                         std::string(name) + "' in " + controller_->File(),
                                     this);
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

Animator::Value* Animator::FindValue(std::string_view name, Type type, const char* operation) {
    // The cast only takes off the const added for sharing the lookup; this object itself is not
    // const here.
    auto* value = const_cast<Value*>(static_cast<const Animator*>(this)->FindValue(name, type, operation));
    // Asked for in order to change it: settled transitions are to be tried again.
    if (value != nullptr) ++parametersVersion_;
    return value;
}

// The trigger stays raised over any number of frames until a transition that tests it starts or
// ResetTrigger lowers it.
void Animator::SetTrigger(std::string_view name) {
    if (Value* value = FindValue(name, Type::Trigger, "SetTrigger")) value->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* value = FindValue(name, Type::Trigger, "ResetTrigger")) value->flag = false;
}

void Animator::SetBool(std::string_view name, bool flag) {
    if (Value* value = FindValue(name, Type::Bool, "SetBool")) value->flag = flag;
}

// A missing parameter has already been warned about and reads as false; the number getters give 0
// in the same case.
bool Animator::GetBool(std::string_view name) const {
    const Value* value = FindValue(name, Type::Bool, "GetBool");
    return value != nullptr && value->flag;
}

void Animator::SetFloat(std::string_view name, float number) {
    if (Value* value = FindValue(name, Type::Float, "SetFloat")) value->number = number;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* value = FindValue(name, Type::Float, "GetFloat");
    return value != nullptr ? value->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int integer) {
    if (Value* value = FindValue(name, Type::Int, "SetInteger")) value->integer = integer;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* value = FindValue(name, Type::Int, "GetInteger");
    return value != nullptr ? value->integer : 0;
}

// Cuts to a state at once, dropping any fade; an unknown name warns and changes nothing. The time
// is given in cycles: 0.5 in a state with a 2 s cycle starts at 1 s, and events before that point
// are not fired.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = controller_ != nullptr ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        GetEngine().GetLog().Warning("Animator '" + Owner().Name() + "': no state '" + std::string(stateName) +
                                         "' to play" +
                                         (controller_ != nullptr ? " in " + controller_->File() : std::string()),
                                     this);
        return;
    }
    // An event handler may be the caller; the count makes FireEvents stop instead of going on with
    // the old clip.
    ++jumps_;
    current_ = {state, static_cast<double>(normalizedTime) * controller_->CycleLength(state)};
    next_ = {};
    fadeElapsed_ = 0.0;
    fadeDuration_ = 0.0;
}

void Animator::CheckLayer(int layer) const {
    if (layer != 0) {
        throw std::out_of_range("Animator '" + Owner().Name() + "': no layer " + std::to_string(layer) +
                                ", only layer 0");
    }
}

// The normalized time is not wrapped: 5 s into a 2 s loop reads as 2.5, that is, two full loops
// and a half. Without a playback the result is a default info.
AnimatorStateInfo Animator::InfoOf(const Playback& playback) const {
    if (controller_ == nullptr || playback.state < 0) return {};
    const auto& state = controller_->States()[static_cast<std::size_t>(playback.state)];
    const float cycle = controller_->CycleLength(playback.state);
    // The length follows the state's speed but not the animator's: a 2 s cycle at state speed 2
    // reports 1 s. At speed 0 the plain cycle is given, which avoids a division by zero.
    return {state.name, state.tag, static_cast<float>(playback.time / cycle),
            state.speed > 0.0f ? cycle / state.speed : cycle, controller_->Loops(playback.state)};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    CheckLayer(layer);
    return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    CheckLayer(layer);
    return InfoOf(next_);
}

bool Animator::IsInTransition(int layer) const {
    CheckLayer(layer);
    return next_.state >= 0;
}

void Animator::Update(float seconds) {
    // A zero or NaN step ends here, so in paused time neither transitions nor the pose are
    // touched.
    if (controller_ == nullptr || current_.state < 0 || !(seconds > 0.0f)) return;
    const double step = static_cast<double>(seconds) * speed_;
    const double previous = current_.time;
    // The order matters: when a handler jumps during the first call, next_ has been reset and must
    // not be advanced. The fade and transition work is then skipped too, because previous belongs
    // to the playback that was left.
    const bool undisturbed = Advance(current_, step) && (next_.state < 0 || Advance(next_, step));
    if (undisturbed) {
        if (next_.state >= 0) {
            // The fade runs on the animator's speed, not the states': at speed 2 a fade of 0.5 s
            // is over in 0.25 s.
            fadeElapsed_ += step;
            if (fadeElapsed_ >= fadeDuration_) {
                // The incoming state keeps the time it gathered during the fade, so its clip runs
                // on without a restart.
                current_ = next_;
                next_ = {};
            }
        } else {
            // Reached only outside a fade, so a running fade is never interrupted by another
            // transition.
            TryStartTransition(previous);
        }
    }
    ApplyPose();
}

// Returns false when an event handler replaced the playback. The time is moved before the events
// fire; written afterwards, it would overwrite what a Play from a handler had set.
bool Animator::Advance(Playback& playback, double seconds) {
    const auto& state = controller_->States()[static_cast<std::size_t>(playback.state)];
    const double from = playback.time;
    playback.time += seconds * state.speed;
    if (state.clip < 0) return true;
    const auto& clip = controller_->Clips()[static_cast<std::size_t>(state.clip)];
    return clip.events.empty() || FireEvents(clip, from, playback.time);
}

// Fires the events in the half-open range [from, to), so one lying exactly on a step's end waits
// for the next step and none fires twice. In a 1 s loop, a step from 0.9 to 1.3 tries an event at
// 0.2 as 0.2, too early, then as 1.2, which fires.
bool Animator::FireEvents(const AnimatorController::Clip& clip, double from, double to) {
    if (!(to > from)) return true;
    // Event handlers may replace the controller; the one that holds these events stays alive until the end.
    const auto playing = controller_;
    const std::uint64_t jumps = jumps_;
    const double cycle = clip.duration;
    // A clip that doesn't loop has only cycle 0, so its events don't repeat while the time runs on
    // past its end.
    const double firstCycle = clip.loop ? std::floor(from / cycle) : 0.0;
    const double lastCycle = clip.loop ? std::floor(to / cycle) : 0.0;
    for (double n = firstCycle; n <= lastCycle; ++n) {
        for (const auto& event : clip.events) {
            const double at = n * cycle + event.time;
            if (at < from || at >= to) continue;
            Dispatch(event.function);
            // The remaining events belong to a playback that has been left.
            if (jumps_ != jumps) return false;
        }
    }
    return true;
}

// Looks through the components again only when their version has changed, which spares the casts
// on every event. Only the animator's own object is searched, not those below it.
void Animator::RefreshReceivers() {
    if (receiversVersion_ == Owner().ComponentsVersion()) return;
    receiversVersion_ = Owner().ComponentsVersion();
    receivers_.clear();
    for (const auto& component : Owner().Components()) {
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get()))
            receivers_.push_back({Ref<Component>(component.get()), receiver});
    }
}

void Animator::Dispatch(const std::string& function) {
    RefreshReceivers();
    if (receivers_.empty()) {
        GetEngine().GetLog().Warning(
            "Animator '" + Owner().Name() + "': event '" + function + "' has no receiver on its object", this);
        return;
    }
    // By index over copies: a handler may add components (the list is refreshed at the next event).
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        const Receiver receiver = receivers_[i];
        // An earlier handler may have destroyed this component, so the plain receiver pointer is
        // used only while the reference still holds.
        if (receiver.component) receiver.receiver->OnAnimationEvent(function);
    }
}

// All conditions must hold, and the exit time too if there is one. Without either the transition
// is taken at the first try. previousTime is the current state's time before this step.
bool Animator::Holds(const AnimatorController::Transition& transition, double previousTime) const {
    for (const auto& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
        const Type type = controller_->Parameters()[static_cast<std::size_t>(condition.parameter)].type;
        // Lets Greater and Less serve both Int and Float parameters.
        const float number = type == Type::Int ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (condition.mode) {
            case Mode::If:
                holds = value.flag;
                break;
            case Mode::IfNot:
                holds = !value.flag;
                break;
            case Mode::Greater:
                holds = number > condition.threshold;
                break;
            case Mode::Less:
                holds = number < condition.threshold;
                break;
            case Mode::Equals:
                // Compares whole numbers; the cast drops any fraction of the threshold.
                holds = value.integer == static_cast<int>(condition.threshold);
                break;
            case Mode::NotEqual:
                holds = value.integer != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    if (!transition.hasExitTime) return true;
    const double cycle = controller_->CycleLength(current_.state);
    // Seconds become cycles first: with a 2 s cycle, a step from 1.4 to 1.6 is 0.7 to 0.8 and
    // passes an exit time of 0.75.
    return PassedExitTime(previousTime / cycle, current_.time / cycle, transition.exitTime,
                          controller_->Loops(current_.state));
}

// Takes the first transition that holds, so their order in the controller is their priority.
// Returns whether one was started.
bool Animator::TryStartTransition(double previousTime) {
    if (settled_.state == current_.state && settled_.parametersVersion == parametersVersion_) return false;
    const auto& transitions = controller_->Transitions();
    bool waitsForTime = false;
    for (const int index : controller_->TransitionsOf(current_.state)) {
        const auto& transition = transitions[static_cast<std::size_t>(index)];
        if (Holds(transition, previousTime)) {
            StartTransition(transition);
            return true;
        }
        waitsForTime = waitsForTime || transition.hasExitTime;
    }
    // If an untaken transition has an exit time, time alone may make it hold, so nothing is
    // remembered and the next frame tries again. Otherwise the search is skipped until the state
    // or a parameter version changes.
    settled_ = waitsForTime ? Settled{} : Settled{current_.state, parametersVersion_};
    return false;
}

void Animator::StartTransition(const AnimatorController::Transition& transition) {
    ++parametersVersion_; // its triggers are consumed
    for (const auto& condition : transition.conditions) {
        // Only triggers tested by this transition are lowered; others stay raised for later ones.
        if (controller_->Parameters()[static_cast<std::size_t>(condition.parameter)].type == Type::Trigger) {
            values_[static_cast<std::size_t>(condition.parameter)].flag = false;
        }
    }
    // A cut without a fade. It also keeps fadeDuration_ above zero during any fade, which
    // ApplyPose divides by.
    if (transition.duration <= 0.0f) {
        current_ = {transition.to, 0.0};
        next_ = {};
        return;
    }
    next_ = {transition.to, 0.0};
    fadeElapsed_ = 0.0;
    fadeDuration_ = transition.duration;
}

// Writes just the listed properties and leaves the rest of each pose alone.
void Animator::SetRest(const std::vector<BoundProperty>& properties, std::vector<Pose>& poses) const {
    for (const BoundProperty& resting : properties) {
        const Pose& rest = bindings_[static_cast<std::size_t>(resting.binding)].rest;
        Pose& pose = poses[static_cast<std::size_t>(resting.binding)];
        switch (resting.property) {
            case Property::Position:
                pose.position = rest.position;
                break;
            case Property::Rotation:
                pose.rotation = rest.rotation;
                break;
            case Property::Scale:
                pose.scale = rest.scale;
                break;
        }
    }
}

// Only the properties that some clip keys are written, so only they are given a value.
void Animator::SamplePose(int stateIndex, double time, std::vector<Pose>& poses) const {
    const int clipIndex = controller_->States()[static_cast<std::size_t>(stateIndex)].clip;
    // A state without a clip shows the rest pose in everything that any clip keys.
    if (clipIndex < 0) {
        SetRest(keyed_, poses);
        return;
    }
    const ClipBinding& bound = clipBindings_[static_cast<std::size_t>(clipIndex)];
    // The resting properties and the clip's tracks together cover all of keyed_, so no value from
    // an earlier sample stays in the buffer.
    SetRest(bound.resting, poses);
    const auto& clip = controller_->Clips()[static_cast<std::size_t>(clipIndex)];
    // At 5 s a 2 s loop samples at 1 s, while a clip that plays once holds its end at 2 s. The
    // wrap is done in double before narrowing, so long playback doesn't lose precision.
    const double local = clip.loop ? std::fmod(time, static_cast<double>(clip.duration))
                                   : std::min(time, static_cast<double>(clip.duration));
    const auto& indices = bound.tracks;
    for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
        const auto& track = clip.tracks[t];
        Pose& pose = poses[static_cast<std::size_t>(indices[t])];
        const Vector3 value = track.Sample(static_cast<float>(local));
        switch (track.property) {
            case Property::Position:
                pose.position = value;
                break;
            case Property::Rotation:
                // Rotation tracks carry Euler angles; the pose keeps a quaternion, which the
                // transform takes and slerp can blend.
                pose.rotation = Euler::ToQuaternion(value);
                break;
            case Property::Scale:
                pose.scale = value;
                break;
        }
    }
}

// Tells whether the pose is the same at every time of the state, so that writing it once is
// enough.
bool Animator::IsStill(int state) const {
    const int clip = controller_->States()[static_cast<std::size_t>(state)].clip;
    return clip < 0 || controller_->Clips()[static_cast<std::size_t>(clip)].still;
}

void Animator::ApplyPose() {
    if (bindings_.empty()) return;
    // A fade is never still, as its weight changes even between two still states.
    const bool still = next_.state < 0 && IsStill(current_.state);
    // The pose is already in place. Changes made to the transforms from elsewhere therefore last
    // until another pose is due.
    if (still && stillPoseApplied_ == current_.state) return;
    stillPoseApplied_ = still ? current_.state : -1;
    SamplePose(current_.state, current_.time, poseA_);
    if (next_.state >= 0) {
        SamplePose(next_.state, next_.time, poseB_);
        // The weight is the share of the fade that has passed: 0.1 s of 0.4 s gives 0.25.
        BlendTowards(poseB_, static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_)));
    }
    // By binding, then position, rotation, scale: the order of keyed_.
    for (const BoundProperty& keyed : keyed_) {
        Transform* target = bindings_[static_cast<std::size_t>(keyed.binding)].target.Get();
        // Empty when the path was not found in Rebind or the object is gone.
        if (target == nullptr) continue;
        const Pose& pose = poseA_[static_cast<std::size_t>(keyed.binding)];
        // Only real changes: a still pose must not look like a move to those who watch the transform.
        switch (keyed.property) {
            case Property::Position:
                if (target->LocalPosition() != pose.position) target->SetLocalPosition(pose.position);
                break;
            case Property::Rotation:
                if (target->LocalRotation() != pose.rotation) target->SetLocalRotation(pose.rotation);
                break;
            case Property::Scale:
                if (target->LocalScale() != pose.scale) target->SetLocalScale(pose.scale);
                break;
        }
    }
}

// Blends into poseA_ in place: weight 0 keeps it, 1 takes the other pose, and 0.25 brings a
// position from 0 to 4 to 1. Rotations use slerp, which stays on unit quaternions.
void Animator::BlendTowards(const std::vector<Pose>& poses, float weight) {
    for (const BoundProperty& keyed : keyed_) {
        Pose& pose = poseA_[static_cast<std::size_t>(keyed.binding)];
        const Pose& other = poses[static_cast<std::size_t>(keyed.binding)];
        switch (keyed.property) {
            case Property::Position:
                pose.position = glm::mix(pose.position, other.position, weight);
                break;
            case Property::Rotation:
                pose.rotation = glm::slerp(pose.rotation, other.rotation, weight);
                break;
            case Property::Scale:
                pose.scale = glm::mix(pose.scale, other.scale, weight);
                break;
        }
    }
}

void Animator::ReadFields(FieldReader& fields) {
    std::string path;
    float speed = speed_;
    fields("controller", path)("speed", speed)("unscaledTime", unscaledTime_);
    if (!(speed >= 0.0f)) fields.Fail(fields.Path() + ".speed", "a speed is not negative");
    speed_ = speed;
    // Without a path the present controller stays, and playback is not restarted.
    if (path.empty()) return;
    std::shared_ptr<const AnimatorController> controller;
    try {
        controller = AnimatorControllerLibrary::Of(GetEngine()).Get(path);
    } catch (const std::invalid_argument& e) {
        // Ties the library's message to the field that named the controller.
        fields.Fail(fields.Path() + ".controller", e.what());
    }
    SetController(std::move(controller));
}

// Binds a controller that was set before creation, when SetController left this step out.
void Animator::OnCreate() { Rebind(); }

// unscaledTime_ picks the clock: on scaled time a delta of 0 halts the animator, while unscaled
// time lets it run on.
void Animator::OnLateFrame() {
    const Time& time = GetEngine().GetTime();
    Update(unscaledTime_ ? time.UnscaledDeltaTime() : time.DeltaTime());
}

} // namespace Platform
