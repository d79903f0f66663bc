#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Ticks.h"

namespace crumble {

// Plays the states of a controller (AnimatorController.h) on its object and
// the children its clips name.
//
// Timing, in ticks of game time: a state's time is the game time since it was
// entered, times the animator's speed and the state's speed, so a state
// entered in frame N has played exactly 1,000 ticks in frame N + 1 whatever
// order the calls came in. The animator steps in the Update phase, like any
// component: its clock, then the events the step passed, then at most one
// transition, then the pose. Play and CrossFade act at once and show the new
// pose within the call.
//
// Normalised time counts passes: 0.5 is half way through the first, 2.25 a
// quarter into the third; it keeps growing on a clip that does not loop.
// An event fires once for every pass that reaches its time, even when one
// frame covers several; an event at time 0 fires in the state's first step.
//
// A cross-fade blends from the old state (still playing) to the new over its
// duration; properties only the new one animates blend from their values when
// the fade began. While it fades, the old state is current and the new one is
// next; only any-state transitions (and Play and CrossFade) can cut in.
// Cross-fading to the state that is playing, or is being faded to, does not
// restart it. Disabling the animator and enabling it again starts over from
// the default state with the parameters at their defaults.
class Animator : public Component {
public:
    Animator();
    Animator(const Animator& other);

    // --- controller ---
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Starts the controller's default state with the parameters at their defaults.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // --- playing ---
    // Goes to the state at once; one already playing goes on where it is.
    void Play(std::string_view state);
    // Goes to the state at once at that normalised time, restarting it if it was playing.
    void Play(std::string_view state, double normalizedTime);
    // The duration is a share of the pass of the state playing, or being faded
    // to (0.1: a tenth of it).
    void CrossFade(std::string_view state, double normalizedDuration, double normalizedTime = 0);
    void CrossFadeInFixedTime(std::string_view state, double seconds, double normalizedTime = 0);
    double speed() const { return speed_; }
    void SetSpeed(double speed) { speed_ = speed < 0 ? 0 : speed; }

    // --- parameters (unknown names, or the wrong kind, are logged) ---
    // A trigger stays set until a transition uses it up or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // --- what is playing ---
    // "" without a controller.
    std::string_view GetCurrentStateName() const;
    bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
    double GetCurrentNormalizedTime() const;
    bool IsInTransition() const { return fade_.has_value(); }
    // The state being faded to; "" when not fading.
    std::string_view GetNextStateName() const;
    double GetNextNormalizedTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Playing {
        int state = -1;
        Ticks time = 0;      // in the state, scaled by the speeds
        Ticks previous = 0;  // before the last step, for exit times
        bool fresh = true;   // not stepped yet: events at its start time are still due
    };
    struct Fade {
        Playing next;
        Ticks elapsed = 0;
        Ticks duration = 0;
        std::vector<int> sourceCurve;            // per next-clip curve: the old clip's, or -1
        std::vector<AnimationClip::Value> from;  // per next-clip curve, when it began
        std::vector<char> sourceTaken;           // per old-clip curve: the next clip has it too
    };

    static Ticks Now();
    const AnimationClip* ClipOf(int state) const;
    double Normalized(const Playing& playing) const;
    int ResolveState(std::string_view name) const;
    int ResolveParameter(std::string_view name, AnimatorController::Parameter::Type type) const;
    void ResetParameters();

    void Step(Ticks step);
    void Advance(Playing& playing, Ticks step, std::vector<AnimationEvent>& due) const;
    void CollectEvents(const Playing& playing, std::vector<AnimationEvent>& due) const;
    void FireEvents(const std::vector<AnimationEvent>& due);
    void TryTransitions();
    bool ExitTimeReached(const Playing& playing, double exitTime) const;
    bool ConditionsHold(const AnimatorController::Transition& transition) const;

    Playing Fresh(int state, double normalizedTime) const;
    void Enter(int state, double normalizedTime);
    void StartTransition(int state, Ticks duration, double normalizedTime);
    void BeginFade(int state, Ticks duration, double normalizedTime);
    void CrossFadeTicks(std::string_view name, Ticks duration, double normalizedTime);
    void ApplyPose();
    void ApplyFade();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<char> values_;  // per parameter: set trigger or bool value
    Playing current_;
    std::optional<Fade> fade_;
    double speed_ = 1;
    Ticks lastTick_ = 0;        // game time the animator has been stepped to
    bool wasDisabled_ = false;  // the next OnEnable starts over
    ClipTargets targets_;
    std::set<std::string, std::less<>> unhandledEvents_;  // logged once each
};

}  // namespace crumble
