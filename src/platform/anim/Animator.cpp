/*
 * Plays one current state and, during a fade, a second one that replaces it when the fade ends. A
 * switch to a new state goes through Enter, which is immediate, or BeginFade, which records the
 * values to blend from. Update turns game time into a scaled step, and Step moves the clocks,
 * fires events, tries the transitions and writes the pose, in that order. The stored state,
 * parameter and curve indices belong to the controller in place, so SetController resets them
 * together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

using Parameter = AnimatorController::Parameter;
using Transition = AnimatorController::Transition;

// Speed 1 skips the trip through double and stays exact. Other speeds round on each step, halves
// away from zero: 3 ticks at 0.5 become 2.
Ticks Scaled(Ticks ticks, double speed) {
    return speed == 1 ? ticks
                      : static_cast<Ticks>(std::llround(static_cast<double>(ticks) * speed));
}

// A pass is never counted past this many in one step: a clip a tick long at
// a huge speed must not stall the frame.
constexpr Ticks kMostPassesPerStep = 1000;

// Two clips animate the same thing only when both the path and the property agree; BeginFade pairs
// their curves by this.
bool SameTarget(const AnimationClip::Curve& a, const AnimationClip::Curve& b) {
    return a.property == b.property && a.path == b.path;
}

}  // namespace

Animator::Animator() = default;

// The copy shares the controller and goes on from the same point, even in the middle of a fade.
// Its targets_, wasDisabled_ and unhandledEvents_ start anew, so its first OnEnable does not send
// it back to the default state, and it logs unhandled events for itself.
Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      values_(other.values_),
      current_(other.current_),
      fade_(other.fade_),
      speed_(other.speed_),
      lastTick_(other.lastTick_) {}

Ticks Animator::Now() {
    return Clock::Current().time();
}

// ---------------------------------------------------------------------------
// Controller and parameters

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    targets_ = ClipTargets();
    fade_.reset();
    // Without a controller the state must be -1, which the other methods take as nothing playing.
    // The parameters are rebuilt next, so that values_ matches the new controller before a
    // transition reads it.
    current_ = Playing{};
    ResetParameters();
    if (!controller_) return;
    Enter(controller_->defaultState(), 0);
    ApplyPose();
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const Parameter& parameter : controller_->parameters()) {
        // A trigger starts unset whatever its default value says; only a bool takes its default.
        values_.push_back(parameter.type == Parameter::Type::Bool && parameter.defaultValue);
    }
}

// Gives the index into values_, or -1 after logging. Callers must test it before indexing.
int Animator::ResolveParameter(std::string_view name, Parameter::Type type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Error("Animator on '", this->name(), "': no parameter '", name, "'",
                   controller_ ? " in " + controller_->name() : std::string(" (no controller)"));
        return -1;
    }
    if (controller_->parameters()[static_cast<std::size_t>(index)].type != type) {
        Log::Error(
            "Animator on '", this->name(), "': '", name, "' is ",
            type == Parameter::Type::Bool ? "a trigger, not a bool" : "a bool, not a trigger");
        return -1;
    }
    return index;
}

// Only marks the trigger; it is looked at in the next step's transitions. Setting it twice before
// then counts once.
void Animator::SetTrigger(std::string_view name) {
    const int index = ResolveParameter(name, Parameter::Type::Trigger);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = ResolveParameter(name, Parameter::Type::Trigger);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = ResolveParameter(name, Parameter::Type::Bool);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = ResolveParameter(name, Parameter::Type::Bool);
    return index >= 0 && values_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------
// What is playing

const AnimationClip* Animator::ClipOf(int state) const {
    if (!controller_ || state < 0) return nullptr;
    return controller_->states()[static_cast<std::size_t>(state)].clip.get();
}

// Passes are measured by the state's length, so a time of 1,500 in a state 1,000 long gives 1.5.
double Animator::Normalized(const Playing& playing) const {
    if (!controller_ || playing.state < 0) return 0;
    return static_cast<double>(playing.time) /
           static_cast<double>(controller_->StateLength(playing.state));
}

std::string_view Animator::GetCurrentStateName() const {
    if (!controller_ || current_.state < 0) return "";
    return controller_->states()[static_cast<std::size_t>(current_.state)].name;
}

double Animator::GetCurrentNormalizedTime() const {
    return Normalized(current_);
}

std::string_view Animator::GetNextStateName() const {
    // A fade exists only while there is a controller, because SetController drops it, so
    // controller_ needs no test here.
    if (!fade_) return "";
    return controller_->states()[static_cast<std::size_t>(fade_->next.state)].name;
}

double Animator::GetNextNormalizedTime() const {
    return fade_ ? Normalized(fade_->next) : 0;
}

int Animator::ResolveState(std::string_view name) const {
    if (!controller_) {
        Log::Error("Animator on '", this->name(), "' has no controller; cannot play '", name, "'");
        return -1;
    }
    const int state = controller_->FindState(name);
    if (state < 0) {
        Log::Error("Animator on '", this->name(), "': no state '", name, "' in ",
                   controller_->name());
    }
    return state;
}

// ---------------------------------------------------------------------------
// Playing

Animator::Playing Animator::Fresh(int state, double normalizedTime) const {
    // The start time is also the previous time, and the state is marked fresh: entering at 0.25 of
    // a length of 800 gives 200 for both, and an event at exactly 200 still fires in the first
    // step. Negative start times become 0.
    const auto length = static_cast<double>(controller_->StateLength(state));
    const auto time = static_cast<Ticks>(std::llround(std::max(0.0, normalizedTime) * length));
    return Playing{state, time, time, true};
}

void Animator::Enter(int state, double normalizedTime) {
    current_ = Fresh(state, normalizedTime);
    fade_.reset();
    // Moves the mark to now, so that time from before the entry is not played into the new state.
    lastTick_ = Now();
}

void Animator::Play(std::string_view name) {
    const int state = ResolveState(name);
    if (state < 0) return;
    // During a fade either side can be asked for: the incoming state becomes current at the time
    // it has reached, or the outgoing one stays and the fade is dropped. This test comes first, so
    // when a state is fading into itself the newer pass wins.
    if (fade_ && fade_->next.state == state) {
        current_ = fade_->next;  // the fade ends; the state goes on
        fade_.reset();
    } else if (fade_ && current_.state == state) {
        fade_.reset();  // back to the state it was leaving, where it is
    } else if (current_.state != state) {
        Enter(state, 0);
    }
    ApplyPose();
}

void Animator::Play(std::string_view name, double normalizedTime) {
    const int state = ResolveState(name);
    if (state < 0) return;
    Enter(state, normalizedTime);
    ApplyPose();
}

void Animator::CrossFade(std::string_view name, double normalizedDuration, double normalizedTime) {
    if (!controller_) {
        // Called only for its log message; the length below cannot be had without a controller.
        ResolveState(name);
        return;
    }
    // During a fade the incoming state sets the measure, since BeginFade will make it the source.
    // With a pass of 5,000 ticks, 0.1 gives a fade of 500.
    const int from = fade_ ? fade_->next.state : current_.state;
    const auto pass = static_cast<double>(controller_->StateLength(from));
    const auto duration =
        static_cast<Ticks>(std::llround(std::max(0.0, normalizedDuration) * pass));
    CrossFadeTicks(name, duration, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view name, double seconds, double normalizedTime) {
    CrossFadeTicks(name, SecondsToTicks(std::max(0.0, seconds)), normalizedTime);
}

void Animator::CrossFadeTicks(std::string_view name, Ticks duration, double normalizedTime) {
    const int state = ResolveState(name);
    if (state < 0) return;
    // Compares with where the animator is heading. Asking during a fade for the state being left
    // is therefore a real change: it starts that state afresh, where Play would keep it going.
    if (state == (fade_ ? fade_->next.state : current_.state)) return;  // playing already
    StartTransition(state, duration, normalizedTime);
    ApplyPose();
}

// A fade must last at least one tick, as ApplyFade divides by its duration; shorter ones become an
// immediate switch.
void Animator::StartTransition(int state, Ticks duration, double normalizedTime) {
    if (duration <= 0) {
        Enter(state, normalizedTime);
    } else {
        BeginFade(state, duration, normalizedTime);
    }
}

void Animator::BeginFade(int state, Ticks duration, double normalizedTime) {
    const bool interrupted = fade_.has_value();
    // Only two states are ever blended, so the one that was fading in becomes the source and the
    // older one is let go.
    if (interrupted) current_ = fade_->next;
    Fade fade;
    fade.next = Fresh(state, normalizedTime);
    fade.duration = duration;
    const AnimationClip* source = ClipOf(current_.state);
    const AnimationClip* next = ClipOf(state);
    if (source) fade.sourceTaken.assign(source->curves().size(), 0);
    if (next) {
        for (const AnimationClip::Curve& curve : next->curves()) {
            int match = -1;
            for (std::size_t i = 0; source && i < source->curves().size(); ++i) {
                if (!SameTarget(source->curves()[i], curve)) continue;
                // Marked even when the fade was interrupted, so that ApplyFade leaves this
                // property to the next clip's curve and does not also write the source's.
                fade.sourceTaken[i] = 1;
                match = static_cast<int>(i);
                break;
            }
            // Cutting into a fade blends from the pose on screen, not the old state's own.
            fade.sourceCurve.push_back(interrupted ? -1 : match);
            // Starts from the first key, so there is a value even if Read sets none. One is stored
            // for each curve, matched or not, because ApplyFade uses the same index for from,
            // sourceCurve and the next clip's curves.
            AnimationClip::Value now = curve.keys.front().value;
            targets_.Read(gameObject(), *next, curve, now);
            fade.from.push_back(std::move(now));
        }
    }
    fade_ = std::move(fade);
    // Both states and the fade count from here, as Step moves them by the same elapsed time.
    lastTick_ = Now();
}

// ---------------------------------------------------------------------------
// Stepping

void Animator::OnEnable() {
    // The first enabling keeps the state that SetController or a copy put in place; only one that
    // follows a disabling starts over.
    if (wasDisabled_ && controller_) {
        ResetParameters();
        Enter(controller_->defaultState(), 0);
        ApplyPose();
    }
    wasDisabled_ = false;
    // Time that passed before the enabling is not played.
    lastTick_ = Now();
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

void Animator::Update() {
    if (!controller_) return;
    const Ticks now = Now();
    const Ticks elapsed = now - lastTick_;
    // Set before Step, because an event fired there may destroy the animator. A speed of 0 still
    // steps by 0 ticks: the pose is written, transitions are tried, and events at a fresh state's
    // start time fire.
    lastTick_ = now;
    Step(Scaled(elapsed, speed_));
}

void Animator::Step(Ticks step) {
    std::vector<AnimationEvent> due;
    Advance(current_, step, due);
    if (fade_) {
        Advance(fade_->next, step, due);
        // The fade follows the animator's speed but not the states' own: at speed 2, a fade of
        // 4,000 ticks is over after 2,000 ticks of game time.
        fade_->elapsed += step;
        if (fade_->elapsed >= fade_->duration) {
            // The incoming state takes over before the events fire, so their handlers already see
            // it as current.
            current_ = fade_->next;
            fade_.reset();
        }
    }
    if (!due.empty()) {
        const Ref<Animator> self(this);
        FireEvents(due);
        if (!self || !controller_) return;  // an event may have ended it all
    }
    TryTransitions();
    ApplyPose();
}

void Animator::Advance(Playing& playing, Ticks step, std::vector<AnimationEvent>& due) const {
    if (playing.state < 0) return;
    const float stateSpeed = controller_->states()[static_cast<std::size_t>(playing.state)].speed;
    // Keeps the start of this step for the event range and for exit times. The fresh mark is
    // cleared only after the events are collected, since it decides whether one at the start time
    // counts.
    playing.previous = playing.time;
    playing.time += Scaled(step, stateSpeed);
    CollectEvents(playing, due);
    playing.fresh = false;
}

// Every event time in (previous, time] of each pass; [previous, time] on the first step.
void Animator::CollectEvents(const Playing& playing, std::vector<AnimationEvent>& due) const {
    const AnimationClip* clip = ClipOf(playing.state);
    if (!clip || clip->events().empty()) return;
    const Ticks length = clip->length();
    const Ticks from = playing.previous, to = playing.time;
    // A clip that does not loop has only pass 0. For a looping one 1,000 long, going from 900 to
    // 2,100 covers passes 0 to 2, and an event at 100 fires at 1,100 and 2,100. Events in passes
    // beyond the cap are left out.
    Ticks firstPass = 0, lastPass = 0;
    if (clip->loop()) {
        firstPass = from / length;
        lastPass = std::min(to / length, firstPass + kMostPassesPerStep);
    }
    for (Ticks pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : clip->events()) {
            const Ticks at = pass * length + event.time;
            const bool after = playing.fresh ? at >= from : at > from;
            if (after && at <= to) due.push_back(event);
        }
    }
}

void Animator::FireEvents(const std::vector<AnimationEvent>& due) {
    const Ref<Animator> self(this);
    for (const AnimationEvent& event : due) {
        // Gathered again for each event, since a handler may add or remove components. The
        // references let the loop skip a receiver that an earlier handler destroyed.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : gameObject().components()) {
            if (component->As<AnimationEventReceiver>()) {
                receivers.emplace_back(component.get());
            }
        }
        bool handled = false;
        for (const Ref<Component>& receiver : receivers) {
            if (!receiver) continue;
            World::Guard(*receiver, "animation event", [&] {
                auto* target = receiver->As<AnimationEventReceiver>();
                // The call stands before the test, so every receiver gets the event; the other way
                // round, the first one to handle it would end the calls.
                handled = target->ReceiveAnimationEvent(event) || handled;
            });
        }
        // Must come before unhandledEvents_ is used, as a handler may have destroyed this
        // animator.
        if (!self) return;
        if (!handled && unhandledEvents_.insert(event.function).second) {
            Log::Error("Animator on '", name(),
                       "': no component there handles the animation event '", event.function,
                       "' (bind it with BindAnimationEvent)");
        }
    }
}

bool Animator::ExitTimeReached(const Playing& playing, double exitTime) const {
    const double length = static_cast<double>(controller_->StateLength(playing.state));
    const double before = static_cast<double>(playing.previous) / length;
    const double now = static_cast<double>(playing.time) / length;
    // A looping state offers an exit time below one pass again in every pass.
    if (controller_->StateLoops(playing.state) && exitTime < 1) {
        // True only in the step that crosses the exit time. For 0.75, going from 0.7 to 0.8 lifts
        // the floor from -1 to 0, while 0.8 to 0.9 leaves it at 0; going from 1.7 to 1.8 counts
        // again. If the conditions fail at the crossing, the transition waits for the next pass.
        return std::floor(now - exitTime) > std::floor(before - exitTime);
    }
    // Here the exit time stays reached, so conditions that come true later can still start the
    // transition.
    return now >= exitTime;
}

// A transition without conditions holds at once, leaving its exit time, if it has one, to decide.
bool Animator::ConditionsHold(const Transition& transition) const {
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [&](const AnimatorController::Condition& condition) {
            return static_cast<bool>(values_[static_cast<std::size_t>(condition.parameter)]) ==
                   condition.value;
        });
}

void Animator::TryTransitions() {
    const int heading = fade_ ? fade_->next.state : current_.state;
    // The controller's order is the priority: the first transition that passes every test is taken
    // and ends the search.
    for (const Transition& transition : controller_->transitions()) {
        if (transition.from == Transition::kAnyState) {
            // Without this, an any-state transition whose bool stays true would restart its own
            // target in step after step.
            if (!transition.toSelf && transition.to == heading) continue;
        } else if (fade_ || transition.from != current_.state) {
            continue;
        }
        // Measured on the current state, which during a fade is the one being left.
        if (transition.exitTime && !ExitTimeReached(current_, *transition.exitTime)) continue;
        if (!ConditionsHold(transition)) continue;
        // Triggers are used up only once the transition is certain; one that fails on its exit
        // time or another condition leaves them set.
        for (const AnimatorController::Condition& condition : transition.conditions) {
            const Parameter& parameter =
                controller_->parameters()[static_cast<std::size_t>(condition.parameter)];
            if (parameter.type == Parameter::Type::Trigger) {
                values_[static_cast<std::size_t>(condition.parameter)] = false;
            }
        }
        StartTransition(transition.to, transition.duration, transition.offset);
        return;
    }
}

// ---------------------------------------------------------------------------
// The pose

void Animator::ApplyPose() {
    if (!controller_) return;
    if (fade_) {
        ApplyFade();
        return;
    }
    // A state without a clip writes nothing, so the last pose stays.
    if (const AnimationClip* clip = ClipOf(current_.state)) {
        targets_.Apply(gameObject(), *clip, clip->SampleTime(current_.time));
    }
}

void Animator::ApplyFade() {
    const Fade& fade = *fade_;
    const float weight =
        std::min(1.0f, static_cast<float>(fade.elapsed) / static_cast<float>(fade.duration));
    const AnimationClip* source = ClipOf(current_.state);
    const AnimationClip* next = ClipOf(fade.next.state);
    const Ticks sourceTime = source ? source->SampleTime(current_.time) : 0;
    for (std::size_t i = 0; source && i < source->curves().size(); ++i) {
        // Properties that only the old clip animates are written in full, without the weight,
        // until the fade ends.
        if (fade.sourceTaken[i]) continue;
        const AnimationClip::Curve& curve = source->curves()[i];
        targets_.Write(gameObject(), *source, curve, curve.Evaluate(sourceTime));
    }
    if (!next) return;
    const Ticks nextTime = next->SampleTime(fade.next.time);
    for (std::size_t j = 0; j < next->curves().size(); ++j) {
        const AnimationClip::Curve& curve = next->curves()[j];
        const int match = fade.sourceCurve[j];
        // A matched property blends from the old clip's moving value, the others from the value
        // recorded when the fade began. With 250 of 1,000 ticks gone, the weight given to Blend is
        // 0.25.
        const AnimationClip::Value from =
            match >= 0 ? source->curves()[static_cast<std::size_t>(match)].Evaluate(sourceTime)
                       : fade.from[j];
        targets_.Write(gameObject(), *next, curve,
                       ClipTargets::Blend(curve, from, curve.Evaluate(nextTime), weight));
    }
}

}  // namespace crumble
