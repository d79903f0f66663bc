/*
 * Builds a controller from JSON and answers lookups by name and by index. Parse reads parameters,
 * then states, then transitions, in that order because a transition stores indices that
 * FindParameter and FindState look up in the lists already filled. A complaint raised on the way
 * is thrown as a DataError, which Parse turns into a failed Result, so a half-filled controller is
 * dropped and not handed out. Load only puts the reading of the file in front of Parse.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/JsonReader.h"
#include "platform/assets/Resources.h"

namespace crumble {

// The index is the place in states_, which is what transitions and defaultState_ store. At most
// one state can match, since ReadStates refuses a second one of the same name.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Parameters are the keys of one JSON object, so two of them cannot share a name and no check for
// duplicates is needed.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Ticks AnimatorController::StateLength(int state) const {
    // An index out of range, the -1 of a failed FindState included, gets the same one second as a
    // state without a clip.
    if (state < 0 || state >= static_cast<int>(states_.size())) return kTicksPerSecond;
    const auto& clip = states_[static_cast<std::size_t>(state)].clip;
    return clip ? clip->length() : kTicksPerSecond;
}

// A state without a clip does not loop, nor does an index out of range.
bool AnimatorController::StateLoops(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) return false;
    const auto& clip = states_[static_cast<std::size_t>(state)].clip;
    return clip && clip->loop();
}

// Indices follow the order of Members, which is sorted by key and not the order of writing: {
// "Show": "trigger", "Open": false } gives Open index 0 and Show index 1.
void AnimatorController::ReadParameters(const JsonReader& reader) {
    for (const auto& [name, value] : reader.Members()) {
        Parameter parameter;
        parameter.name = name;
        if (value.value().is_boolean()) {
            parameter.type = Parameter::Type::Bool;
            parameter.defaultValue = value.value().get<bool>();
        } else if (value.value().is_string() && value.AsString() == "trigger") {
            // defaultValue stays false, so a trigger is not set by default.
            parameter.type = Parameter::Type::Trigger;
        } else {
            value.Fail(
                "a parameter is \"trigger\", or a bool given by its default (true or false)");
        }
        parameters_.push_back(std::move(parameter));
    }
}

void AnimatorController::ReadStates(const JsonReader& reader) {
    const std::vector<JsonReader> states = reader.Elements();
    // With at least one state, the initial defaultState_ of 0 is a valid index even when the file
    // names no default.
    if (states.empty()) reader.Fail("a controller needs at least one state");
    for (const JsonReader& entry : states) {
        entry.AllowOnly({"name", "clip", "speed"});
        State state;
        state.name = entry.String("name");
        if (state.name.empty()) entry.Fail("a state needs a name");
        // The state being read is not in states_ yet, so a match here can only be an earlier
        // entry.
        if (FindState(state.name) >= 0) entry.Fail("a second state named \"" + state.name + "\"");
        // Without the key the speed is 1; 0 is accepted, as only negative values are refused.
        state.speed = static_cast<float>(entry.Number("speed", 1));
        if (state.speed < 0) entry.Fail("a state's speed cannot be negative");
        // With "clip" absent or null the pointer stays null, which StateLength and StateLoops both
        // allow for.
        if (const auto clip = entry.Optional("clip")) {
            if (clip->value().is_string()) {
                const std::string path = clip->AsString();
                state.clip = Resources::Load<AnimationClip>(path);
                if (!state.clip) clip->Fail("the clip \"" + path + "\" did not load (see above)");
            } else {
                // An inline clip has no path of its own, so it is named after its owner: state
                // "Hidden" of "panel.anim" gives "panel.anim:Hidden".
                state.clip = AnimationClip::Read(*clip, name_ + ":" + state.name, {});
            }
        }
        states_.push_back(std::move(state));
    }
}

// Fails on the reader of the name itself, so the message points at the very key, such as
// "transitions[0].to". It returns only valid indices and never -1.
int AnimatorController::StateNamed(const JsonReader& reader) const {
    const std::string name = reader.AsString();
    const int state = FindState(name);
    if (state < 0) reader.Fail("no state is named \"" + name + "\"");
    return state;
}

// Needs parameters_ and states_ complete, since names are turned into indices here and are not
// kept.
AnimatorController::Transition AnimatorController::ReadTransition(const JsonReader& reader) const {
    reader.AllowOnly({"from", "to", "conditions", "exitTime", "duration", "offset", "toSelf"});
    Transition transition;
    const JsonReader from = reader.Child("from");
    // kAnyState is -1, the same number FindState gives for an unknown name. StateNamed throws in
    // that case, so a misspelt "from" cannot turn into a transition from any state.
    transition.from = from.value() == "*" ? Transition::kAnyState : StateNamed(from);
    transition.to = StateNamed(reader.Child("to"));
    if (const auto conditions = reader.Optional("conditions")) {
        for (const auto& [name, value] : conditions->Members()) {
            Condition condition;
            condition.parameter = FindParameter(name);
            if (condition.parameter < 0) value.Fail("no parameter is named \"" + name + "\"");
            // This check comes before get<bool>(), which would throw the JSON library's own
            // exception on another type, and Parse catches only DataError.
            if (!value.value().is_boolean()) value.Fail("expected true or false");
            condition.value = value.value().get<bool>();
            const Parameter& parameter = parameters_[static_cast<std::size_t>(condition.parameter)];
            // A condition can ask only for a trigger being set, so "Show": false is refused where
            // Show is a trigger but accepted where it is a bool.
            if (parameter.type == Parameter::Type::Trigger && !condition.value) {
                value.Fail("a trigger condition is true: the trigger is set");
            }
            transition.conditions.push_back(condition);
        }
    }
    if (const auto exitTime = reader.Optional("exitTime")) {
        transition.exitTime = exitTime->AsNumber();
        if (*transition.exitTime < 0) exitTime->Fail("an exit time cannot be negative");
    }
    // An empty "conditions" object counts as none. An exit time of 0 does pass, because the
    // optional holds a value.
    if (transition.conditions.empty() && !transition.exitTime) {
        reader.Fail("a transition needs conditions or an exit time, or it would never wait");
    }
    const double duration = reader.Number("duration", 0);
    if (duration < 0) reader.Fail("a duration cannot be negative");
    transition.duration = SecondsToTicks(duration);
    transition.offset = reader.Number("offset", 0);
    if (transition.offset < 0) reader.Fail("an offset cannot be negative");
    transition.toSelf = reader.Bool("toSelf", false);
    if (transition.toSelf && transition.from != Transition::kAnyState) {
        reader.Fail("\"toSelf\" is for transitions from any state (\"from\": \"*\")");
    }
    return transition;
}

void AnimatorController::ReadTransitions(const JsonReader& reader) {
    for (const JsonReader& entry : reader.Elements()) transitions_.push_back(ReadTransition(entry));
    // The partition must be stable to keep file order within both groups: A to B, * to C, B to A,
    // * to D becomes * to C, * to D, A to B, B to A.
    std::stable_partition(transitions_.begin(), transitions_.end(),
                          [](const Transition& t) { return t.from == Transition::kAnyState; });
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::Parse(const nlohmann::json& json,
                                                                      std::string name) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    auto controller = std::make_shared<AnimatorController>();
    // Set before anything is read, because ReadStates builds the names of inline clips from it. It
    // is copied, not moved, as the failure message below needs the name too.
    controller->name_ = name;
    try {
        const JsonReader reader(json, "");
        reader.AllowOnly({"parameters", "defaultState", "states", "transitions"});
        if (const auto parameters = reader.Optional("parameters")) {
            controller->ReadParameters(*parameters);
        }
        controller->ReadStates(reader.Child("states"));
        // Resolved only after the states are read; without the key the index stays 0, the first
        // state.
        if (const auto first = reader.Optional("defaultState")) {
            controller->defaultState_ = controller->StateNamed(*first);
        }
        if (const auto transitions = reader.Optional("transitions")) {
            controller->ReadTransitions(*transitions);
        }
    } catch (const DataError& error) {
        // The parts add up to a full location, as in "panel.anim: states[1]: a state's speed
        // cannot be negative".
        return R::Failure(name + ": " + error.what());
    }
    return controller;
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::Load(
    const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    const auto json = JsonReader::ParseFile(file);
    if (!json) return R::Failure(json.error());
    // The parsed document is owned here until Parse returns, which the readers need, as they point
    // into it.
    return Parse(*json.value(), file.string());
}

}  // namespace crumble
