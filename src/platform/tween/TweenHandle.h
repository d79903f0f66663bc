#pragma once

#include <memory>

#include "platform/tween/TweenControl.h"

namespace crumble {

// A handle to one tween, as the Tween functions return it. Copy it freely;
// it never keeps the tween alive, and the tween runs whether or not anyone
// holds one.
class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}
};

}  // namespace crumble
