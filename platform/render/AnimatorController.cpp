/*
 * Turns a parsed JSON document into a controller in which names have become indices, and samples
 * its tracks. Parse reads the document into the plain data structs, checks names, then converts
 * parameters, clips, states and transitions in that order, because states look up clips, and
 * transitions look up states and parameters. Each conversion throws DataFileError with the path of
 * the offending value, so a caller gets a complete controller or none. Sample and the index-based
 * queries rely on these checks and do not repeat them.
 */
#include "platform/render/AnimatorController.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"

namespace Platform {
namespace {

using Controller = AnimatorController;

// The document as written; names are resolved to indices once it has been read.
struct ParameterData {
    std::string name;
    Controller::ParameterType type = Controller::ParameterType::Float;
    // Points to JSON that this struct does not own, so it has to be used while the document is
    // alive. It stays unconverted until ToParameter, where the parameter's type decides which kind
    // of value is accepted.
    const nlohmann::json* defaultValue = nullptr;
    void ReadFields(FieldReader& fields) {
        fields("name", name);
        fields.ReadEnum("type", type,
                        {{"Float", Controller::ParameterType::Float},
                         {"Int", Controller::ParameterType::Int},
                         {"Bool", Controller::ParameterType::Bool},
                         {"Trigger", Controller::ParameterType::Trigger}});
        defaultValue = fields.ReadJson("default");
    }
};
struct KeyData {
    float time = 0.0f;
    Vector3 value{0.0f};
    void ReadFields(FieldReader& fields) { fields("time", time)("value", value); }
};
struct TrackData {
    std::string path;
    // Together with the path this says what the track keys; the values are a Vector3 for all three
    // properties, rotation included.
    Controller::Property property = Controller::Property::Position;
    Controller::Interpolation interpolation = Controller::Interpolation::Linear;
    std::vector<KeyData> keys;
    void ReadFields(FieldReader& fields) {
        fields("path", path)("keys", keys);
        fields.ReadEnum("property", property,
                        {{"position", Controller::Property::Position},
                         {"rotation", Controller::Property::Rotation},
                         {"scale", Controller::Property::Scale}});
        fields.ReadEnum("interpolation", interpolation,
                        {{"Linear", Controller::Interpolation::Linear}, {"Smooth", Controller::Interpolation::Smooth}});
    }
};
struct EventData {
    float time = 0.0f;
    std::string function;
    void ReadFields(FieldReader& fields) { fields("time", time)("function", function); }
};
struct ClipData {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::vector<TrackData> tracks;
    std::vector<EventData> events;
    void ReadFields(FieldReader& fields) {
        fields("name", name)("duration", duration)("loop", loop)("tracks", tracks)("events", events);
    }
};
struct StateData {
    std::string name;
    std::string tag;
    // Empty means a state without a clip; a name that matches no clip is an error in Parse.
    std::string clip;
    float speed = 1.0f;
    void ReadFields(FieldReader& fields) { fields("name", name)("tag", tag)("clip", clip)("speed", speed); }
};
struct ConditionData {
    std::string parameter;
    // Kept as text because the modes allowed depend on the parameter's type, which is known only
    // once ToCondition has found the parameter.
    std::string mode;
    float threshold = 0.0f;
    void ReadFields(FieldReader& fields) { fields("parameter", parameter)("mode", mode)("threshold", threshold); }
};
struct TransitionData {
    // Either a state's name or "*" for a transition that can start from other states than its
    // target. Empty is rejected, since no state can have an empty name.
    std::string from;
    std::string to;
    std::vector<ConditionData> conditions;
    bool hasExitTime = false;
    // Checked and stored even when hasExitTime is false.
    float exitTime = 1.0f;
    float duration = 0.0f;
    void ReadFields(FieldReader& fields) {
        fields("from", from)("to", to)("conditions", conditions)("hasExitTime", hasExitTime)("exitTime", exitTime);
        fields("duration", duration);
    }
};
// Lists left out of the document stay empty. Of these, only an empty list of states is rejected.
struct DocumentData {
    std::vector<ParameterData> parameters;
    std::vector<ClipData> clips;
    std::string defaultState;
    std::vector<StateData> states;
    std::vector<TransitionData> transitions;
    void ReadFields(FieldReader& fields) {
        fields("parameters", parameters)("clips", clips)("defaultState", defaultState)("states", states)("transitions",
                                                                                                         transitions);
    }
};

// Builds the path used in error messages: At("clips", 3, "name") points at the name of the item
// with index 3, and without a field the path ends at the item itself.
std::string At(const char* list, std::size_t index, const char* field = nullptr) {
    std::string path = JsonFile::Index(JsonFile::Child("$", list), index);
    return field != nullptr ? JsonFile::Child(path, field) : path;
}

template <typename List>
void RequireUniqueNames(const List& items, const char* list, const std::string& file) {
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name.empty()) throw DataFileError(file, At(list, i, "name"), "a name is needed");
        // insert reports false for a name already seen, so the error points at the later of the
        // two items.
        if (!seen.insert(items[i].name).second) {
            throw DataFileError(file, At(list, i, "name"), "'" + items[i].name + "' is named twice");
        }
    }
}

