/*
 * Runs tweens on a headless app and checks them at chosen frames: values on a transform or colour,
 * numbers driven through a getter and setter, then paths. The value tweens share one test body,
 * and each Kind brings a function that starts the tween, one that reads the result and the values
 * expected halfway and at the end. The frame numbers rest on 60 frames a second, so 0.2 s is 12
 * frames. Ends are compared for equality, since a tween has to land on the very value asked for,
 * while float values on the way get a tolerance.
 */
#include <cmath>
#include <optional>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

// Every kind of value tween, driven halfway and to the end. The piece sits
// under a parent that is moved, scaled and turned, so world and local differ.
struct Kind {
    const char* name;
    std::function<TweenHandle(Transform&, Swatch&)> make;  // a 0.2 s tween
    // Flattens what the tween drives into floats, so that one test body can compare a position, an
    // angle or a colour. Parts that must stay put are read too, such as y and z for MoveX.
    std::function<std::vector<float>(const Transform&, const Swatch&)> read;
    std::vector<float> half;  // halfway through, linear
    std::vector<float> end;
};

class ValueTweens : public TweenTest, public testing::WithParamInterface<Kind> {
protected:
    // World tweens start from (11, 22, 3), which is the board's (10, 20, 0) plus the local (1, 2,
    // 3). Scale starts at 1, the z angle at 30 and the colour at the Swatch's default. The half
    // values in the table are midpoints from these starts, so a change here means working them out
    // again.
    void SetUp() override {
        GameObject* parent = GameObject::Create("board");
        parent->transform().SetPosition({10, 20, 0});
        t.SetParent(&parent->transform(), false);
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalScale({1, 1, 1});
        t.SetLocalEulerAngles({0, 0, 30});
        swatch = object->AddComponent<Swatch>();
    }
    Swatch* swatch = nullptr;
};

TEST_P(ValueTweens, PassHalfwayAndLandExactlyOnTheEnd) {
    const Kind c = GetParam();
    // A linear ease makes the value at half the time the plain midpoint; a curved one would need
    // other numbers in the table.
    c.make(t, *swatch).SetEase(Ease::Linear);
    RunTo(6);
    const std::vector<float> half = c.read(t, *swatch);
    // Stops the test on a size mismatch, before the loop could index past the end of c.half.
    ASSERT_EQ(half.size(), c.half.size());
    for (std::size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], 1e-4) << i;
    RunTo(12);
    EXPECT_EQ(c.read(t, *swatch), c.end);
    // Both targets are asked because some kinds drive the transform and others the swatch.
    EXPECT_FALSE(Tween::IsTweening(t) || Tween::IsTweening(*swatch));
}

using V = std::vector<float>;

