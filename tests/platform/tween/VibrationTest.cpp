/*
 * Checks punches and shakes, which swing a position or scale about its rest value and must leave
 * it there when they finish. One test body runs a table of them frame by frame until OnComplete
 * fires, keeping the widest swing on any axis. The tests after it look at single traits:
 * elasticity, fading, the untouched z axis and snapping. The last one builds a whole app per seed
 * and compares the recorded motion.
 */
#include <cmath>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

// A punch or shake on a piece at rest somewhere awkward, and what it drives.
struct Vibration {
    const char* name;
    // Returns the handle, so that the test can add its own OnComplete to whatever the entry
    // starts.
    std::function<TweenHandle(Transform&)> make;
    bool onScale;  // else the local position
    float reach;   // no swing goes further than this from rest, on any axis
};

class Vibrations : public TweenTest, public testing::WithParamInterface<Vibration> {
protected:
    Vector3 Read() const { return GetParam().onScale ? t.localScale() : t.localPosition(); }
};

TEST_P(Vibrations, SwingAboutRestAndEndExactlyOnIt) {
    // Fractions that float cannot hold exactly, so adding swings and taking them off again could
    // leave a small error at the end.
    const Vector3 rest(1.3f, -2.7f, 0.1f);
    if (GetParam().onScale) {
        t.SetLocalScale(rest);
    } else {
        t.SetLocalPosition(rest);
    }
    bool done = false;
    GetParam().make(t).OnComplete([&] { done = true; });
    float widest = 0;
    // The cap of 120 frames is 2 s, well over the longest entry at 0.6 s, so a tween that never
    // completes fails at the ASSERT below instead of hanging the test.
    for (int f = 0; f < 120 && !done; ++f) {
        app.Frame();
        const Vector3 off = Read() - rest;
        // Measured per axis, not as a length: the punch of (0.4, 0.3, 0) has a reach of 0.4,
        // although its length is 0.5.
        widest = std::max({widest, std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)});
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(Read(), rest) << "back on the very value it left";
    EXPECT_GT(widest, 0.2f * GetParam().reach) << "it did swing";
    // The small allowance covers float rounding when rest is added to the swing and subtracted
    // again.
    EXPECT_LE(widest, GetParam().reach + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Vibrations,
    testing::Values(
        Vibration{"PunchPosition",
                  [](Transform& tr) {
                      return Tween::PunchPosition(tr, {0, -0.5f, 0}, 0.35);
                  },
                  false, 0.5f},
        Vibration{"PunchPositionSlowVibrato",
                  [](Transform& tr) {
                      return Tween::PunchPosition(tr, {0.4f, 0.3f, 0}, 0.39, 3, 1);
                  },
                  false, 0.4f},
        Vibration{"PunchScale",
                  [](Transform& tr) {
                      return Tween::PunchScale(tr, {-0.2f, -0.2f, -0.2f}, 0.35);
                  },
                  true, 0.2f},
        Vibration{"PunchScaleStiff",
                  [](Transform& tr) {
                      return Tween::PunchScale(tr, {0.5f, 0.5f, 0}, 0.5, 10, 0);
                  },
                  true, 0.5f},
        Vibration{"ShakePosition",
                  [](Transform& tr) { return Tween::ShakePosition(tr, 0.6, 0.12f, 12, 0); }, false,
                  0.12f},
        Vibration{
            "ShakePositionInThreeAxes",
            [](Transform& tr) { return Tween::ShakePosition(tr, 0.5, Vector3(0.3f, 0.1f, 0.2f)); },
            false, 0.3f},
        Vibration{"ShakeScale",
                  [](Transform& tr) { return Tween::ShakeScale(tr, 0.3, 1.0f, 10, 90); }, true,
                  1.0f},
        Vibration{
            "ShakeScaleWithoutFade",
            [](Transform& tr) { return Tween::ShakeScale(tr, 0.4, 0.5f, 10, 180, false, false); },
            true, 0.5f}),
    [](const testing::TestParamInfo<Vibration>& tp) { return std::string(tp.param.name); });

TEST_F(TweenTest, PunchWithElasticityGoesBackPastRestAndWithoutItDoesNot) {
    for (const float elasticity : {1.0f, 0.0f}) {
        // The second pass uses the same piece, so it is put back to zero first.
        t.SetLocalPosition({});
        bool done = false;
        Tween::PunchPosition(t, {0, 1, 0}, 0.5, 10, elasticity).OnComplete([&] { done = true; });
        // Starts at the rest height, so it stays at 0 unless the piece dips below it. The punch
        // goes up, which makes any negative y a swing past rest.
        float lowest = 0;
        while (!done) {
            app.Frame();
            lowest = std::min(lowest, t.localPosition().y);
        }
        if (elasticity > 0) {
            EXPECT_LT(lowest, -0.3f);
        } else {
            EXPECT_GE(lowest, 0.0f);
        }
    }
}

// Compares the widest swing in frames 1 to 20 with that in frames 41 to 60, the first and last
// thirds of the second. Single frames would not do, since a shake can pass close to rest at any
// time.
TEST_F(TweenTest, ShakeFadingOutSettlesTowardsTheEnd) {
    Tween::ShakePosition(t, 1.0, 1.0f, 10, 90);
    float early = 0, late = 0;
    for (int f = 1; f <= 60; ++f) {
        app.Frame();
        const float off = t.localPosition().magnitude();
        if (f <= 20) early = std::max(early, off);
        if (f > 40) late = std::max(late, off);
    }
    EXPECT_LT(late, 0.6f * early);
}

// A plain number as strength shakes x and y only; the Vector3 form in the table above gives z a
// strength of its own.
TEST_F(TweenTest, ShakeOnANumberLeavesZAlone) {
    t.SetLocalPosition({0, 0, 5});
    Tween::ShakePosition(t, 0.5, 2.0f);
    for (int f = 0; f < 30; ++f) {
        app.Frame();
        EXPECT_EQ(t.localPosition().z, 5.0f);
    }
}

// The piece rests on whole values, so whole swings keep the sums whole. Both tweens run at once on
// one transform.
TEST_F(TweenTest, SnappingKeepsWholeUnits) {
    Tween::ShakePosition(t, 0.5, 3.0f, 10, 90, true);
    Tween::PunchScale(t, {4, 4, 0}, 0.5, 10, 1, true);
    for (int f = 0; f < 30; ++f) {
        app.Frame();
        const Vector3 p = t.localPosition(), s = t.localScale();
        for (const float v : {p.x, p.y, s.x, s.y}) EXPECT_EQ(v, std::round(v));
    }
}

// --- determinism ---------------------------------------------------------------

std::vector<Vector3> ShakeWithSeed(std::uint64_t seed) {
    // The seed has to be in the settings before the App is built from them. Each call has its own
    // App, gone on return, so no state carries over between runs.
    Settings settings = App::HeadlessSettings();
    settings.seed = seed;
    App app(settings);
    Transform& t = GameObject::Create("piece")->transform();
    Tween::ShakePosition(t, 0.5, 1.0f, 12, 90);
    Tween::ShakeScale(t, 0.5, 0.3f, 10, 45);
    std::vector<Vector3> path;
    for (int f = 0; f < 30; ++f) {
        app.Frame();
        path.push_back(t.localPosition());
        path.push_back(t.localScale());
    }
    return path;
}

TEST(ShakeDeterminism, TheSameSeedShakesTheSameWay) {
    EXPECT_EQ(ShakeWithSeed(7), ShakeWithSeed(7));
    // Without this line a shake that ignored the seed would pass.
    EXPECT_NE(ShakeWithSeed(7), ShakeWithSeed(8));
}

}  // namespace
}  // namespace crumble::test
