#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ticks.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace crumble {

// How a tween plays its loops after the first. Restart jumps back to the start;
// Yoyo plays every second loop backwards; Incremental carries on from where the
// last loop ended (value tweens only; elsewhere it plays like Restart).
enum class LoopType { Restart, Yoyo, Incremental };

// One running tween, a sequence included: its timeline, loops, ease, callbacks
// and target. Game code never sees this class; it holds a TweenHandle. The
// timeline is a position in ticks from the tween's creation (or, inside a
// sequence, from its place there): first the delay, then the loops.
class TweenCore {
public:
    using Callback = std::function<void()>;
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    explicit TweenCore(TweenTarget target, Ease defaultEase = kDefaultEase);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    void SetDuration(double seconds);
    void SetDelay(double seconds);
    void SetLoops(int count, LoopType type);
    void SetEase(Ease ease, EaseParams params);
    void SetSpeedBased(bool on);
    void SetPaused(bool paused);
    void SetOnStart(Callback call) { onStart_ = std::move(call); }
    void SetOnUpdate(Callback call) { onUpdate_ = std::move(call); }
    void SetOnComplete(Callback call) { onComplete_ = std::move(call); }
    void SetOnKill(Callback call) { onKill_ = std::move(call); }

    // --- state ---
    const TweenTarget& target() const { return target_; }
    // The owner's name, for log lines.
    std::string TargetName() const;
    // Dead: finished, killed, or its target is gone. Nothing about it runs again.
    bool dead() const { return dead_ || !target_.alive(); }
    // Known to be dead without looking at the target: the cheap test for sweeping.
    bool retired() const { return dead_; }
    bool paused() const { return paused_; }
    bool speedBased() const { return speedBased_; }
    bool started() const { return captured_; }
    bool nested() const { return nested_; }
    LoopType loopType() const { return loopType_; }
    int loops() const { return loops_; }
    Ticks delay() const { return delay_; }
    Ticks duration() const { return duration_; }
    // Delay plus every loop; only meaningful for a finite tween.
    Ticks totalLength() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }

    // --- driving ---
    // One tween phase of a tween that runs on its own: its clock moves by the
    // game time since the last phase (or since it was made).
    void Advance(Ticks now);
    void SetLastStep(Ticks now) { lastStep_ = now; }
    // Puts the tween where it is at time t of its timeline. Callbacks fire only
    // when asked: a sequence playing backwards moves its tweens silently.
    void Goto(Ticks t, bool callbacks);
    // Complete first jumps to the end value and fires OnComplete; either way
    // OnKill fires and the tween is dead.
    void Kill(bool complete);
    // Dies without a word: its target is gone, or one of its calls threw.
    void Drop() { Retire(); }
    // Fires when the tween ends, however it ends; routines await it.
    std::shared_ptr<RoutineSignal> EndSignal();

    // --- by target ---
    bool Matches(const TweenTarget& other) const;

    // --- inside a sequence ---
    void MarkNested() { nested_ = true; }
    // Back to before its start, values included, ready to play again.
    virtual void Rewind();
    // Lets the callbacks fire again on the next forward pass.
    virtual void ResetCallbacks() { started_ = false; }

protected:
    // Reads the start values; called once, when the tween first starts.
    virtual void Begin() = 0;
    // Shows loop `loop` at eased progress `eased` (exactly 0 or 1 at the ends).
    virtual void Apply(int loop, double eased, bool callbacks) = 0;
    // The length of the way, for speed-based tweens; known after Begin.
    virtual float Distance() const { return 0; }
    // A sequence tells its tweens goodbye here.
    virtual void OnFinished() {}

    // Runs one of the tween's callbacks, guarded. False when the tween must stop.
    bool Fire(const Callback& call, const char* what);
    void Invoke(const Callback& call, const char* what) const;
    void Finish();
    void ShowAt(int loop, double progress, bool callbacks);
    // A sequence's length is the sum of what it holds.
    void SetDurationTicks(Ticks length) { duration_ = length; }
    // Back to before the start without showing anything; the caller shows it.
    void ResetTimeline();

private:
    enum class Phase { Waiting, Playing, Done };

    bool Locked(const char* what) const;
    // Dead from now on, without a word.
    void Retire();
    // Goto for a tween whose target was just seen alive.
    void Play(Ticks t, bool callbacks);
    void Capture();
    void CompleteNow();
    bool PastEnd(Ticks play) const;
    int LastLoop(Ticks play) const;

    TweenTarget target_;

    // --- timing ---
    Ticks delay_ = 0;
    Ticks duration_ = 0;  // one loop
    double given_ = 0;    // the duration asked for, in seconds (or units a second)
    double speed_ = 0;    // units per second, when speed-based
    int loops_ = 1;       // -1 loops for ever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    EaseParams easeParams_;
    bool speedBased_ = false;

    // --- callbacks ---
    Callback onStart_, onUpdate_, onComplete_, onKill_;
    std::shared_ptr<RoutineSignal> ended_;  // made when a routine first awaits the tween

    // --- state ---
    Ticks elapsed_ = 0;   // own clock, when it runs on its own
    Ticks lastStep_ = 0;  // game time of the last phase it saw
    Phase phase_ = Phase::Waiting;
    bool captured_ = false;  // start values read
    bool started_ = false;   // OnStart fired in this pass
    bool paused_ = false;
    bool nested_ = false;
    bool dead_ = false;
};

}  // namespace crumble