template <typename List>
int IndexByName(const List& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Without a default in the document, the parameter keeps the initial values of its type. The index
// serves only the error path.
Controller::Parameter ToParameter(const ParameterData& data, std::size_t index, const std::string& file) {
    Controller::Parameter parameter{data.name, data.type};
    if (data.defaultValue == nullptr) return parameter;
    const nlohmann::json& value = *data.defaultValue;
    const std::string path = At("parameters", index, "default");
    switch (data.type) {
        case Controller::ParameterType::Float:
            // Whole numbers are accepted too, so a Float default may be written as 1 or 1.0.
            if (!value.is_number()) throw DataFileError(file, path, "expected a number");
            parameter.defaultFloat = value.get<float>();
            break;
        case Controller::ParameterType::Int:
            // Two checks: 2.0 is refused because it is stored as floating point, and a number too
            // large for int is refused because the two readings differ. 3000000000, for instance,
            // stays itself in 64 bits but becomes -1294967296 as an int.
            if (!value.is_number_integer() || value.get<std::int64_t>() != value.get<int>()) {
                throw DataFileError(file, path, "expected a whole number");
            }
            parameter.defaultInt = value.get<int>();
            break;
        case Controller::ParameterType::Bool:
            if (!value.is_boolean()) throw DataFileError(file, path, "expected true or false");
            parameter.defaultBool = value.get<bool>();
            break;
        case Controller::ParameterType::Trigger:
            throw DataFileError(file, path, "a trigger has no default");
    }
    return parameter;
}

// Catmull-Rom slope at a key, flat at the ends.
Vector3 SlopeAt(const std::vector<Controller::Key>& keys, std::size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return Vector3(0.0f);
    const float span = keys[i + 1].time - keys[i - 1].time;
    return span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : Vector3(0.0f);
}

// Takes the data by value because names, paths and event functions are moved out of it. Checks
// that every track has a key and every key is in order, which Sample depends on.
Controller::Clip ToClip(ClipData data, std::size_t index, const std::string& file) {
    // Written as a negation so that NaN fails as well. CycleLength hands this duration out, and
    // the check keeps it from being zero.
    if (!(data.duration > 0.0f))
        throw DataFileError(file, At("clips", index, "duration"), "a clip lasts more than 0 seconds");
    Controller::Clip clip{std::move(data.name), data.duration, data.loop, {}, {}};
    const std::string clipPath = At("clips", index);
    for (std::size_t t = 0; t < data.tracks.size(); ++t) {
        TrackData& track = data.tracks[t];
        const std::string keysPath = JsonFile::Child(JsonFile::Index(clipPath + ".tracks", t), "keys");
        if (track.keys.empty()) throw DataFileError(file, keysPath, "a track needs at least one key");
        Controller::Track converted{std::move(track.path), track.property, track.interpolation, {}};
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const KeyData& key = track.keys[k];
            // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2 seconds, Sample
            // at exactly 1 takes the later of the pair.
            if (key.time < 0.0f || (k > 0 && key.time < track.keys[k - 1].time)) {
                throw DataFileError(file, JsonFile::Index(keysPath, k), "keys go in order of time from 0");
            }
            converted.keys.push_back({key.time, key.value});
        }
        // A second pass, because a slope needs the key after it, which must already be converted.
        for (std::size_t k = 0; k < converted.keys.size(); ++k) converted.keys[k].slope = SlopeAt(converted.keys, k);
        clip.tracks.push_back(std::move(converted));
    }
    // Comparing values is enough for smooth tracks too: equal values make every slope zero, so the
    // curve is constant. A clip without tracks and a track with a single key both count as still.
    clip.still = std::all_of(clip.tracks.begin(), clip.tracks.end(), [](const Controller::Track& track) {
        return std::all_of(track.keys.begin(), track.keys.end(),
                           [&](const Controller::Key& key) { return key.value == track.keys.front().value; });
    });
    for (std::size_t e = 0; e < data.events.size(); ++e) {
        EventData& event = data.events[e];
        const std::string path = JsonFile::Index(clipPath + ".events", e);
        if (event.function.empty()) throw DataFileError(file, path + ".function", "an event names a function");
        // Both ends are included, so an event may sit exactly at the clip's duration.
        if (event.time < 0.0f || event.time > clip.duration)
            throw DataFileError(file, path + ".time", "an event lies within its clip");
        clip.events.push_back({event.time, std::move(event.function)});
    }
    // Events may be written in any order. The stable sort keeps those with equal times in file
    // order, and it runs after the checks so that error paths use the positions in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return clip;
}

