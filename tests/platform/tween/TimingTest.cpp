/*
 * Pins down the frame in which a tween starts, what value it shows on the way and when it ends.
 * Tests record frame() from OnStart and OnComplete, or sample the position after running to a
 * given frame. Time is counted in ticks, 1,000 to a frame at normal speed, and an event falls in
 * the first tween phase at or after its due tick. During schedules work for inside a coming frame,
 * while code run directly acts between frames.
 */
#include <optional>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

// When a tween made in some frame starts and ends, in frames of 1,000 ticks.
struct Timing {
    const char* name;
    std::int64_t madeIn;  // 0: between frames, before the first
    double seconds;
    double delay;
    std::int64_t startFrame;  // OnStart, and the start value read
    std::int64_t endFrame;    // end value reached, OnComplete
};

class TweenTiming : public TweenTest, public testing::WithParamInterface<Timing> {};

// Finds the end in two ways: OnComplete records it, and the loop notes the first frame after which
// the position is exactly 5. Both must name the same frame, so neither a late value nor a late
// callback gets by.
TEST_P(TweenTiming, StartsAndEndsInTheFirstTweenPhaseDue) {
    const Timing c = GetParam();
    std::optional<std::int64_t> started, completed, reached;
    const auto make = [&] {
        Tween::MoveX(t, 5.0f, c.seconds)
            .SetDelay(c.delay)
            .OnStart([&] { started = frame(); })
            .OnComplete([&] {
                completed = frame();
                EXPECT_EQ(t.position().x, 5.0f) << "the end value comes before OnComplete";
            });
    };
    if (c.madeIn == 0) {
        make();
    } else {
        During(c.madeIn, make);
    }
    // Stops once the tween completes; the limit of 60 frames keeps a tween that never ends from
    // hanging the test.
    for (int i = 0; i < 60 && !completed; ++i) {
        app.Frame();
        if (!reached && t.position().x == 5.0f) reached = frame();
    }
    EXPECT_EQ(started, c.startFrame);
    EXPECT_EQ(completed, c.endFrame);
    EXPECT_EQ(reached, c.endFrame);
}

// A tween made between frames counts from tick 0, one made in frame 1 from 1,000, hence ends at 12
// and 13 for the same 0.2 s. For DelayNotOnAFrame, 0.0255 s is 1,530 ticks: the start is due at
// 2,530, so frame 3, and the end at 14,530, so frame 15.
INSTANTIATE_TEST_SUITE_P(Tween, TweenTiming,
                         testing::Values(
                             // t = 1,000 and d = 12,000: the first phase at or after 13,000.
                             Timing{"MadeInFrame1", 1, 0.2, 0, 1, 13},
                             Timing{"MadeBeforeTheFirstFrame", 0, 0.2, 0, 1, 12},
                             Timing{"QuarterSecond", 1, 0.25, 0, 1, 16},
                             // 900 ticks is less than a frame: due at 1,900, so frame 2.
                             Timing{"ShorterThanAFrame", 1, 0.015, 0, 1, 2},
                             Timing{"ZeroDurationEndsInItsFirstPhase", 3, 0, 0, 3, 3},
                             // Starts at 1,000 + 6,000, ends at 7,000 + 12,000.
                             Timing{"Delayed", 1, 0.2, 0.1, 7, 19},
                             Timing{"DelayNotOnAFrame", 1, 0.2, 0.0255, 3, 15}),
                         [](const testing::TestParamInfo<Timing>& tp) {
                             return std::string(tp.param.name);
                         });

// The second tween is not run in the phase that creates it, so OnStart waits for frame 4. Its time
// still counts from 3,000, which is why it ends at frame 9 and not 10.
TEST_F(TweenTest, MadeByACallbackInTheTweenPhaseStartsInTheNextFrame) {
    std::optional<std::int64_t> secondStarted, secondDone;
    Tween::MoveX(t, 1.0f, 0.05).OnComplete([&] {
        // Made at 3,000 (frame 3): ends at or after 3,000 + 6,000.
        Tween::MoveY(t, 1.0f, 0.1).OnStart([&] { secondStarted = frame(); }).OnComplete([&] {
            secondDone = frame();
        });
    });
    RunTo(12);
    EXPECT_EQ(secondStarted, 4);
    EXPECT_EQ(secondDone, 9);
}

TEST_F(TweenTest, OnStartIsNeverInsideTheCallThatMadeTheTween) {
    int starts = 0;
    // Begins as true so that the test fails if the scheduled lambda never runs to set it.
    bool startedDuringCall = true;
    During(2, [&] {
        Tween::Scale(t, 2.0f, 0.1).OnStart([&] { ++starts; });
        startedDuringCall = starts > 0;
    });
    RunTo(1);
    EXPECT_EQ(starts, 0);
    app.Frame();
    EXPECT_FALSE(startedDuringCall);
    EXPECT_EQ(starts, 1) << "fires in the tween phase of the frame that made it";
    RunTo(20);
    EXPECT_EQ(starts, 1) << "and only once";
}

TEST_F(TweenTest, OnStartLetsTheCallerChangeTheTargetFirst) {
    // A caller may still set things up right after making the tween; the
    // tween reads its start value only when it starts.
    Tween::MoveX(t, 10.0f, 0.1).SetEase(Ease::Linear);
    t.SetPosition({4, 0, 0});
    app.Frame();
    // With the start value read at creation, the tween would show 10 / 6 = 1.67 here instead.
    EXPECT_FLOAT_EQ(t.position().x, 5.0f) << "a sixth of the way from 4 to 10";
    RunTo(3);
    EXPECT_FLOAT_EQ(t.position().x, 7.0f);
}

