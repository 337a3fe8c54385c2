#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace Platform {

// The data an Animator plays, read from a JSON file and never changed afterwards (animators share
// it). One layer: parameters, clips that key child transforms, states and transitions.
//
//   {"parameters": [{"name": "throw", "type": "Trigger"}, {"name": "walk", "type": "Bool", "default": false},
//                   {"name": "speed", "type": "Float", "default": 1}, {"name": "lap", "type": "Int"}],
//    "clips": [{"name": "Throw", "duration": 1.2, "loop": false,
//               "tracks": [{"path": "Body/Arm", "property": "rotation", "interpolation": "Smooth",
//                           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-90, 0, 0]}]}],
//               "events": [{"time": 0.4, "function": "OnThrowEvent"}]}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "tag": "Idle", "clip": "Idle", "speed": 1}],
//    "transitions": [{"from": "*", "to": "Throw", "conditions": [{"parameter": "throw"}],
//                     "hasExitTime": false, "exitTime": 0.9, "duration": 0.1}]}
//
// Tracks key the local "position", "rotation" (Euler degrees, z then x then y) or "scale" of the
// object at `path` below the animator's object ("" is the object itself), interpolated "Linear" or
// "Smooth" (through the keys with Catmull-Rom tangents, flat at the first and last key). Events call
// `function` on the object's event receivers when playback passes `time`. A transition leaves
// `from` (a state, or "*" for any state) when all its conditions hold and, with `hasExitTime`, the
// state's normalized time has reached `exitTime`; it cross-fades over `duration` seconds.
// Conditions: triggers are set; bools "If" (default) or "IfNot"; floats "Greater" or "Less" than
// `threshold`; ints also "Equals" or "NotEqual".
class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class Property { Position, Rotation, Scale };
    enum class Interpolation { Linear, Smooth };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Key {
        float time = 0.0f;
        Vector3 value{0.0f};
        // Catmull-Rom slope through the neighbouring keys (flat at the first and last key), worked
        // out once when the controller is read.
        Vector3 slope{0.0f};
    };
    struct Track {
        std::string path;
        Property property = Property::Position;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys; // by time, at least one
        // The value at `time` seconds into the clip; the first or last key's value outside them.
        Vector3 Sample(float time) const;
    };
    struct Event {
        float time = 0.0f;
        std::string function;
    };
    struct Clip {
        std::string name;
        float duration = 1.0f; // above 0
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<Event> events; // by time
        // Every track holds one value: the pose does not change while the clip plays.
        bool still = false;
    };
    struct State {
        std::string name;
        std::string tag;
        int clip = -1; // none: the state holds still for a second per cycle
        float speed = 1.0f;
    };
    struct Condition {
        int parameter = 0;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
    };
    static constexpr int kAnyState = -1;

    // Reads a controller document; throws DataFileError naming `file` and the JSON path of anything
    // malformed or inconsistent (an unknown state, clip or parameter, a duplicate name, keys out of
    // order, a transition with neither a condition nor an exit time...).
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& document, const std::string& file);

    const std::string& File() const { return file_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Clip>& Clips() const { return clips_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    // Indices into Transitions() in the order an animator in `state` tries them: the any-state
    // transitions that lead to another state, then the state's own, each in file order.
    const std::vector<int>& TransitionsOf(int state) const {
        return stateTransitions_[static_cast<std::size_t>(state)];
    }

    // Indices by name, -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // The clip's duration of a state, 1 for a state without a clip.
    float CycleLength(int state) const;
    bool Loops(int state) const;

private:
    void OrderTransitionsByState();

    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<Clip> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::vector<int>> stateTransitions_; // by state
    int defaultState_ = 0;
};

} // namespace Platform
