#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/ClipTargets.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Ref.h"

namespace crumble {

class Component;
class GameObject;
class SkeletonData;

// The animations a skeleton plays, on numbered tracks. Each track plays one
// entry and keeps a queue of the entries to follow; higher tracks are applied
// after lower ones, so they win where both animate the same thing.
//
// Timing, in ticks of game time: an entry set in frame N has played exactly
// 1,000 ticks in frame N + 1. A queued entry begins when the one before it
// reaches the entry's delay, and takes over the rest of that frame's time, so
// a chain of entries keeps exact time. AddAnimation's delay counts:
//  - above 0: from the start of the entry before it (seconds after it began);
//  - 0 or below: from the end of the entry before it (its length, or for a
//    looping one playing now, the end of its current pass), plus the delay.
// An entry cut off before its end does not complete. A finished entry that
// does not loop holds its last pose; a cleared track leaves the pose as it is.
// Completions are collected while stepping and told afterwards (Dispatch), in
// track order and time order, so their callbacks may set or clear tracks.
class AnimationState {
public:
    using Listener = std::function<void(TrackEntry&)>;

    // The skeleton it animates: its data and the object whose slots it moves.
    // Forgets every track.
    void Bind(GameObject& root, std::shared_ptr<SkeletonData> data);

    // --- tracks (an unknown animation or a negative track is logged; null comes back) ---
    // Replaces what the track plays and what it had queued; the pose shows at once.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    // Queues the animation after the track's last entry (see the delays above);
    // on an empty track it starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop,
                                             double delay);
    void ClearTrack(int track);
    void ClearTracks();
    // Null when the track plays nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // --- completion ---
    // Told of every completion of every entry. With an owner, it is called only
    // while the owner lives.
    void AddCompleteListener(Listener listener, Component* owner = nullptr);

    // --- stepping (SkeletonAnimation's Update) ---
    void Update();
    void Apply();
    // Calls the completion callbacks collected since the last call; `owner`
    // names them in the log if they throw.
    void Dispatch(Component& owner);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        Ticks steppedTo = 0;  // game time the track has played to
    };
    struct ListenerEntry {
        Listener call;
        Ref<Component> owner;
        bool owned = false;
    };

    static Ticks Now();
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop) const;
    Track* TrackAt(int track, const char* action);
    void Advance(Track& track, Ticks elapsed);
    void NoteCompletions(const std::shared_ptr<TrackEntry>& entry, Ticks from, Ticks to);

    Ref<GameObject> root_;
    std::shared_ptr<SkeletonData> data_;
    ClipTargets targets_;
    std::vector<Track> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> completed_;  // in the order they happened
    std::vector<ListenerEntry> listeners_;
};

}  // namespace crumble
