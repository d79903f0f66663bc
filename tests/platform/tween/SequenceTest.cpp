/*
 * Checks how a sequence lays its parts on one timeline and plays them. Tests build a sequence with
 * chained calls, run the app to some frame, and compare either positions or a log of events
 * stamped with the frame they fired in. The list comparison checks order, timing and absence
 * together, since an extra or missing event fails it too. A frame is 1,000 ticks and a second
 * 60,000, so 0.05 s takes 3 frames.
 */
#include <optional>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

// Events as "frame:what", so a timing reads like the rule it checks.
class SequenceTest : public TweenTest {
protected:
    // Returns the callback instead of logging at once: the text is copied now, but the frame is
    // read when the callback fires. It keeps this, so it must not outlive the test.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { events.push_back(std::to_string(frame()) + ":" + what); };
    }
    std::vector<std::string> events;
};

// Join starts beside the last appended tween, at 9,000, not at the end of the line. Insert takes
// an absolute time and leaves the end alone: 0.02 s is tick 1,200 and the turn lasts 600 ticks, so
// D starts and ends within frame 2. B ends last, at 15,000, and takes the sequence with it.
TEST_F(SequenceTest, PlacesAppendJoinInsertIntervalAndCallbackOnOneTimeline) {
    GameObject* b = GameObject::Create("b");
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 1, 0.1).OnComplete(Note("A done")))  // 0 .. 6,000
        .AppendInterval(0.05)                                        // .. 9,000
        .AppendCallback(Note("callback"))                            // 9,000
        .Append(Tween::MoveY(t, 1, 0.1).OnStart(Note("B start")).OnComplete(Note("B done")))
        .Join(
            Tween::Scale(b->transform(), 2.0f, 0.05).OnComplete(Note("C done")))  // 9,000 .. 12,000
        .Insert(0.02,
                Tween::Rotate(t, 90, 0.01).OnStart(Note("D start")).OnComplete(Note("D done")))
        .OnStart(Note("start"))
        .OnComplete(Note("complete"));
    RunTo(20);
    EXPECT_EQ(events, (std::vector<std::string>{"1:start", "2:D start", "2:D done", "6:A done",
                                                "9:callback", "9:B start", "12:C done", "15:B done",
                                                "15:complete"}));
}

// Order follows ticks, not the order of the calls: "three" ends at 210 and so precedes "two" at
// 240, though it was inserted later. At equal ticks placement decides: at 120 "one" ends, its
// callback runs, then the second move starts.
TEST_F(SequenceTest, FiresEventsInTimeOrderWithinOneFrame) {
    // Everything here happens inside the first 1,000 ticks.
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 1, 0.002).OnComplete(Note("one")))  // .. 120
        .AppendCallback(Note("after one"))
        .Append(Tween::MoveY(t, 1, 0.002).OnStart(Note("two starts")).OnComplete(Note("two")))
        .AppendCallback(Note("after two"))
        .Insert(0.001, Tween::Scale(t, 2.0f, 0.0025).OnComplete(Note("three")))  // 60 .. 210
        .Insert(0, Tween::Rotate(t, 5, 0.1).OnComplete(Note("long")));
    RunTo(8);
    EXPECT_EQ(events, (std::vector<std::string>{"1:one", "1:after one", "1:two starts", "1:three",
                                                "1:two", "1:after two", "6:long"}));
}

// The second move reads its start value when its turn comes. Frame 9 is halfway from 4 to 10, so
// 7; a start value read at creation would give 5.
TEST_F(SequenceTest, EachTweenStartsWhereTheLastLeftOff) {
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 4, 0.1).SetEase(Ease::Linear))
        .Append(Tween::MoveX(t, 10, 0.1).SetEase(Ease::Linear));
    RunTo(6);
    EXPECT_EQ(t.position().x, 4.0f);
    RunTo(9);
    EXPECT_FLOAT_EQ(t.position().x, 7.0f);
    RunTo(12);
    EXPECT_EQ(t.position().x, 10.0f);
}

// The 6-frame interval pushes back what is already placed, a callback at 0 and a move ending at 3,
// to frames 6 and 9. "last" is appended afterwards and lands at the new end.
TEST_F(SequenceTest, PrependIntervalDelaysEverythingPlacedSoFar) {
    Sequence::Create(*object)
        .AppendCallback(Note("first"))
        .Append(Tween::MoveX(t, 1, 0.05).OnComplete(Note("moved")))
        .PrependInterval(0.1)
        .AppendCallback(Note("last"));
    RunTo(20);
    EXPECT_EQ(events, (std::vector<std::string>{"6:first", "9:moved", "9:last"}));
}

// A delay on the sequence holds back its own OnStart as well as its parts, so "start" comes at
// frame 6 and not at frame 1.
TEST_F(SequenceTest, DelayAndTheSequenceItself) {
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 1, 0.05).OnComplete(Note("moved")))
        .SetDelay(0.1)
        .OnStart(Note("start"))
        .OnComplete(Note("complete"));
    RunTo(20);
    EXPECT_EQ(events, (std::vector<std::string>{"6:start", "9:moved", "9:complete"}));
}