V World(const Transform& t) {
    return {t.position().x, t.position().y, t.position().z};
}
V Local(const Transform& t) {
    return {t.localPosition().x, t.localPosition().y, t.localPosition().z};
}
V ScaleOf(const Transform& t) {
    return {t.localScale().x, t.localScale().y, t.localScale().z};
}
V Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Each half is the start plus half the way to the end: MoveX goes from 11 to 15 through 13. Rotate
// goes from 30 to 390 through 210, a full turn that a shortest-way rotation would skip, and the
// angle must read back as 390, not wrapped to 30. LocalRotate goes from 30 down to -90 through
// -30.
INSTANTIATE_TEST_SUITE_P(
    Tween, ValueTweens,
    testing::Values(
        Kind{"Move",
             [](Transform& tr, Swatch&) {
                 return Tween::Move(tr, {13, 18, 7}, 0.2);
             },
             [](const Transform& tr, const Swatch&) { return World(tr); },
             {12, 20, 5},
             {13, 18, 7}},
        Kind{"MoveXLeavesYAndZ",
             [](Transform& tr, Swatch&) { return Tween::MoveX(tr, 15, 0.2); },
             [](const Transform& tr, const Swatch&) { return World(tr); },
             {13, 22, 3},
             {15, 22, 3}},
        Kind{"MoveY",
             [](Transform& tr, Swatch&) { return Tween::MoveY(tr, 30, 0.2); },
             [](const Transform& tr, const Swatch&) { return World(tr); },
             {11, 26, 3},
             {11, 30, 3}},
        Kind{"LocalMove",
             [](Transform& tr, Swatch&) {
                 return Tween::LocalMove(tr, {3, 0, 3}, 0.2);
             },
             [](const Transform& tr, const Swatch&) { return Local(tr); },
             {2, 1, 3},
             {3, 0, 3}},
        Kind{"LocalMoveX",
             [](Transform& tr, Swatch&) { return Tween::LocalMoveX(tr, -1, 0.2); },
             [](const Transform& tr, const Swatch&) { return Local(tr); },
             {0, 2, 3},
             {-1, 2, 3}},
        Kind{"LocalMoveY",
             [](Transform& tr, Swatch&) { return Tween::LocalMoveY(tr, 4, 0.2); },
             [](const Transform& tr, const Swatch&) { return Local(tr); },
             {1, 3, 3},
             {1, 4, 3}},
        Kind{"ScaleToAVector",
             [](Transform& tr, Swatch&) {
                 // One axis grows, one shrinks to zero and one ends where it starts, so mixed-up
                 // axes would show.
                 return Tween::Scale(tr, {3, 0, 1}, 0.2);
             },
             [](const Transform& tr, const Swatch&) { return ScaleOf(tr); },
             {2, 0.5f, 1},
             {3, 0, 1}},
        Kind{"ScaleUniform",
             [](Transform& tr, Swatch&) { return Tween::Scale(tr, 0.0f, 0.2); },
             [](const Transform& tr, const Swatch&) { return ScaleOf(tr); },
             {0.5f, 0.5f, 0.5f},
             {0, 0, 0}},
        Kind{"RotateTurnsTheWholeWayAsWritten",
             [](Transform& tr, Swatch&) { return Tween::Rotate(tr, 390, 0.2); },
             [](const Transform& tr, const Swatch&) { return V{tr.eulerAngles().z}; },
             {210},
             {390}},
        Kind{"LocalRotate",
             [](Transform& tr, Swatch&) { return Tween::LocalRotate(tr, -90, 0.2); },
             [](const Transform& tr, const Swatch&) { return V{tr.localEulerAngles().z}; },
             {-30},
             {-90}},
        Kind{"FadeMovesAlphaOnly",
             [](Transform&, Swatch& s) { return Tween::Fade(s, 0.0f, 0.2); },
             [](const Transform&, const Swatch& s) { return Rgba(s.color); },
             {0.2f, 0.4f, 0.6f, 0.5f},
             {0.2f, 0.4f, 0.6f, 0}},
        Kind{"Tint",
             [](Transform&, Swatch& s) { return Tween::Tint(s, Color(1, 0, 0, 0.5f), 0.2); },
             [](const Transform&, const Swatch& s) { return Rgba(s.color); },
             {0.6f, 0.2f, 0.3f, 0.75f},
             {1, 0, 0, 0.5f}}),
    [](const testing::TestParamInfo<Kind>& tp) { return std::string(tp.param.name); });

TEST_F(TweenTest, LandsOnEndsThatPlainArithmeticWouldMiss) {
    // In float, -2.7 + (5.1 - -2.7) is not 5.1, nor 0.3 + (1.9 - 0.3) 1.9.
    t.SetPosition({-2.7f, 0.3f, 0});
    t.SetLocalScale({1, 1, 1.3f});
    Tween::MoveX(t, 5.1f, 0.1);
    // OutBack runs past its end and comes back, so the last frame must also leave nothing of the
    // overshoot. This tween shares the position with MoveX, and each must keep to its own axis.
    Tween::MoveY(t, 1.9f, 0.1).SetEase(Ease::OutBack);
    Tween::Scale(t, Vector3(1, 1, 0.15f), 0.1).SetEase(Ease::Linear);
    RunTo(6);
    EXPECT_EQ(t.position(), Vector3(5.1f, 1.9f, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 0.15f));
}

// --- numbers -------------------------------------------------------------------

TEST_F(TweenTest, ToDrivesAFloatThroughItsSetter) {
    double shown = 2;
    Tween::To([&] { return shown; }, [&](double v) { shown = v; }, 4.0, 0.2, *object)
        .SetEase(Ease::Linear);
    // Three of 12 frames is a quarter of the way: 2 + (4 - 2) x 0.25 = 2.5.
    RunTo(3);
    EXPECT_NEAR(shown, 2.5, 1e-6);
    RunTo(12);
    EXPECT_EQ(shown, 4.0);
}

// The first value seen is 1, not 0, so OnUpdate has to run after the setter, once in each of the
// 12 frames. Halves round up: k = 3 gives 2.5, stored as 3, and k = 9 gives 7.5, stored as 8. That
// is why 3 and 8 come twice.
TEST_F(TweenTest, ToOnAnIntegerRoundsEveryStep) {
    int coins = 0;
    std::vector<int> seen;
    Tween::To([&] { return coins; }, [&](int v) { coins = v; }, 10, 0.2, *object)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(coins); });
    RunTo(12);
    // 10 x k / 12, rounded to the nearest.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 4, 5, 6, 7, 8, 8, 9, 10}));
}

TEST_F(TweenTest, ToWithoutAFunctionIsReportedAndDoesNothing) {
    // Must exist before the tween is made, because it collects only the lines logged while it
    // lives.
    ErrorLog errors;
    TweenHandle h = Tween::To(
        std::function<float()>(), [](float) {}, 1.0f, 0.2, *object);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(errors.Has("needs both a getter and a setter"));
}

