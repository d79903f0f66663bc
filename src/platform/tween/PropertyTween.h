#pragma once

#include <functional>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValues.h"

namespace crumble {

// A tween of one value read and written through two functions: a position, a
// scale, an angle, an alpha, a colour, a number. The start is read when the
// tween starts (after its delay), so tweens queued one after another each
// begin where the last one ended.
template <class V>
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    PropertyTween(TweenTarget target, Getter get, Setter set, V to)
        : TweenCore(std::move(target)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    void Begin() override { from_ = get_(); }

    void Apply(int loop, double progress, bool) override {
        const auto eased = static_cast<float>(progress);
        if (loopType() == LoopType::Incremental && loop > 0) {
            set_(tween_values::Interpolate(tween_values::Shift(from_, to_, loop),
                                           tween_values::Shift(from_, to_, loop + 1), eased));
            return;
        }
        set_(tween_values::Interpolate(from_, to_, eased));
    }

    float Distance() const override { return tween_values::Distance(from_, to_); }

private:
    Getter get_;
    Setter set_;
    V from_{};
    V to_;
};

}  // namespace crumble
