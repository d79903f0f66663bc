/*
 * Drives tweens once a frame and finds them by the object that owns them. Add puts a strong
 * pointer in arriving_ and a weak one in the owner's index; Step moves the arrivals to running_,
 * advances each that is still due and then erases the retired ones. Kills go through the index and
 * take nothing out of the lists, so a callback may kill or make tweens while a list is being
 * walked.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenCore.h"

namespace crumble {
namespace {
thread_local TweenManager* g_current = nullptr;

// Asks the target as well, so an orphaned tween stops counting before Step has erased it.
bool Leaves(const std::shared_ptr<TweenCore>& tween) {
    return tween->dead() || tween->nested();
}

// After a phase: what died in it. One whose target went later in the phase
// goes next time, when its step finds the target gone.
bool Retired(const std::shared_ptr<TweenCore>& tween) {
    return tween->retired() || tween->nested();
}

bool Gone(const std::weak_ptr<TweenCore>& entry) {
    const auto tween = entry.lock();
    return !tween || tween->dead();
}

}  // namespace

// Managers stack up on a thread: each remembers the one before and the destructor puts it back, so
// they must be destroyed in reverse order, on the thread that made them.
TweenManager::TweenManager(const Clock& clock) : clock_(clock), previous_(g_current) {
    g_current = this;
}

TweenManager::~TweenManager() {
    Shutdown();
    g_current = previous_;
}

// Needs a live manager on this thread; TryCurrent gives null instead.
TweenManager& TweenManager::Current() {
    return *g_current;
}
TweenManager* TweenManager::TryCurrent() {
    return g_current;
}

// Falls back to this thread's manager when the world has none, so the result is null only when
// both are missing.
TweenManager* TweenManager::For(const GameObject& owner) {
    TweenManager* own = owner.world().tweens();
    return own ? own : g_current;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    // Without this the first Advance would count the game time from before the tween was made.
    tween->SetLastStep(clock_.time());
    if (const GameObject* owner = tween->target().owner.get()) {
        Owned& owned = byOwner_[owner];
        // Dead entries go once they are half the list, so it stays in proportion.
        if (owned.size() >= 16 && (owned.size() & (owned.size() - 1)) == 0) {
            // Reached at 16, 32, 64 entries and so on: 16 & 15 is 0, while 17 & 16 is 16.
            std::erase_if(owned, Gone);
        }
        // Must come before the move below, which leaves `tween` empty.
        owned.push_back(tween);
    }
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
        // A sequence moves its nested tweens itself, and a callback earlier in this loop may have
        // killed this one.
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
    // Waits until the loop is over, since erasing shifts the indices; the rest keep their creation
    // order.
    std::erase_if(running_, Retired);
    SweepIndex();
}

// Owners that went leave the index once they are as many as those kept.
void TweenManager::SweepIndex() {
    // With 10 owners kept last time, the next sweep waits for 84 entries. Keys are compared but
    // never followed, so an entry may outlast its object until then.
    if (byOwner_.size() < 2 * ownersAtLastSweep_ + 64) return;
    for (auto& [owner, owned] : byOwner_) std::erase_if(owned, Gone);
    std::erase_if(byOwner_, [](const auto& entry) { return entry.second.empty(); });
    ownersAtLastSweep_ = byOwner_.size();
}

void TweenManager::Shutdown() {
    running_.clear();
    arriving_.clear();
    byOwner_.clear();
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

// Returns strong pointers, so a tween stays in memory while its caller runs callbacks that may
// drop it elsewhere.
std::vector<std::shared_ptr<TweenCore>> TweenManager::OwnedBy(const GameObject& owner) const {
    std::vector<std::shared_ptr<TweenCore>> live;
    const auto found = byOwner_.find(&owner);
    if (found == byOwner_.end()) return live;
    for (const auto& entry : found->second) {
        auto tween = entry.lock();
        if (tween && !tween->dead()) live.push_back(std::move(tween));
    }
    return live;
}

template <class Match>
int TweenManager::KillOwnedMatching(const GameObject& owner, bool complete, const Match& match) {
    // A copy: kill callbacks may make or kill tweens.
    const auto owned = OwnedBy(owner);
    int killed = 0;
    // The death check is made anew for each tween, as earlier kills may have ended it. If killing
    // a matching sequence ends the two tweens it holds, the second pass skips both and the count
    // is 1.
    for (const bool nested : {false, true}) {
        for (const auto& tween : owned) {
            if (tween->nested() != nested || tween->dead() || !match(*tween)) continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillTarget(const TweenTarget& target, bool complete) {
    // Must precede the call below, which dereferences the owner.
    if (!target.alive()) return 0;
    return KillOwnedMatching(*target.owner, complete,
                             [&](const TweenCore& tween) { return tween.Matches(target); });
}

int TweenManager::KillOwned(const GameObject& owner, bool complete) {
    return KillOwnedMatching(owner, complete, [](const TweenCore&) { return true; });
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (!target.alive()) return false;
    const auto owned = OwnedBy(*target.owner);
    return std::any_of(owned.begin(), owned.end(),
                       [&](const auto& tween) { return tween->Matches(target); });
}

std::size_t TweenManager::activeCount() const {
    std::size_t count = 0;
    ForEachOwn([&](const std::shared_ptr<TweenCore>&) { ++count; });
    return count;
}

}  // namespace crumble
