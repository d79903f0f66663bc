#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Ticks.h"
#include "platform/tween/TweenTarget.h"

namespace crumble {

class Clock;
class TweenCore;

// Runs every tween of the game in the tween phase of the frame, in the order
// they were made. Tweens made during a frame join at its next tween phase;
// finished, killed and orphaned ones leave at the end of the phase. There is
// one at a time; the app owns it.
class TweenManager {
public:
    explicit TweenManager(const Clock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    static TweenManager* TryCurrent();

    // --- frame phase ---
    void Step();

    // --- tweens ---
    // Takes a new tween; its clock starts now.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween on the target (a component: tweens of that component;
    // an object: every tween it owns), inside sequences too. Returns how many.
    int Kill(const TweenTarget& target, bool complete);
    bool IsTweening(const TweenTarget& target) const;
    // Tweens and sequences running on their own (what a sequence holds is not counted).
    std::size_t activeCount() const;

private:
    template <class Visit>
    void ForEachOwn(const Visit& visit) const;

    const Clock& clock_;
    std::vector<std::shared_ptr<TweenCore>> running_;   // creation order
    std::vector<std::shared_ptr<TweenCore>> arriving_;  // made since the last phase
    TweenManager* previous_ = nullptr;
};

}  // namespace crumble