// Resolves the parameter's name to an index and checks that the mode suits its type. The threshold
// is carried along as a float for all types, Int included.
Controller::Condition ToCondition(const ConditionData& data, const std::vector<Controller::Parameter>& parameters,
                                  const std::string& path, const std::string& file) {
    const int parameter = IndexByName(parameters, data.parameter);
    if (parameter < 0) throw DataFileError(file, path + ".parameter", "no parameter '" + data.parameter + "'");
    using Mode = Controller::ConditionMode;
    using Type = Controller::ParameterType;
    const Type type = parameters[static_cast<std::size_t>(parameter)].type;
    const std::pair<const char*, Mode> modes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                  {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                  {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
    // An omitted mode means If, which suits Bool and Trigger. Numbers have no such default and
    // must name a mode.
    Mode mode = Mode::If;
    if (data.mode.empty() && (type == Type::Float || type == Type::Int)) {
        throw DataFileError(file, path + ".mode", "a condition on number '" + data.parameter + "' needs a mode");
    }
    if (!data.mode.empty()) {
        const auto* found =
            std::find_if(std::begin(modes), std::end(modes), [&](const auto& m) { return data.mode == m.first; });
        if (found == std::end(modes))
            throw DataFileError(file, path + ".mode", "no condition mode '" + data.mode + "'");
        mode = found->second;
    }
    // Trigger takes only If; Bool takes If and IfNot; Float takes Greater and Less but no
    // equality; Int takes Greater, Less, Equals and NotEqual.
    const bool fits = type == Type::Trigger ? mode == Mode::If
                      : type == Type::Bool  ? (mode == Mode::If || mode == Mode::IfNot)
                      : type == Type::Float ? (mode == Mode::Greater || mode == Mode::Less)
                                            : (mode != Mode::If && mode != Mode::IfNot);
    if (!fits)
        throw DataFileError(file, path + ".mode",
                            "'" + data.mode + "' does not apply to parameter '" + data.parameter + "'");
    return {parameter, mode, data.threshold};
}

Controller::Transition ToTransition(const TransitionData& data, std::size_t index,
                                    const std::vector<Controller::State>& states,
                                    const std::vector<Controller::Parameter>& parameters, const std::string& file) {
    Controller::Transition transition;
    // For "*" the lookup is skipped and from keeps its initial value, so a state that is itself
    // named "*" cannot be named as a source here.
    if (data.from != "*") {
        transition.from = IndexByName(states, data.from);
        if (transition.from < 0)
            throw DataFileError(file, At("transitions", index, "from"), "no state '" + data.from + "'");
    }
    transition.to = IndexByName(states, data.to);
    if (transition.to < 0) throw DataFileError(file, At("transitions", index, "to"), "no state '" + data.to + "'");
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        transition.conditions.push_back(ToCondition(data.conditions[c], parameters,
                                                    JsonFile::Index(At("transitions", index, "conditions"), c), file));
    }
    // With neither, nothing would say when the transition may start. An exit time alone is enough.
    if (transition.conditions.empty() && !data.hasExitTime) {
        throw DataFileError(file, At("transitions", index), "a transition needs a condition or an exit time");
    }
    // As with the clip duration, the negated form rejects NaN too. Zero is valid here and for the
    // duration below.
    if (!(data.exitTime >= 0.0f))
        throw DataFileError(file, At("transitions", index, "exitTime"), "an exit time is not negative");
    if (!(data.duration >= 0.0f))
        throw DataFileError(file, At("transitions", index, "duration"), "a duration is not negative");
    transition.hasExitTime = data.hasExitTime;
    transition.exitTime = data.exitTime;
    transition.duration = data.duration;
    return transition;
}

} // namespace

