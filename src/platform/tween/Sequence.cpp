/*
 * The handle side of sequences: it converts seconds to ticks, looks up what the handles point to
 * and passes each request on to a SequenceTween. Create registers the timeline with the owner's
 * manager, while the handle keeps only a weak reference. The building calls return the same handle
 * for chaining and quietly do nothing once the timeline is gone.
 */
#include "platform/tween/Sequence.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenManager.h"

namespace crumble {
namespace {

// Seconds on a sequence's timeline; bad ones are reported and read as 0.
Ticks PlaceTicks(double seconds, const char* what) {
    // NaN and infinity are caught here too, before the conversion to whole ticks.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("sequence: ", what, " of ", seconds, " s is not a time; using 0");
        return 0;
    }
    return SecondsToTicks(seconds);
}

}  // namespace

// Without a manager the result is an empty handle, so a chain written on it still runs but builds
// nothing.
Sequence Sequence::Create(TweenTarget owner) {
    TweenManager* manager = owner.owner ? TweenManager::For(*owner.owner) : nullptr;
    if (!manager) {
        Log::Error("sequence on '", owner.owner ? owner.owner->name() : "?",
                   "' made with no app running; it does nothing");
        return {};
    }
    auto timeline = std::make_shared<SequenceTween>(std::move(owner));
    manager->Add(timeline);
    return Sequence(timeline);
}

std::shared_ptr<SequenceTween> Sequence::Timeline() const {
    // The downcast holds because Create, the one place that wraps a core in a Sequence, always
    // passes a SequenceTween.
    return std::static_pointer_cast<SequenceTween>(Live());
}

std::shared_ptr<TweenCore> Sequence::Core(const TweenControlBase& handle) {
    // Gives null when the tween no longer exists; the timeline refuses null and logs it.
    return handle.core_.lock();
}

Sequence& Sequence::Append(const TweenControlBase& tween) {
    if (const auto timeline = Timeline()) timeline->Append(Core(tween));
    return *this;
}

Sequence& Sequence::Join(const TweenControlBase& tween) {
    if (const auto timeline = Timeline()) timeline->Join(Core(tween));
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const TweenControlBase& tween) {
    if (const auto timeline = Timeline()) {
        timeline->Insert(PlaceTicks(atSeconds, "an insert time"), Core(tween));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (const auto timeline = Timeline()) {
        // A bad length still places an interval, of 0 ticks, at the end.
        timeline->AppendInterval(PlaceTicks(seconds, "an interval"));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    if (const auto timeline = Timeline()) {
        timeline->PrependInterval(PlaceTicks(seconds, "an interval"));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (const auto timeline = Timeline()) timeline->AppendCallback(std::move(call));
    return *this;
}

}  // namespace crumble
