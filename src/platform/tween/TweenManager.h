#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ticks.h"
#include "platform/tween/TweenTarget.h"

namespace crumble {

class Clock;
class TweenCore;

// Runs every tween of one app in the tween phase of the frame, in the order
// they were made. Tweens made during a frame join at its next tween phase;
// finished, killed and orphaned ones leave at the end of the phase. Each app
// owns one; tweens are indexed by the object that owns them, so what one
// object owns is found without looking at the others.
class TweenManager {
public:
    explicit TweenManager(const Clock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween manager of the app running on this thread.
    static TweenManager& Current();
    static TweenManager* TryCurrent();
    // The tween manager of the app the target's object lives in.
    static TweenManager* For(const GameObject& owner);

    // --- frame phase ---
    void Step();

    // --- tweens ---
    // Takes a new tween; its clock starts now.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills the tweens that animate this target (a component: tweens of that
    // component only; an object: every tween it owns), inside sequences too.
    // Returns how many.
    int KillTarget(const TweenTarget& target, bool complete);
    // Kills every tween the object owns: those on the object and on any of
    // its components, inside sequences too. Returns how many.
    int KillOwned(const GameObject& owner, bool complete);
    // Whether any tween animates the target (an object: any tween it owns).
    bool IsTweening(const TweenTarget& target) const;
    // Tweens and sequences running on their own (what a sequence holds is not counted).
    std::size_t activeCount() const;
    // Drops every tween without a call: the app is closing.
    void Shutdown();

private:
    using Owned = std::vector<std::weak_ptr<TweenCore>>;

    template <class Visit>
    void ForEachOwn(const Visit& visit) const;
    // The live tweens the object owns, in the order they were made.
    std::vector<std::shared_ptr<TweenCore>> OwnedBy(const GameObject& owner) const;
    // Kills those of the owner's tweens that match, standalone ones first:
    // a sequence ends what it holds.
    template <class Match>
    int KillOwnedMatching(const GameObject& owner, bool complete, const Match& match);
    void SweepIndex();

    const Clock& clock_;
    std::vector<std::shared_ptr<TweenCore>> running_;   // creation order
    std::vector<std::shared_ptr<TweenCore>> arriving_;  // made since the last phase
    std::unordered_map<const GameObject*, Owned> byOwner_;
    std::size_t ownersAtLastSweep_ = 0;
    TweenManager* previous_ = nullptr;
};

}  // namespace crumble
