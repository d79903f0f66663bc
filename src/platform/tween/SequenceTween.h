#pragma once

#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace crumble {

// A timeline of tweens and callbacks, each placed at a time from the
// sequence's start. The sequence owns what it holds and plays it: forward in
// time order, firing callbacks; backwards (the odd loops of a yoyo) silently.
// Within one step it stops at every start and end it passes, so events fire
// in the order of their times even when a frame spans several of them.
class SequenceTween : public TweenCore {
public:
    explicit SequenceTween(TweenTarget owner);

    // False, with the reason logged, when the tween cannot be placed here.
    bool Insert(Ticks at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(Ticks at, Callback call);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Place(end_, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Place(lastPlaced_, tween); }
    bool AppendCallback(Callback call);
    bool AppendInterval(Ticks gap);
    bool PrependInterval(Ticks gap);

    Ticks end() const { return end_; }

    void Rewind() override;
    void ResetCallbacks() override;

protected:
    void Begin() override {}
    void Apply(int loop, double eased, bool callbacks) override;
    void OnFinished() override;

private:
    struct Item {
        Ticks start = 0;
        std::shared_ptr<TweenCore> tween;  // or, when empty, a callback
        Callback call;
        bool fired = false;
    };

    bool Place(Ticks at, const std::shared_ptr<TweenCore>& tween);
    bool CanChange(const char* what) const;
    void Add(Item item);
    void EnterLoop(int loop);
    void MoveTo(Ticks to, bool callbacks);
    void ShowItems(Ticks at, bool callbacks, bool backwards);
    std::vector<Ticks> StopsBetween(Ticks from, Ticks to) const;
    void RewindItems();

    std::vector<Item> items_;  // by start time; equal starts keep their order
    Ticks end_ = 0;            // length so far: where Append places
    Ticks lastPlaced_ = 0;     // where the last thing went: where Join places
    int shownLoop_ = -1;       // loop shown last; -1 before the first
    Ticks shownAt_ = -1;       // time within it shown last; -1 before the start
};

}  // namespace crumble
