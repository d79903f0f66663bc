/*
 * Steps entries along numbered tracks by game time and writes the resulting pose to the bound
 * object. Bind comes first, since without data no entry can be made. Update moves the tracks and
 * notes the completions they pass, Apply writes the pose from the lowest track up, and Dispatch
 * then tells the callbacks. Noted completions share ownership of their entries, so they outlast a
 * cleared or replaced track.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>

#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

// Completions told for one entry in one step, at most: a tiny looping clip
// over a long step must not flood the callbacks.
constexpr Ticks kMostCompletionsPerStep = 1000;

}  // namespace

Ticks AnimationState::Now() {
    return Clock::Current().time();
}

// Completions not yet dispatched are dropped with the old tracks, while the listeners stay and
// hear of the new skeleton's entries too.
void AnimationState::Bind(GameObject& root, std::shared_ptr<SkeletonData> data) {
    root_ = &root;
    data_ = std::move(data);
    targets_ = ClipTargets();
    tracks_.clear();
    completed_.clear();
}

// Builds the entry without touching a track, so an unknown name leaves what is playing and queued
// as it was.
std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view animation,
                                                      bool loop) const {
    const std::string owner = root_ ? root_->name() : std::string("?");
    if (!data_) {
        Log::Error("skeleton of '", owner, "' has no data; cannot play '", animation, "'");
        return nullptr;
    }
    std::shared_ptr<AnimationClip> clip = data_->FindAnimation(animation);
    if (!clip) {
        Log::Error("skeleton of '", owner, "': no animation '", animation, "' in ", data_->name());
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->track_ = track;
    entry->name_ = std::string(animation);
    entry->clip_ = std::move(clip);
    entry->loop_ = loop;
    return entry;
}

// Grows the list to reach the track: asking for track 3 of an empty list makes tracks 0 to 3.
// Growing may move them, so the pointer is good only until the list grows again.
AnimationState::Track* AnimationState::TrackAt(int track, const char* action) {
    if (track < 0) {
        Log::Error("skeleton of '", root_ ? root_->name() : std::string("?"), "': ", action,
                   " on track ", track, "; tracks count from 0");
        return nullptr;
    }
    if (track >= trackCount()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return &tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation,
                                                         bool loop) {
    Track* target = TrackAt(track, "SetAnimation");
    if (!target) return nullptr;
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
    if (!entry) return nullptr;
    target->queue.clear();
    target->current = entry;
    // A new track's mark is 0, so without this the next Update would play the whole game time so
    // far into the entry.
    target->steppedTo = Now();
    Apply();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation,
                                                         bool loop, double delay) {
    Track* target = TrackAt(track, "AddAnimation");
    if (!target) return nullptr;
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
    if (!entry) return nullptr;
    const Ticks delayTicks = SecondsToTicks(delay);
    const std::shared_ptr<TrackEntry>& before =
        target->queue.empty() ? target->current : target->queue.back();
    if (!before) {
        // The wait is stored as negative time: a delay of 500 ticks starts the entry at -500, and
        // Apply skips it until it reaches 0. A negative delay counts as 0.
        entry->time_ = -std::max<Ticks>(0, delayTicks);
        target->current = entry;
        target->steppedTo = Now();
        Apply();
        return entry;
    }
    if (delayTicks > 0) {
        entry->delay_ = delayTicks;
    } else {
        const Ticks length = before->clip_->length();
        Ticks end = length;
        // With a length of 1,000 and a time of 2,300 the pass ends at 3,000, so a delay of -200
        // gives 2,800. A looping entry still in the queue has not begun, so its first pass counts.
        if (before->loop_ && before == target->current && before->time_ > 0) {
            end = (before->time_ / length + 1) * length;  // the end of the pass it is in
        }
        entry->delay_ = std::max<Ticks>(0, end + delayTicks);
    }
    target->queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= trackCount()) return;
    Track& cleared = tracks_[static_cast<std::size_t>(track)];
    cleared.current.reset();
    cleared.queue.clear();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < trackCount(); ++track) ClearTrack(track);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= trackCount()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::AddCompleteListener(Listener listener, Component* owner) {
    // The flag tells a listener that never had an owner from one whose owner has died; the
    // reference alone is empty in both cases.
    listeners_.push_back({std::move(listener), Ref<Component>(owner), owner != nullptr});
}

// ---------------------------------------------------------------------------
// Stepping

void AnimationState::Update() {
    const Ticks now = Now();
    for (Track& track : tracks_) {
        const Ticks elapsed = now - track.steppedTo;
        track.steppedTo = now;
        if (track.current && elapsed > 0) Advance(track, elapsed);
    }
}

void AnimationState::Advance(Track& track, Ticks elapsed) {
    Ticks remaining = elapsed;
    while (true) {
        TrackEntry& entry = *track.current;
        const Ticks start = entry.time_;
        // At time 900 with 300 ticks to play and a delay of 1,000, the old entry stops at 1,000
        // and the next one gets the remaining 200. Each turn of the loop uses up one queued entry,
        // so several short ones can pass in one step. If the delay is already behind, the cut is
        // at the start and no time is lost.
        if (!track.queue.empty() && start + remaining >= track.queue.front()->delay_) {
            // The next entry takes over at its delay, with whatever time is left.
            const Ticks cut = std::max(start, track.queue.front()->delay_);
            NoteCompletions(track.current, start, cut);
            entry.time_ = cut;
            remaining = start + remaining - cut;
            track.current = track.queue.front();
            track.queue.pop_front();
            track.current->time_ = 0;
            continue;
        }
        NoteCompletions(track.current, start, start + remaining);
        entry.time_ = start + remaining;
        return;
    }
}

void AnimationState::NoteCompletions(const std::shared_ptr<TrackEntry>& entry, Ticks from,
                                     Ticks to) {
    const Ticks length = entry->clip_->length();
    if (to <= from || to <= 0) return;
    if (!entry->loop_) {
        if (from < length && length <= to) completed_.push_back(entry);
        return;
    }
    // Going from 900 to 3,100 with a length of 1,000 notes passes 1 to 3; starting at exactly
    // 1,000 begins with pass 2, as pass 1 was noted before. Negative times need their own case
    // because division rounds toward zero: -1,500 would give pass 0.
    const Ticks first = from < 0 ? 1 : from / length + 1;
    const Ticks last = std::min(to / length, first + kMostCompletionsPerStep - 1);
    for (Ticks pass = first; pass <= last; ++pass) completed_.push_back(entry);
}

void AnimationState::Apply() {
    if (!root_) return;
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->time_ < 0) continue;
        targets_.Apply(*root_, *entry->clip_, entry->clip_->SampleTime(entry->time_, entry->loop_));
    }
}

void AnimationState::Dispatch(Component& owner) {
    if (completed_.empty()) return;
    // Taking the list first means completions noted during a callback wait for the next Dispatch.
    const std::vector<std::shared_ptr<TrackEntry>> done = std::move(completed_);
    completed_.clear();
    const Ref<Component> alive(&owner);
    for (const std::shared_ptr<TrackEntry>& entry : done) {
        if (entry->Complete) {
            // A copy is called, so the callback may replace or clear Complete on its own entry.
            const auto call = entry->Complete;
            World::Guard(owner, "TrackEntry.Complete", [&] { call(*entry); });
            // A callback may destroy the owner; no member is touched after that.
            if (!alive) return;
        }
        const std::vector<ListenerEntry> listeners = listeners_;
        for (const ListenerEntry& listener : listeners) {
            if (listener.owned && !listener.owner) continue;
            World::Guard(owner, "AnimationState.Complete", [&] { listener.call(*entry); });
            if (!alive) return;
        }
    }
    std::erase_if(listeners_, [](const ListenerEntry& l) { return l.owned && !l.owner; });
}

}  // namespace crumble