// A part's delay takes up room on the timeline: 3,000 ticks of delay plus 3,000 of movement, so
// what is appended next begins at 6,000.
TEST_F(SequenceTest, TweenDelaysCountInsideTheSequence) {
    Sequence::Create(*object)
        .Append(
            Tween::MoveX(t, 1, 0.05).SetDelay(0.05).OnStart(Note("a start")).OnComplete(Note("a")))
        .AppendCallback(Note("after a"));
    RunTo(10);
    EXPECT_EQ(events, (std::vector<std::string>{"3:a start", "6:a", "6:after a"}));
}

// --- loops ---------------------------------------------------------------------

TEST_F(SequenceTest, RestartLoopsReplayValuesAndCallbacks) {
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 6, 0.1).SetEase(Ease::Linear).OnComplete(Note("moved")))
        .AppendCallback(Note("callback"))
        .SetLoops(2)
        .OnComplete(Note("complete"));
    RunTo(9);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f) << "back to the start for the second loop";
    RunTo(20);
    EXPECT_EQ(events, (std::vector<std::string>{"6:moved", "6:callback", "12:moved", "12:callback",
                                                "12:complete"}));
    EXPECT_EQ(t.position().x, 6.0f);
}

// One loop takes 12 frames. The second runs backwards, so y returns first: at frame 15 it is
// halfway from 7 to 1, and at 21 x is. No event appears between frames 12 and 30, as going back
// fires nothing. Three loops is an odd count, so the last one ends at (7, 7).
TEST_F(SequenceTest, YoyoPlaysBackSilentlyAndEndsAtTheStart) {
    t.SetPosition({1, 1, 0});
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 7, 0.1).SetEase(Ease::Linear).OnComplete(Note("x")))
        .Append(Tween::MoveY(t, 7, 0.1).SetEase(Ease::Linear).OnComplete(Note("y")))
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete(Note("complete"));
    RunTo(15);
    EXPECT_EQ(t.position(), Vector3(7, 4, 0)) << "going back, y first";
    RunTo(21);
    EXPECT_EQ(t.position(), Vector3(4, 1, 0));
    RunTo(24);
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    RunTo(40);
    EXPECT_EQ(t.position(), Vector3(7, 7, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"6:x", "12:y", "30:x", "36:y", "36:complete"}));
}

// The inner sequence fills 3,000 ticks of the outer one, like a tween. The outer loop lasts 9
// frames, so its second pass repeats the inner events, callback included, 9 frames later: 6
// becomes 15.
TEST_F(SequenceTest, NestedSequencePlaysAsOnePart) {
    Sequence inner = Sequence::Create(*object)
                         .Append(Tween::MoveX(t, 2, 0.05).OnComplete(Note("inner x")))
                         .AppendCallback(Note("inner done"));
    Sequence::Create(*object)
        .AppendInterval(0.05)
        .Append(inner)
        .Append(Tween::MoveY(t, 2, 0.05).OnComplete(Note("outer y")))
        .SetLoops(2);
    RunTo(30);
    EXPECT_EQ(events, (std::vector<std::string>{"6:inner x", "6:inner done", "9:outer y",
                                                "15:inner x", "15:inner done", "18:outer y"}));
}

// --- ownership and misuse ------------------------------------------------------

TEST_F(SequenceTest, OwnsItsTweensSoTheyRunOnlyAsPartOfIt) {
    TweenHandle move = Tween::MoveX(t, 6, 0.1).SetEase(Ease::Linear);
    Sequence::Create(*object).AppendInterval(0.1).Append(move);
    RunTo(6);
    EXPECT_EQ(t.position().x, 0.0f) << "waits for its place in the sequence";
    RunTo(9);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
    EXPECT_EQ(app.tweens().activeCount(), 1u);
}

// Each refusal logs its reason and leaves the sequence usable, so the chain goes on. An endless
// tween has no end to place the next part after, and a speed-based one knows its length only once
// it starts. The second Append of twice fails because the first succeeded.
TEST_F(SequenceTest, RefusesWhatItCannotHoldAndSaysWhy) {
    ErrorLog errors;
    TweenHandle endless = Tween::MoveX(t, 1, 0.1).SetLoops(-1);
    TweenHandle speedy = Tween::MoveY(t, 1, 10).SetSpeedBased();
    TweenHandle twice = Tween::Scale(t, 2.0f, 0.1);
    Sequence s =
        Sequence::Create(*object).Append(endless).Append(speedy).Append(twice).Append(twice);
    EXPECT_TRUE(errors.Has("loops for ever"));
    EXPECT_TRUE(errors.Has("speed-based"));
    EXPECT_TRUE(errors.Has("already in a sequence"));
    s.Append(s);
    EXPECT_TRUE(errors.Has("cannot hold itself"));
    EXPECT_TRUE(endless.IsActive()) << "a refused tween runs on its own";
    // This frame starts the sequence, which closes it to new parts; the late callback is refused
    // and events stays empty.
    app.Frame();
    s.AppendCallback(Note("late"));
    EXPECT_TRUE(errors.Has("because it has started"));
    RunTo(20);
    EXPECT_TRUE(events.empty());
}

// Even with no length, the sequence waits for a tween phase instead of firing inside the building
// calls, and its callback still comes before OnComplete.
TEST_F(SequenceTest, EmptySequenceCompletesInItsFirstPhase) {
    Sequence::Create(*object).AppendCallback(Note("callback")).OnComplete(Note("complete"));
    app.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"1:callback", "1:complete"}));
}

}  // namespace
}  // namespace crumble::test
