/*
 * Runs one tween's clock, from delay through loops to its end, and fires its callbacks on the way.
 * Advance adds frame time and finishes the tween at its end; Goto sets a time directly and leaves
 * it alive, so it can be played again. Both lead to Play, which turns a time into a loop and a
 * progress, and ShowAt, which eases that and calls Apply. Any callback may kill the tween or
 * destroy its target, so the steps after one depend on what Fire returns.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"

namespace crumble {
namespace {

Ticks CheckedTicks(double seconds, const char* what, const std::string& owner) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("tween on '", owner, "': ", what, " of ", seconds, " s is not a time; using 0");
        return 0;
    }
    return SecondsToTicks(seconds);
}

}  // namespace

TweenCore::TweenCore(TweenTarget target, Ease defaultEase)
    : target_(std::move(target)), ease_(defaultEase) {}

TweenCore::~TweenCore() = default;

std::string TweenCore::TargetName() const {
    return target_.owner ? target_.owner->name() : std::string("?");
}

// ---------------------------------------------------------------------------
// Settings

bool TweenCore::Locked(const char* what) const {
    if (!nested_) return false;
    Log::Error("tween on '", TargetName(), "': ", what,
               " cannot change once the tween is inside a sequence");
    return true;
}

void TweenCore::SetDuration(double seconds) {
    duration_ = CheckedTicks(seconds, "duration", TargetName());
    // Keeps the raw number for speed-based timing, where it means units a second and not a length.
    given_ = duration_ == 0 ? 0 : seconds;
}

void TweenCore::SetDelay(double seconds) {
    if (Locked("the delay")) return;
    delay_ = CheckedTicks(seconds, "delay", TargetName());
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (Locked("the loops")) return;
    if (count == 0 || count < -1) {
        Log::Error("tween on '", TargetName(), "': ", count,
                   " loops is not a count (-1 loops for ever); using 1");
        count = 1;
    }
    loops_ = count;
    loopType_ = type;
}

void TweenCore::SetEase(Ease ease, EaseParams params) {
    ease_ = ease;
    easeParams_ = params;
}

void TweenCore::SetSpeedBased(bool on) {
    if (Locked("speed-based timing")) return;
    if (captured_) {
        Log::Error("tween on '", TargetName(), "': speed-based timing set after it started");
        return;
    }
    speedBased_ = on;
    speed_ = given_;
}

void TweenCore::SetPaused(bool paused) {
    if (Locked("pause and play")) return;
    paused_ = paused;
}

// ---------------------------------------------------------------------------
// Driving

void TweenCore::Advance(Ticks now) {
    const Ticks step = now - lastStep_;
    // Moved on before the pause check, so time spent paused is dropped and does not arrive as one
    // jump on resuming.
    lastStep_ = now;
    if (dead_) return;
    if (!target_.alive()) {
        Retire();
        return;
    }
    if (paused_) return;
    elapsed_ += step;
    Play(elapsed_, true);
    if (phase_ == Phase::Done) Finish();
}

void TweenCore::Goto(Ticks t, bool callbacks) {
    if (dead_) return;
    if (!target_.alive()) {
        Retire();
        return;
    }
    Play(t, callbacks);
}

void TweenCore::Play(Ticks t, bool callbacks) {
    if (t < delay_) {
        // Reached when time is moved back into the delay: the start value is shown again,
        // silently. started_ stays set, so OnStart does not repeat until the timeline is reset.
        if (captured_ && phase_ != Phase::Waiting) ShowAt(0, 0.0, false);
        phase_ = Phase::Waiting;
        return;
    }
    if (!captured_) Capture();
    if (!started_) {
        // Set even when callbacks are off, so an OnStart passed over silently is not made up for
        // later.
        started_ = true;
        if (callbacks && !Fire(onStart_, "OnStart")) return;
    }
    const Ticks play = t - delay_;
    if (PastEnd(play)) {
        // Further steps past the end change nothing, which keeps OnComplete from repeating.
        if (phase_ == Phase::Done) return;
        phase_ = Phase::Done;
        ShowAt(LastLoop(play), 1.0, callbacks);
        if (callbacks && Fire(onUpdate_, "OnUpdate")) Fire(onComplete_, "OnComplete");
        return;
    }
    phase_ = Phase::Playing;
    // With a delay of 6,000, a duration of 12,000 and two loops, t = 24,000 gives play = 18,000:
    // loop 1, progress 0.5. At t = 30,000 play reaches 24,000 and the branch above ends it.
    ShowAt(static_cast<int>(play / duration_),
           static_cast<double>(play % duration_) / static_cast<double>(duration_), callbacks);
    if (callbacks) Fire(onUpdate_, "OnUpdate");
}

void TweenCore::ShowAt(int loop, double progress, bool callbacks) {
    // Every way here has just seen the target alive, or run a call through
    // Fire, which looks again afterwards.
    if (dead_) return;
    // Odd yoyo loops run mirrored: loop 1 at progress 0.25 shows 0.75, and a two-loop yoyo ends on
    // its start value.
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const double p = backward ? 1.0 - progress : progress;
    // Linear stays in double, so a sequence's clock lands on whole ticks.
    const double eased =
        ease_ == Ease::Linear ? p : Evaluate(ease_, static_cast<float>(p), easeParams_);
    Apply(loop, eased, callbacks);
}

bool TweenCore::PastEnd(Ticks play) const {
    // A zero duration counts as ended even with endless loops, which also keeps Play from dividing
    // by zero.
    return duration_ <= 0 || (loops_ > 0 && play >= duration_ * loops_);
}

int TweenCore::LastLoop(Ticks play) const {
    if (loops_ > 0) return loops_ - 1;
    return duration_ > 0 ? static_cast<int>(play / duration_) : 0;
}

void TweenCore::Capture() {
    captured_ = true;
    Begin();
    // Must follow Begin, since the distance depends on the start value. A length of 10 at speed 5
    // gives 2 s, or 120,000 ticks.
    if (speedBased_) {
        const double length = Distance();
        duration_ = speed_ > 0 ? SecondsToTicks(length / speed_) : 0;
    }
}

void TweenCore::Kill(bool complete) {
    if (dead_) return;
    if (!target_.alive()) {
        Retire();
        return;
    }
    if (complete && phase_ != Phase::Done) {
        // Jumping to the end runs the tween's setters here, outside the tween
        // phase; one that throws takes the tween with it, as it would there.
        try {
            CompleteNow();
        } catch (const std::exception& e) {
            Log::Error("tween on '", TargetName(),
                       "' failed to complete and was dropped: ", e.what());
            Retire();
        } catch (...) {
            Log::Error("tween on '", TargetName(), "' failed to complete and was dropped");
            Retire();
        }
    }
    // Does nothing if completing already retired the tween.
    Finish();
}

void TweenCore::CompleteNow() {
    if (!captured_) Capture();
    if (!started_) {
        started_ = true;
        if (!Fire(onStart_, "OnStart")) return;
    }
    phase_ = Phase::Done;
    // Completing during the delay makes the difference negative, hence the floor at 0. An endless
    // tween stops at the end of the loop it is in.
    ShowAt(LastLoop(std::max<Ticks>(0, elapsed_ - delay_)), 1.0, true);
    Fire(onComplete_, "OnComplete");
}

void TweenCore::Finish() {
    if (dead_) return;
    // Marked first, so a Kill from inside OnKill returns at once. OnKill then goes through Invoke,
    // because Fire refuses a dead tween.
    dead_ = true;
    if (target_.alive()) {
        OnFinished();
        Invoke(onKill_, "OnKill");
    }
    // Outside the check above: a waiting routine resumes even when the target has gone.
    if (ended_) ended_->Fire();
}

void TweenCore::Retire() {
    if (dead_) return;
    dead_ = true;
    if (ended_) ended_->Fire();
}

std::shared_ptr<RoutineSignal> TweenCore::EndSignal() {
    if (!ended_) ended_ = std::make_shared<RoutineSignal>();
    if (dead()) {
        Retire();
        // Retire returns early for a tween already marked dead, so a signal created just now is
        // fired here.
        ended_->Fire();
    }
    return ended_;
}

void TweenCore::ResetTimeline() {
    phase_ = Phase::Waiting;
    started_ = false;
}

void TweenCore::Rewind() {
    if (dead()) return;
    // The captured start value is kept, so a replay begins from the same place.
    if (captured_ && phase_ != Phase::Waiting) ShowAt(0, 0.0, false);
    ResetTimeline();
}

// ---------------------------------------------------------------------------
// Callbacks

bool TweenCore::Fire(const Callback& call, const char* what) {
    // A missing callback still reports whether the tween lives, so callers can carry on to the
    // next one.
    if (dead_ || !call) return !dead_;
    Invoke(call, what);
    if (!target_.alive()) Retire();  // the call may have destroyed it
    return !dead_;
}

void TweenCore::Invoke(const Callback& call, const char* what) const {
    if (!call) return;
    const Callback copy = call;  // the call may replace itself while it runs
    try {
        copy();
    } catch (const std::exception& e) {
        Log::Error("tween ", what, " on '", TargetName(), "' failed: ", e.what());
    } catch (...) {
        Log::Error("tween ", what, " on '", TargetName(), "' failed: unknown exception");
    }
}

// ---------------------------------------------------------------------------
// By target

bool TweenCore::Matches(const TweenTarget& other) const {
    // Checked first so that two targets without an owner do not match as equal nulls.
    if (!target_.alive() || !other.alive()) return false;
    if (other.hasComponent) {
        return target_.hasComponent && target_.component.get() == other.component.get();
    }
    return target_.owner.get() == other.owner.get();
}

}  // namespace crumble
