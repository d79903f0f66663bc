/*
 * Checks what a looping tween shows over time and when it finishes. The parameterised test plays
 * one 6-frame tween per row for 60 frames and compares sampled positions, the completion frame and
 * the handle's state; separate tests cover easing on the way back, callback counts and a bad loop
 * count.
 */
#include <map>
#include <optional>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

// A linear 0 -> 1 tween of 0.1 s (6 frames), made before the first frame, and
// the value it shows at a few frames.
struct Loops {
    const char* name;
    int count;
    LoopType type;
    // Only the listed frames are compared, so a row needs just the telling ones, such as the turn
    // between two loops.
    std::map<int, float> values;       // frame -> x
    std::optional<int> completeFrame;  // none: still running at frame 60
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<Loops> {};

TEST_P(TweenLoops, PlayEachLoopAsTheirTypeSays) {
    const Loops c = GetParam();
    std::optional<std::int64_t> completed;
    int completions = 0;
    TweenHandle h =
        Tween::MoveX(t, 1.0f, 0.1).SetEase(Ease::Linear).SetLoops(c.count, c.type).OnComplete([&] {
            completed = frame();
            ++completions;
        });
    for (int f = 1; f <= 60; ++f) {
        app.Frame();
        if (const auto it = c.values.find(f); it != c.values.end()) {
            EXPECT_NEAR(t.position().x, it->second, 1e-5) << "frame " << f;
        }
    }
    // For endless rows both optionals are empty and compare equal, which proves that OnComplete
    // did not fire within the 60 frames.
    EXPECT_EQ(completed, c.completeFrame);
    EXPECT_EQ(completions, c.completeFrame ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.completeFrame);
}

// On a boundary the next loop already shows: RestartTwice reads 0 at frame 6, and 1 only at its
// last frame, 12. Incremental adds the whole distance per loop, so frame 9 is 1 + 3/6 = 1.5.
// YoyoForEver has done 8 loops at frame 48, an even number, so it is back at 0.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    testing::Values(
        Loops{"Once", 1, LoopType::Restart, {{3, 0.5f}, {6, 1}, {9, 1}}, 6},
        Loops{
            "RestartTwice", 2, LoopType::Restart, {{3, 0.5f}, {6, 0}, {8, 2 / 6.0f}, {12, 1}}, 12},
        Loops{"YoyoTwiceEndsWhereItBegan",
              2,
              LoopType::Yoyo,
              {{3, 0.5f}, {6, 1}, {8, 4 / 6.0f}, {12, 0}},
              12},
        Loops{"YoyoThrice", 3, LoopType::Yoyo, {{9, 0.5f}, {15, 0.5f}, {18, 1}}, 18},
        Loops{"Incremental",
              3,
              LoopType::Incremental,
              {{3, 0.5f}, {9, 1.5f}, {15, 2.5f}, {18, 3}},
              18},
        Loops{"ForEver", -1, LoopType::Restart, {{3, 0.5f}, {57, 0.5f}}, std::nullopt},
        Loops{"YoyoForEver",
              -1,
              LoopType::Yoyo,
              {{9, 0.5f}, {48, 0}, {54, 1}, {57, 0.5f}},
              std::nullopt}),
    [](const testing::TestParamInfo<Loops>& tp) { return std::string(tp.param.name); });

// Frame 10 is 4 frames past the turn at 6, which leaves 2/6 of the way, as at frame 2: (2/6)^3 =
// 0.037. Easing the return as a fresh tween would give 1 - (4/6)^3 = 0.70.
TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
    // The way back retraces the way out: at the same distance from the turn,
    // the same value.
    Tween::MoveX(t, 1.0f, 0.1).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
    RunTo(2);
    const float out = t.position().x;
    RunTo(10);
    EXPECT_FLOAT_EQ(t.position().x, out);
}

TEST_F(TweenTest, OnStartFiresOnceAcrossLoops) {
    int starts = 0, updates = 0;
    Tween::MoveX(t, 1.0f, 0.05)
        .SetLoops(4, LoopType::Yoyo)
        .OnStart([&] { ++starts; })
        .OnUpdate([&] { ++updates; });
    RunTo(30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 12) << "one a frame, from frame 1 to frame 12";
}

// Zero is refused with an error and the tween keeps a single play, so it completes at frame 3. Of
// the non-positive counts, -1 is the one used for endless loops.
TEST_F(TweenTest, LoopsThatAreNotACountAreReportedAndPlayOnce) {
    ErrorLog errors;
    std::optional<std::int64_t> done;
    Tween::MoveX(t, 1.0f, 0.05).SetLoops(0).OnComplete([&] { done = frame(); });
    RunTo(10);
    EXPECT_TRUE(errors.Has("0 loops is not a count"));
    EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace crumble::test
