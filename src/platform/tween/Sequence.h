#pragma once

#include <functional>
#include <memory>

#include "platform/tween/TweenControl.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace crumble {

class SequenceTween;

// A handle to a sequence: tweens and callbacks placed on one timeline. The
// sequence owns the tweens put in it and plays them; their handles stay valid
// (Kill on one stops just that part) but their timing is the sequence's now.
// Build it in the call that makes it: once it has started it takes nothing more.
//
//   Sequence::Create(*this)
//       .AppendInterval(delay)
//       .Append(Tween::Scale(t, 1, 0.7).SetEase(Ease::OutBounce))
//       .AppendInterval(0.7)
//       .Append(Tween::Scale(t, 0, 0.7).SetEase(Ease::InBack))
//       .AppendCallback([=] { ... });
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    // The sequence belongs to the owner and dies with it.
    static Sequence Create(TweenTarget owner);

    // At the end of what is there so far.
    Sequence& Append(const TweenControlBase& tween);
    // At the same time as the last thing placed (tween, callback or interval).
    Sequence& Join(const TweenControlBase& tween);
    // At this many seconds from the sequence's start.
    Sequence& Insert(double atSeconds, const TweenControlBase& tween);
    Sequence& AppendInterval(double seconds);
    // Pushes everything placed so far later by this much.
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> call);

private:
    explicit Sequence(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}
    std::shared_ptr<SequenceTween> Timeline() const;
    static std::shared_ptr<TweenCore> Core(const TweenControlBase& handle);
};

}  // namespace crumble
