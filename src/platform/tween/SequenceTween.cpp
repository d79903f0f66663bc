/*
 * Keeps tweens and callbacks in a list sorted by start tick and plays them as one tween. Building
 * goes through Place, InsertCallback and the interval calls, which keep end_ and the base duration
 * in step and are refused once the sequence has started, ended or been nested. In play, Apply
 * walks through any loops passed since the last call, MoveTo splits each move at item boundaries,
 * and ShowItems puts the items at one tick. shownLoop_ and shownAt_ record what was last shown,
 * with -1 for nothing yet.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace crumble {

SequenceTween::SequenceTween(TweenTarget owner) : TweenCore(std::move(owner), Ease::Linear) {}

// ---------------------------------------------------------------------------
// Building

bool SequenceTween::CanChange(const char* what) const {
    const char* reason = nullptr;
    if (dead()) {
        reason = "it has ended";
    } else if (started()) {
        // A nested sequence is closed as well, because the outer one has already used its length
        // to work out its own end.
        reason = "it has started";
    } else if (nested()) {
        reason = "it is inside another sequence";
    }
    if (!reason) return true;
    Log::Error("sequence on '", TargetName(), "': cannot add ", what, " because ", reason);
    return false;
}

bool SequenceTween::Place(Ticks at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("a tween")) return false;
    const char* reason = nullptr;
    // Null is tested first, since the later checks read from the tween.
    if (!tween || tween->dead()) {
        reason = "it has ended or never was";
    } else if (tween.get() == this) {
        reason = "a sequence cannot hold itself";
    } else if (tween->nested()) {
        reason = "it is already in a sequence";
    } else if (tween->started()) {
        reason = "it has already started";
    } else if (tween->loops() < 0) {
        reason = "it loops for ever, so the sequence could never end";
    } else if (tween->speedBased()) {
        reason = "a speed-based tween has no length until it starts";
    }
    if (reason) {
        Log::Error("sequence on '", TargetName(), "': cannot add the tween on '",
                   tween ? tween->TargetName() : std::string("?"), "': ", reason);
        return false;
    }
    tween->MarkNested();
    Add({at, tween, {}, false});
    // An item inside the existing span leaves the end alone: with end_ at 100, placing 50 ticks at
    // 20 keeps 100 but sets lastPlaced_ to 20.
    end_ = std::max(end_, at + tween->totalLength());
    lastPlaced_ = at;
    SetDurationTicks(end_);
    return true;
}

bool SequenceTween::Insert(Ticks at, const std::shared_ptr<TweenCore>& tween) {
    return Place(at, tween);
}

bool SequenceTween::InsertCallback(Ticks at, Callback call) {
    if (!CanChange("a callback")) return false;
    Add({at, nullptr, std::move(call), false});
    end_ = std::max(end_, at);
    lastPlaced_ = at;
    SetDurationTicks(end_);
    return true;
}

bool SequenceTween::AppendCallback(Callback call) {
    return InsertCallback(end_, std::move(call));
}

bool SequenceTween::AppendInterval(Ticks gap) {
    if (!CanChange("an interval")) return false;
    // Taken before end_ grows, so the interval counts as placed where it begins: end_ 100 and a
    // gap of 40 give lastPlaced_ 100 and end_ 140.
    lastPlaced_ = end_;
    end_ += gap;
    SetDurationTicks(end_);
    return true;
}

bool SequenceTween::PrependInterval(Ticks gap) {
    if (!CanChange("an interval")) return false;
    // All starts move by the same amount, so the list stays sorted.
    for (Item& item : items_) item.start += gap;
    end_ += gap;
    lastPlaced_ += gap;
    SetDurationTicks(end_);
    return true;
}

void SequenceTween::Add(Item item) {
    // Inserting after items with an equal start keeps them in the order they were added.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](Ticks start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

// ---------------------------------------------------------------------------
// Playing

void SequenceTween::Apply(int loop, double eased, bool callbacks) {
    // Rounding to a tick and clamping keep an eased value outside [0, 1] on the timeline.
    const Ticks length = duration();
    const Ticks at =
        std::clamp<Ticks>(std::llround(eased * static_cast<double>(length)), 0, length);
    if (loop < shownLoop_) {
        // Played backwards across our own loops (by a sequence around us):
        // start again from the top and replay silently.
        RewindItems();
        shownLoop_ = -1;
        shownAt_ = -1;
        callbacks = false;
    }
    // Finishes each loop before entering the next, so a long step skips nothing. Going from loop 0
    // to 2 with Yoyo moves to length, enters loop 1, moves to 0, then enters loop 2.
    while (shownLoop_ < loop) {
        if (shownLoop_ >= 0) {
            const bool backwards = loopType() == LoopType::Yoyo && shownLoop_ % 2 == 1;
            MoveTo(backwards ? 0 : length, callbacks);
            // A callback fired during the move may have ended the sequence.
            if (dead()) return;
        }
        EnterLoop(shownLoop_ + 1);
    }
    MoveTo(at, callbacks);
}

void SequenceTween::EnterLoop(int loop) {
    const bool yoyo = loopType() == LoopType::Yoyo;
    shownLoop_ = loop;
    if (yoyo && loop % 2 == 1) {
        shownAt_ = duration();  // everything stands at its end; play back from there
        return;
    }
    // After a Yoyo return the items already stand at their start, so only the other loop types
    // rewind.
    if (loop > 0 && !yoyo) RewindItems();
    for (Item& item : items_) {
        item.fired = false;
        if (item.tween) item.tween->ResetCallbacks();
    }
    // One tick before the start, so that moving to 0 counts as a move and callbacks placed at 0
    // fire.
    shownAt_ = -1;
}

void SequenceTween::MoveTo(Ticks to, bool callbacks) {
    if (to == shownAt_) return;
    const bool backwards = to < shownAt_;
    // Stopping at each boundary shows every item as it stands at that moment. With a tween over 0
    // to 100 and a callback at 50, a jump from 40 to 100 shows the tween at 50, fires the
    // callback, then shows 100.
    for (const Ticks stop : StopsBetween(shownAt_, to)) {
        ShowItems(stop, callbacks && !backwards, backwards);
        if (dead()) return;
        shownAt_ = stop;
    }
    ShowItems(to, callbacks && !backwards, backwards);
    shownAt_ = to;
}

std::vector<Ticks> SequenceTween::StopsBetween(Ticks from, Ticks to) const {
    const Ticks low = std::min(from, to), high = std::max(from, to);
    std::vector<Ticks> stops;
    const auto consider = [&](Ticks t) {
        // Both ends are left out: from is already shown and MoveTo shows to itself.
        if (t > low && t < high) stops.push_back(t);
    };
    for (const Item& item : items_) {
        consider(item.start);
        if (!item.tween) continue;
        consider(item.start + item.tween->delay());
        consider(item.start + item.tween->totalLength());
    }
    if (stops.empty()) return stops;
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    if (to < from) std::reverse(stops.begin(), stops.end());
    return stops;
}

void SequenceTween::ShowItems(Ticks at, bool callbacks, bool backwards) {
    const auto show = [&](Item& item) {
        if (item.tween) {
            // Time is counted from the item's own start, so it is negative for an item still to
            // come.
            item.tween->Goto(at - item.start, callbacks);
        } else if (callbacks && !item.fired && at >= item.start) {
            // Marked before the call, so a callback that leads back here is not fired twice.
            item.fired = true;
            Fire(item.call, "sequence callback");
        }
    };
    if (backwards) {
        // Last item first when going back, so where two tweens drive the same value the earlier
        // one is applied last.
        for (auto it = items_.rbegin(); it != items_.rend() && !dead(); ++it) show(*it);
    } else {
        for (auto it = items_.begin(); it != items_.end() && !dead(); ++it) show(*it);
    }
}

void SequenceTween::RewindItems() {
    // Reverse order again, leaving the final word to the earliest item.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->fired = false;
    }
}

void SequenceTween::Rewind() {
    if (dead()) return;
    RewindItems();
    // With both markers at -1, the next Apply enters loop 0 afresh.
    shownLoop_ = -1;
    shownAt_ = -1;
    ResetTimeline();
}

void SequenceTween::ResetCallbacks() {
    // Covers this sequence's own callbacks; the loop then does the same for its parts, so an outer
    // loop can replay them all.
    TweenCore::ResetCallbacks();
    for (Item& item : items_) {
        item.fired = false;
        if (item.tween) item.tween->ResetCallbacks();
    }
}

void SequenceTween::OnFinished() {
    // The parts end with the timeline that drives them; callback items hold no tween and are
    // passed over.
    for (Item& item : items_) {
        if (item.tween) item.tween->Kill(false);
    }
}

}  // namespace crumble