// With the bad times read as zero, a single frame is enough to finish both tweens.
TEST_F(TweenTest, BadDurationsAreReportedAndReadAsZero) {
    ErrorLog errors;
    bool done = false;
    Tween::MoveX(t, 2.0f, -1.0).OnComplete([&] { done = true; });
    // NaN is a case of its own, since a comparison such as "less than zero" is false for it.
    Tween::MoveY(t, 3.0f, std::nan("")).SetDelay(-2);
    app.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position(), Vector3(2, 3, 0));
    EXPECT_TRUE(errors.Has("duration of -1 s is not a time"));
    EXPECT_TRUE(errors.Has("delay of -2 s is not a time"));
}

// --- paths ---------------------------------------------------------------------

class Paths : public TweenTest, public testing::WithParamInterface<PathType> {};

// The straight legs add up to about 11.2 units over 600 frames, so a linear step is under 0.02 and
// some frame falls well within 0.05 of each point. A shorter duration would make the steps too
// coarse for that limit.
TEST_P(Paths, RunFromTheStartThroughEveryPointToTheLast) {
    const std::vector<Vector3> points = {{4, 0, 0}, {4, 3, 0}, {0, 3, 1}};
    t.SetPosition({0, 0, 1});
    Tween::Path(t, points, 10.0, GetParam()).SetEase(Ease::Linear);
    std::vector<float> closest(points.size(), 1e9f);
    for (int f = 1; f <= 600; ++f) {
        app.Frame();
        if (f == 1) {
            EXPECT_LT(Vector3::Distance(t.position(), {0, 0, 1}), 0.1f) << "starts where it stood";
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            closest[i] = std::min(closest[i], Vector3::Distance(t.position(), points[i]));
        }
    }
    EXPECT_EQ(t.position(), points.back());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(closest[i], 0.05f) << "point " << i;
}

// The legs are 1 and 9 units long, about 0.17 a frame at an even speed. If each leg took half the
// time instead, the steps would be 0.03 and 0.3, and the slowest would fall far below half the
// fastest. The margin leaves room for the curve, whose steps are measured as straight distances.
TEST_P(Paths, KeepAnEvenSpeedAlongTheWay) {
    t.SetPosition({0, 0, 0});
    Tween::Path(t, {{1, 0, 0}, {1, 9, 0}}, 1.0, GetParam()).SetEase(Ease::Linear);
    Vector3 last = t.position();
    float slowest = 1e9f, fastest = 0;
    for (int f = 1; f <= 60; ++f) {
        app.Frame();
        const float step = Vector3::Distance(last, t.position());
        slowest = std::min(slowest, step);
        fastest = std::max(fastest, step);
        last = t.position();
    }
    EXPECT_GT(slowest, 0.5f * fastest) << "a short first leg does not make it crawl";
}

INSTANTIATE_TEST_SUITE_P(Tween, Paths, testing::Values(PathType::Linear, PathType::CatmullRom),
                         [](const testing::TestParamInfo<PathType>& tp) {
                             return tp.param == PathType::Linear ? "Linear" : "CatmullRom";
                         });

TEST_F(TweenTest, LinearPathReachesEachPointAtItsShareOfTheLength) {
    // Legs of 3, 4 and 5: 12 units over 0.2 s, so a unit a frame.
    Tween::Path(t, {{3, 0, 0}, {3, 4, 0}, {0, 0, 0}}, 0.2).SetEase(Ease::Linear);
    // Frame 3 ends the first leg and frame 7, at 3 + 4 units, the second. If each leg took an
    // equal share of the time, the corners would come at frames 4 and 8.
    RunTo(3);
    EXPECT_NEAR(Vector3::Distance(t.position(), {3, 0, 0}), 0, 1e-5);
    RunTo(7);
    EXPECT_NEAR(Vector3::Distance(t.position(), {3, 4, 0}), 0, 1e-5);
    RunTo(12);
    EXPECT_EQ(t.position(), Vector3(0, 0, 0));
}

// With SetSpeedBased the 30 is units a second, not seconds: 12 / 30 = 0.4 s, or 24 frames. The
// path closes on its start, so a length measured straight from start to end would be zero.
TEST_F(TweenTest, SpeedBasedPathDividesTheWholeLength) {
    // Stays empty if the tween never completes, and an empty optional does not equal 24, so the
    // check fails then too.
    std::optional<std::int64_t> done;
    Tween::Path(t, {{3, 0, 0}, {3, 4, 0}, {0, 0, 0}}, 30).SetSpeedBased().OnComplete([&] {
        done = frame();
    });
    RunTo(40);
    EXPECT_EQ(done, 24) << "12 units at 30 a second";
}

}  // namespace
}  // namespace crumble::test
