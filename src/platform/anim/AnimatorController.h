#pragma once

// The states of an Animator and the ways between them, from a ".anim" file:
//
//   { "parameters": { "Show": "trigger", "Open": false },
//     "defaultState": "Hidden",
//     "states": [
//       { "name": "Hidden", "clip": { "curves": [ ... ] } },
//       { "name": "Shown", "clip": "Animations/Clips/panel_show", "speed": 1.5 } ],
//     "transitions": [
//       { "from": "Hidden", "to": "Shown", "conditions": { "Show": true }, "duration": 0.1 },
//       { "from": "Shown", "to": "Hidden", "exitTime": 1, "conditions": { "Open": false } },
//       { "from": "*", "to": "Hidden", "conditions": { "Hide": true }, "toSelf": false } ] }
//
// Parameters are triggers ("trigger") or bools (their default, true or false).
// A state's clip is written inline (AnimationClip.h) or is the resource path
// of a ".clip.json" file; a state without a clip holds still for 1 s a pass.
// The default state is "defaultState", else the first state.
//
// A transition leaves "from" (a state, or "*" for any state) for "to" when all
// its conditions hold (a trigger that is set; a bool that has the given value)
// and, with an "exitTime" (normalised: 1 is one pass of the clip), once the
// state has played that far; one with neither is an error. "duration" is the
// cross-fade in seconds (0: a cut), "offset" the normalised time the new
// state starts at. Any-state transitions are tried first, then those of the
// current state, each in file order; "toSelf" lets an any-state transition
// restart the state it leads to (off by default). Taking a transition uses up
// the triggers in its conditions.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Ticks.h"

namespace crumble {

class AnimationClip;
class JsonReader;

class AnimatorController {
public:
    struct Parameter {
        enum class Type { Trigger, Bool };
        std::string name;
        Type type = Type::Trigger;
        bool defaultValue = false;
    };
    struct Condition {
        int parameter = -1;
        bool value = true;  // for a trigger: it is set
    };
    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<double> exitTime;  // normalised
        Ticks duration = 0;
        double offset = 0;  // normalised start time in `to`
        bool toSelf = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be null
        float speed = 1;
    };

    static Result<std::shared_ptr<AnimatorController>> Parse(const nlohmann::json& json,
                                                             std::string name);
    // The loader Resources uses for ".anim" files; main thread (it loads clips and sprites).
    static Result<std::shared_ptr<AnimatorController>> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // A state's pass in ticks: its clip's length, or 1 s without one.
    Ticks StateLength(int state) const;
    bool StateLoops(int state) const;

private:
    void ReadParameters(const JsonReader& reader);
    void ReadStates(const JsonReader& reader);
    void ReadTransitions(const JsonReader& reader);
    Transition ReadTransition(const JsonReader& reader) const;
    int StateNamed(const JsonReader& reader) const;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;  // any-state ones first, then file order
    int defaultState_ = 0;
};

}  // namespace crumble
