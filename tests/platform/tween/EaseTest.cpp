/*
 * Checks the easing curves as plain functions from progress to value, without any tween running.
 * Some properties are asked of every curve: exact ends, no jumps and a name that leads back to it.
 * Others are asked of a table: known points, how In, Out and InOut of a family mirror one another,
 * and which curves leave the range from 0 to 1. The last tests pass the optional parameters that
 * change Back, Flash and Elastic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace crumble {
namespace {

// Casts each index below kEaseCount, so it relies on the enumerators being numbered from 0 without
// gaps. A curve added within that count is then covered by the EveryEase tests without a change
// here.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

// GoogleTest builds test names from this, so an ease name must be unique and hold only letters,
// digits or underscores.
std::string NameOf(const testing::TestParamInfo<Ease>& tp) {
    return std::string(EaseName(tp.param));
}

// --- every curve ---------------------------------------------------------------

class EveryEase : public testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Compared exactly, not within a tolerance: a tween must land on its end value and not just
    // near it.
    EXPECT_EQ(Evaluate(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.0f), 1.0f);
    // Progress outside the tween pins to its ends.
    EXPECT_EQ(Evaluate(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.5f), 1.0f);
}

TEST_P(EveryEase, HasNoJumps) {
    // Stands for the value at progress 0, which the test above requires to be exactly 0, so the
    // first step is measured as well.
    float previous = 0;
    float worst = 0;
    for (int i = 1; i <= 4000; ++i) {
        // A linear curve moves by 0.00025 in each of these steps, so the limit below leaves room
        // for steep curves while a real break still shows.
        const float value = Evaluate(GetParam(), static_cast<float>(i) / 4000.0f);
        worst = std::max(worst, std::fabs(value - previous));
        previous = value;
    }
    // Circ is the steepest: a square root at its end, sqrt(2 / 4000) = 0.022.
    EXPECT_LT(worst, 0.025f);
}

TEST_P(EveryEase, IsFoundByItsName) {
    EXPECT_EQ(EaseFromName(EaseName(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, testing::ValuesIn(AllEases()), NameOf);

// Names are matched whole and with their case: a small first letter, an empty name and a trailing
// space each give no ease at all.
TEST(EaseName, UnknownNamesAreNotEases) {
    EXPECT_EQ(EaseFromName("outBack"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseFromName("OutBack "), std::nullopt);
}

// --- known values --------------------------------------------------------------

struct Point {
    Ease ease;
    float t;
    double expected;
};

class KnownValue : public testing::TestWithParam<Point> {};

TEST_P(KnownValue, MatchesTheStandardCurve) {
    const Point p = GetParam();
    // The curves are computed in float and the expected values in double, so they are compared
    // within a tolerance.
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5) << EaseName(p.ease) << " at " << p.t;
}

// The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InExpo at 0.5 is
// 2^-5 = 0.03125, and OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. The InOut rows at 0.5 check that
// both halves meet in the middle.
INSTANTIATE_TEST_SUITE_P(
    Ease, KnownValue,
    testing::Values(Point{Ease::Linear, 0.3f, 0.3}, Point{Ease::InQuad, 0.5f, 0.25},
                    Point{Ease::OutQuad, 0.5f, 0.75}, Point{Ease::InOutQuad, 0.25f, 0.125},
                    Point{Ease::InCubic, 0.5f, 0.125}, Point{Ease::OutCubic, 0.5f, 0.875},
                    Point{Ease::InQuart, 0.5f, 0.0625}, Point{Ease::OutQuart, 0.5f, 0.9375},
                    Point{Ease::InQuint, 0.5f, 0.03125}, Point{Ease::OutQuint, 0.5f, 0.96875},
                    Point{Ease::InOutQuint, 0.25f, 0.015625},
                    Point{Ease::InSine, 0.5f, 1 - std::sqrt(0.5)},
                    Point{Ease::OutSine, 0.5f, std::sqrt(0.5)}, Point{Ease::InExpo, 0.5f, 0.03125},
                    Point{Ease::OutExpo, 0.5f, 0.96875},
                    Point{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
                    Point{Ease::OutCirc, 0.5f, std::sqrt(0.75)},
                    // Back with the usual 1.70158 dips about 10% below the start.
                    Point{Ease::InBack, 0.5f, -0.0876975}, Point{Ease::OutBack, 0.5f, 1.0876975},
                    Point{Ease::OutBounce, 0.2f, 0.3025}, Point{Ease::OutBounce, 0.5f, 0.765625},
                    Point{Ease::InBounce, 0.5f, 0.234375},
                    // At t = 0.15 the elastic swing peaks: 1 + 2^-1.5.
                    Point{Ease::OutElastic, 0.15f, 1 + std::pow(2.0, -1.5)},
                    Point{Ease::InElastic, 0.85f, -std::pow(2.0, -1.5)},
                    // Flash by default reaches the end twice: there, back, there.
                    Point{Ease::Flash, 0.3f, 0.9}, Point{Ease::Flash, 0.6f, 0.2},
                    Point{Ease::InOutSine, 0.5f, 0.5}, Point{Ease::InOutCubic, 0.5f, 0.5},
                    Point{Ease::InOutQuart, 0.5f, 0.5}, Point{Ease::InOutExpo, 0.5f, 0.5},
                    Point{Ease::InOutCirc, 0.5f, 0.5}, Point{Ease::InOutBack, 0.5f, 0.5},
                    Point{Ease::InOutElastic, 0.5f, 0.5}, Point{Ease::InOutBounce, 0.5f, 0.5},
                    Point{Ease::InOutFlash, 0.5f, 0.5}));

// --- how the curves relate -----------------------------------------------------

struct Family {
    Ease in, out, inOut;
};

// Named after the InOut curve, which appears in one family only and so keeps the test names
// unique.
std::string FamilyName(const testing::TestParamInfo<Family>& info) {
    return std::string(EaseName(info.param.inOut));
}

class CurveFamily : public testing::TestWithParam<Family> {};

// Turning a curve around swaps both axes: InQuad at 0.25 is 0.0625, and OutQuad at 0.75 is 0.9375,
// which is 1 - 0.0625.
TEST_P(CurveFamily, InIsOutTurnedAround) {
    const Family f = GetParam();
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(Evaluate(f.in, t), 1 - Evaluate(f.out, 1 - t), 1e-5)
            << EaseName(f.in) << " at " << t;
    }
}

// Values at equal distances from the middle must add up to 1: InOutQuad gives 0.125 at 0.25 and
// 0.875 at 0.75. At 0.5 this forces the value 0.5.
TEST_P(CurveFamily, InOutIsPointSymmetricAboutTheMiddle) {
    const Family f = GetParam();
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5)
            << EaseName(f.inOut) << " at " << t;
    }
}

// Most InOut curves are In squeezed into the first half and Out into the
// second; Back, Elastic and Flash have constants of their own.
class HalvesFamily : public testing::TestWithParam<Family> {};

TEST_P(HalvesFamily, InOutJoinsInAndOut) {
    const Family f = GetParam();
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        // Each half runs its curve at double speed and half height. For Quad, 0.25 gives
        // InQuad(0.5) / 2 = 0.125 and 0.75 gives 0.5 + OutQuad(0.5) / 2 = 0.875. At exactly 0.5
        // the Out branch applies and starts from 0.
        const float expected =
            t < 0.5f ? Evaluate(f.in, 2 * t) / 2 : 0.5f + Evaluate(f.out, 2 * t - 1) / 2;
        EXPECT_NEAR(Evaluate(f.inOut, t), expected, 1e-5) << EaseName(f.inOut) << " at " << t;
    }
}

// Used twice below, for the mirror tests and for the joined halves. A family whose InOut is not
// made of its In and Out belongs in the next table, or HalvesFamily fails.
const Family kHalves[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};
const Family kOwnConstants[] = {
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash},
};

INSTANTIATE_TEST_SUITE_P(Halves, CurveFamily, testing::ValuesIn(kHalves), FamilyName);
// A prefix of its own, because the same suite is instantiated twice and the prefixes tell the two
// sets apart.
INSTANTIATE_TEST_SUITE_P(OwnConstants, CurveFamily, testing::ValuesIn(kOwnConstants), FamilyName);
INSTANTIATE_TEST_SUITE_P(Ease, HalvesFamily, testing::ValuesIn(kHalves), FamilyName);

// --- overshoot -----------------------------------------------------------------

struct Reach {
    Ease ease;
    bool leavesRange;  // dips below 0 or swings past 1 on the way
};

class EaseRange : public testing::TestWithParam<Reach> {};

TEST_P(EaseRange, OnlyBackAndElasticLeaveZeroToOne) {
    // Starting at the limits of the range means these two move only when a curve goes beyond it.
    float low = 0, high = 1;
    for (int i = 0; i <= 1000; ++i) {
        const float v = Evaluate(GetParam().ease, static_cast<float>(i) / 1000.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // The small margin keeps float rounding near 0 or 1 from counting as overshoot; Back, at about
    // a tenth, is far outside it.
    const bool left = low < -1e-4f || high > 1 + 1e-4f;
    EXPECT_EQ(left, GetParam().leavesRange)
        << EaseName(GetParam().ease) << ": " << low << ".." << high;
}

// Curves that stay inside are represented by a selection, while Back and Elastic appear in all
// three forms.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseRange,
    testing::Values(Reach{Ease::InBack, true}, Reach{Ease::OutBack, true},
                    Reach{Ease::InOutBack, true}, Reach{Ease::InElastic, true},
                    Reach{Ease::OutElastic, true}, Reach{Ease::InOutElastic, true},
                    Reach{Ease::OutBounce, false}, Reach{Ease::InOutSine, false},
                    Reach{Ease::OutExpo, false}, Reach{Ease::InOutCirc, false},
                    Reach{Ease::InOutQuint, false}, Reach{Ease::InOutFlash, false}),
    [](const testing::TestParamInfo<Reach>& tp) { return std::string(EaseName(tp.param.ease)); });

// The first parameter is the overshoot s in t * t * ((s + 1) * t - s). With s = 0 that is t cubed,
// so InBack at 0.5 gives 0.125. The empty second one leaves the period at its default.
TEST(EaseParams, BackWithoutOvershootIsCubic) {
    for (const float t : {0.1f, 0.35f, 0.5f, 0.8f}) {
        EXPECT_NEAR(Evaluate(Ease::InBack, t, {0.0f, std::nullopt}), Evaluate(Ease::InCubic, t),
                    1e-6);
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, {0.0f, std::nullopt}), Evaluate(Ease::OutCubic, t),
                    1e-6);
    }
}

TEST(EaseParams, FlashCountsItsFlashes) {
    // One flash is a single stroke; three go there and back five strokes in all.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, {1.0f, std::nullopt}), 0.4, 1e-6);
    // Five strokes of 0.2 each: the first has just arrived at the end here, and at 0.4 the second
    // has brought the value back to the start.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.2f, {3.0f, std::nullopt}), 1.0, 1e-5);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, {3.0f, std::nullopt}), 0.0, 1e-5);
}

TEST(EaseParams, ElasticPeriodSetsTheWobble) {
    // With period 0.6 the first peak of OutElastic moves from 0.15 to 0.3.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.3f, {std::nullopt, 0.6f}), 1 + std::pow(2.0, -3.0),
                1e-5);
}

}  // namespace
}  // namespace crumble