// Value of the track at a time in clip seconds, held at the first key before the track begins and
// at the last key after it ends. Needs at least one key and ascending times, as ToClip ensures.
Vector3 AnimatorController::Track::Sample(float time) const {
    // Written so that a time that is not a number (an unbounded speed) gets the first key too.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above leave time strictly between the
    // first and last key, so this is neither begin nor end, and both i and i + 1 are valid.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const auto i = static_cast<std::size_t>(after - keys.begin()) - 1;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Fraction of the way from a to b: with keys at 1 and 3 seconds, a time of 1.5 gives 0.25.
    const float u = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Cubic Hermite curve through both keys. Slopes are per second while u runs from 0 to 1, hence
    // the factor span. Between values 0 and 8 with flat slopes, u = 0.25 gives 8 * 0.15625 = 1.25,
    // where linear gives 2.
    return a.value * (2 * u3 - 3 * u2 + 1) + a.slope * span * (u3 - 2 * u2 + u) + b.value * (-2 * u3 + 3 * u2) +
           b.slope * span * (u3 - u2);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& document,
                                                                    const std::string& file) {
    DocumentData data;
    FieldReader reader(document, file, "$", nullptr);
    data.ReadFields(reader);
    // Has to follow ReadFields, since only then is it settled which fields were read.
    reader.RejectUnread();

    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = file;
    RequireUniqueNames(data.parameters, "parameters", file);
    RequireUniqueNames(data.clips, "clips", file);
    RequireUniqueNames(data.states, "states", file);
    for (std::size_t i = 0; i < data.parameters.size(); ++i)
        controller->parameters_.push_back(ToParameter(data.parameters[i], i, file));
    for (std::size_t i = 0; i < data.clips.size(); ++i)
        controller->clips_.push_back(ToClip(std::move(data.clips[i]), i, file));
    if (data.states.empty()) throw DataFileError(file, "$.states", "a controller needs at least one state");
    for (std::size_t i = 0; i < data.states.size(); ++i) {
        StateData& state = data.states[i];
        int clip = -1;
        if (!state.clip.empty()) {
            // Searches the converted clips, not data.clips, whose names ToClip has already moved
            // away.
            clip = IndexByName(controller->clips_, state.clip);
            if (clip < 0) throw DataFileError(file, At("states", i, "clip"), "no clip '" + state.clip + "'");
        }
        if (!(state.speed >= 0.0f)) throw DataFileError(file, At("states", i, "speed"), "a speed is not negative");
        controller->states_.push_back({std::move(state.name), std::move(state.tag), clip, state.speed});
    }
    for (std::size_t i = 0; i < data.transitions.size(); ++i) {
        controller->transitions_.push_back(
            ToTransition(data.transitions[i], i, controller->states_, controller->parameters_, file));
    }
    // Needs the full lists of states and transitions, so it waits until both loops are done.
    controller->OrderTransitionsByState();
    // When no default is named, defaultState_ keeps its initial value.
    if (!data.defaultState.empty()) {
        controller->defaultState_ = controller->FindState(data.defaultState);
        if (controller->defaultState_ < 0)
            throw DataFileError(file, "$.defaultState", "no state '" + data.defaultState + "'");
    }
    return controller;
}

// Precomputes, for each state, the indices of the transitions that can leave it, in the order they
// are to be tried. With states 0 and 1 and transitions 0: 0 to 1, 1: any to 1, 2: 1 to 0, state 0
// gets {1, 0} and state 1 gets {2}. It appends without clearing, so it must run once per
// controller.
void AnimatorController::OrderTransitionsByState() {
    stateTransitions_.resize(states_.size());
    for (std::size_t state = 0; state < states_.size(); ++state) {
        auto& order = stateTransitions_[state];
        for (const bool anyState : {true, false}) {
            for (std::size_t i = 0; i < transitions_.size(); ++i) {
                const Transition& transition = transitions_[i];
                // An any-state transition is left out of its own target's list, so it cannot
                // restart that state. One that names the same state as from and to is kept.
                const bool applies = anyState ? transition.from == kAnyState && transition.to != static_cast<int>(state)
                                              : transition.from == static_cast<int>(state);
                if (applies) order.push_back(static_cast<int>(i));
            }
        }
    }
}

// Returns -1 for an unknown name, as FindParameter does.
int AnimatorController::FindState(std::string_view name) const { return IndexByName(states_, name); }

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters_, name); }

// Seconds in one pass of the state's clip, or 1 for a state without a clip. The result is above
// zero either way, so it can be divided by. The state must be a valid index: -1 would read outside
// states_.
float AnimatorController::CycleLength(int state) const {
    const int clip = states_[static_cast<std::size_t>(state)].clip;
    return clip < 0 ? 1.0f : clips_[static_cast<std::size_t>(clip)].duration;
}

// A state without a clip does not loop. As in CycleLength, the index is not checked.
bool AnimatorController::Loops(int state) const {
    const int clip = states_[static_cast<std::size_t>(state)].clip;
    return clip >= 0 && clips_[static_cast<std::size_t>(clip)].loop;
}

} // namespace Platform