// During the 6 frames of delay the tween writes nothing, so both moves by hand survive. It reads 7
// at frame 6, with no progress yet, and by frame 9 has covered half of the 3 units to 10.
TEST_F(TweenTest, LeavesTheValueAloneDuringItsDelayAndStartsFromWhereItIsThen) {
    Tween::MoveX(t, 10.0f, 0.1).SetDelay(0.1).SetEase(Ease::Linear);
    RunTo(2);
    t.SetPosition({2, 0, 0});
    RunTo(4);
    EXPECT_EQ(t.position().x, 2.0f);
    t.SetPosition({7, 0, 0});  // what the tween will start from
    RunTo(6);
    EXPECT_EQ(t.position().x, 7.0f) << "frame 6 is the start itself";
    RunTo(9);
    EXPECT_FLOAT_EQ(t.position().x, 7 + 3 * 0.5f);
}

struct Midway {
    Ease ease;
    int frame;  // of 12, for a 0.2 s tween made before the first frame
};

class TweenMidway : public TweenTest, public testing::WithParamInterface<Midway> {};

// The two axes go opposite ways over the same 12 units, so one eased factor must drive both. It
// may exceed 1: OutBack overshoots its end before settling.
TEST_P(TweenMidway, ShowsTheEasedValueForTheTicksPassed) {
    const Midway c = GetParam();
    Tween::LocalMove(t, {12, -12, 0}, 0.2).SetEase(c.ease);
    RunTo(c.frame);
    const float eased = Evaluate(c.ease, static_cast<float>(c.frame) / 12.0f);
    EXPECT_NEAR(t.localPosition().x, 12 * eased, 1e-4);
    EXPECT_NEAR(t.localPosition().y, -12 * eased, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenMidway,
                         testing::Values(Midway{Ease::Linear, 3}, Midway{Ease::Linear, 11},
                                         Midway{Ease::OutQuad, 6}, Midway{Ease::InOutSine, 4},
                                         Midway{Ease::OutBack, 9}, Midway{Ease::OutBounce, 5}));

// Half the time has passed, and OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would
// give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::MoveX(t, 1.0f, 0.2);
    RunTo(6);
    EXPECT_FLOAT_EQ(t.position().x, 0.75f);
}

// --- speed-based ---------------------------------------------------------------

struct Speed {
    Vector3 to;
    double unitsPerSecond;
    std::int64_t endFrame;  // made before the first frame, from the origin
};

class SpeedBased : public TweenTest, public testing::WithParamInterface<Speed> {};

TEST_P(SpeedBased, TakesTheDistanceOverTheSpeed) {
    std::optional<std::int64_t> done;
    // With SetSpeedBased the last argument is read as units per second, not as seconds, and the
    // duration follows from the straight-line distance.
    Tween::Move(t, GetParam().to, GetParam().unitsPerSecond).SetSpeedBased().OnComplete([&] {
        done = frame();
    });
    // Leaves room for the slowest row, 2 units at 0.5 a second, which needs 240 frames.
    RunTo(250);
    EXPECT_EQ(done, GetParam().endFrame);
    EXPECT_EQ(t.position(), GetParam().to);
}

// No distance means no duration, so the last row completes in its first phase, frame 1.
INSTANTIATE_TEST_SUITE_P(Tween, SpeedBased,
                         testing::Values(Speed{{3, 4, 0}, 10, 30},    // 5 units: 0.5 s
                                         Speed{{0, -9, 0}, 90, 6},    // 0.1 s
                                         Speed{{2, 0, 0}, 0.5, 240},  // 4 s
                                         Speed{{0, 0, 0}, 5, 1}));    // nowhere to go

// The position changes after the tween is made, and the distance is taken at the start: from -6 to
// 6 is 12 units, or 12 frames. Measured at creation it would be 6 units and end at frame 12, not
// 18.
TEST_F(TweenTest, SpeedBasedMeasuresFromWhereItStarts) {
    std::optional<std::int64_t> done;
    Tween::MoveX(t, 6.0f, 60).SetSpeedBased().SetDelay(0.1).OnComplete([&] { done = frame(); });
    t.SetPosition({-6, 0, 0});
    RunTo(30);
    EXPECT_EQ(done, 6 + 12) << "12 units at 60 a second after the 0.1 s delay";
}

// --- clock -----------------------------------------------------------------------

TEST_F(TweenTest, RunsOnGameTimeSoTheTimeScaleStretchesIt) {
    std::optional<std::int64_t> done;
    app.clock().SetTimeScale(0.5);
    Tween::MoveX(t, 1.0f, 0.2).OnComplete([&] { done = frame(); });
    RunTo(30);
    EXPECT_EQ(done, 24);
}

// Paused after frame 3, the tween sits out frames 4 to 8 and ends those 5 frames late, at 17. A
// paused tween is still active, just not playing, so its handle stays usable for Play.
TEST_F(TweenTest, PausedTimeDoesNotCount) {
    std::optional<std::int64_t> done;
    TweenHandle h =
        Tween::MoveX(t, 1.0f, 0.2).SetEase(Ease::Linear).OnComplete([&] { done = frame(); });
    RunTo(3);
    h.Pause();
    const float held = t.position().x;
    RunTo(8);
    EXPECT_EQ(t.position().x, held);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    RunTo(30);
    EXPECT_EQ(done, 12 + 5);
}

}  // namespace
}  // namespace crumble::test
