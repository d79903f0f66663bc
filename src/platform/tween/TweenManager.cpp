#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenCore.h"

namespace crumble {
namespace {
TweenManager* g_current = nullptr;

bool Leaves(const std::shared_ptr<TweenCore>& tween) {
    return tween->dead() || tween->nested();
}

// After a phase: what died in it. One whose target went later in the phase
// goes next time, when its step finds the target gone.
bool Retired(const std::shared_ptr<TweenCore>& tween) {
    return tween->retired() || tween->nested();
}

}  // namespace

TweenManager::TweenManager(const Clock& clock) : clock_(clock), previous_(g_current) {
    g_current = this;
}

TweenManager::~TweenManager() {
    g_current = previous_;
}

TweenManager& TweenManager::Current() {
    return *g_current;
}
TweenManager* TweenManager::TryCurrent() {
    return g_current;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tween->SetLastStep(clock_.time());
    arriving_.push_back(std::move(tween));
}

void TweenManager::Step() {
    const Ticks now = clock_.time();
    for (auto& tween : arriving_) running_.push_back(std::move(tween));
    arriving_.clear();
    // Tweens made by callbacks below go to arriving_, so running_ holds still.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& tween = *running_[i];
        if (tween.nested() || tween.retired()) continue;
        try {
            tween.Advance(now);
        } catch (const std::exception& e) {
            Log::Error("tween on '", tween.TargetName(), "' failed and was dropped: ", e.what());
            tween.Drop();
        } catch (...) {
            Log::Error("tween on '", tween.TargetName(), "' failed and was dropped");
            tween.Drop();
        }
    }
    std::erase_if(running_, Retired);
}

template <class Visit>
void TweenManager::ForEachOwn(const Visit& visit) const {
    // By index: a visit may make new tweens, which land in arriving_.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (!Leaves(running_[i])) visit(running_[i]);
    }
    for (std::size_t i = 0; i < arriving_.size(); ++i) {
        if (!Leaves(arriving_[i])) visit(arriving_[i]);
    }
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    if (!target.alive()) return 0;
    int killed = 0;
    ForEachOwn([&](const std::shared_ptr<TweenCore>& tween) {
        const std::shared_ptr<TweenCore> keep = tween;  // its callbacks may add tweens
        killed += keep->KillMatching(target, complete);
    });
    return killed;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (!target.alive()) return false;
    bool found = false;
    ForEachOwn([&](const std::shared_ptr<TweenCore>& tween) {
        found = found || tween->AnimatesTarget(target);
    });
    return found;
}

std::size_t TweenManager::activeCount() const {
    std::size_t count = 0;
    ForEachOwn([&](const std::shared_ptr<TweenCore>&) { ++count; });
    return count;
}

}  // namespace crumble
