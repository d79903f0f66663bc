#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace crumble {

// What every handle holds: a weak pointer to a running tween or sequence.
// Once the tween has finished, been killed or lost its target, the handle is
// inert: every call does nothing and IsActive() is false.
class TweenControlBase {
public:
    bool IsActive() const { return Live() != nullptr; }
    // Active and not paused.
    bool IsPlaying() const;
    // Stops it where it is; with complete, first jumps to the end value and
    // fires OnComplete. OnKill fires either way.
    void Kill(bool complete = false);
    // Jumps to the end value, fires OnComplete and OnKill.
    void Complete() { Kill(true); }
    // Fires when the tween ends, however it ends (already fired for one that
    // has); a routine awaiting the handle waits for it.
    std::shared_ptr<RoutineSignal> EndSignal() const;

protected:
    TweenControlBase() = default;
    explicit TweenControlBase(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    std::shared_ptr<TweenCore> Live() const;
    template <class Fn>
    void Change(const Fn& change) const {
        if (const auto core = Live()) change(*core);
    }

private:
    friend class Sequence;
    std::weak_ptr<TweenCore> core_;
};

// The fluent settings, shared by tween and sequence handles; each returns the
// handle so calls chain:
//   Tween::Scale(t, 0, 0.8).SetEase(Ease::InBack).OnComplete([=] { ... });
template <class Self>
class TweenControl : public TweenControlBase {
public:
    Self& SetEase(Ease ease) {
        return Set([=](TweenCore& c) { c.SetEase(ease, {}); });
    }
    // Back: overshoot; Elastic: amplitude; Flash: how many flashes.
    Self& SetEase(Ease ease, float overshoot) {
        return Set([=](TweenCore& c) { c.SetEase(ease, {overshoot, std::nullopt}); });
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Set([=](TweenCore& c) { c.SetEase(ease, {amplitude, period}); });
    }
    // Waits this long before starting; OnStart fires when the wait is over.
    Self& SetDelay(double seconds) {
        return Set([=](TweenCore& c) { c.SetDelay(seconds); });
    }
    // count loops in all, or -1 for ever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([=](TweenCore& c) { c.SetLoops(count, type); });
    }
    // The duration given reads as units a second; the length is known when it starts.
    Self& SetSpeedBased(bool on = true) {
        return Set([=](TweenCore& c) { c.SetSpeedBased(on); });
    }

    // OnStart: once, at the tween's first step after its delay, never inside
    // the call that made it. OnUpdate: every step it plays. OnComplete: when
    // the last loop ends, or on Complete(). OnKill: when it goes, finished or
    // killed, unless its target went first.
    Self& OnStart(std::function<void()> call) { return SetCall(&TweenCore::SetOnStart, call); }
    Self& OnUpdate(std::function<void()> call) { return SetCall(&TweenCore::SetOnUpdate, call); }
    Self& OnComplete(std::function<void()> call) {
        return SetCall(&TweenCore::SetOnComplete, call);
    }
    Self& OnKill(std::function<void()> call) { return SetCall(&TweenCore::SetOnKill, call); }

    Self& Pause() {
        return Set([](TweenCore& c) { c.SetPaused(true); });
    }
    Self& Play() {
        return Set([](TweenCore& c) { c.SetPaused(false); });
    }

protected:
    using TweenControlBase::TweenControlBase;

private:
    template <class Fn>
    Self& Set(const Fn& fn) {
        Change(fn);
        return static_cast<Self&>(*this);
    }
    Self& SetCall(void (TweenCore::*setter)(TweenCore::Callback), std::function<void()>& call) {
        Change([&](TweenCore& c) { (c.*setter)(std::move(call)); });
        return static_cast<Self&>(*this);
    }
};

// Lets a routine `co_await` a tween or a sequence handle.
inline std::shared_ptr<RoutineSignal> SignalOf(const TweenControlBase& tween) {
    return tween.EndSignal();
}

}  // namespace crumble
