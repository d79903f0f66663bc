/*
 * Checks BezierUtil on hand-worked points of a curve with three control points, then checks
 * sampled paths against that same point function. The path test trusts the point test, since it
 * takes its expected points from CalculateCubicBezierPoint.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/BezierUtil.h"

namespace crumble {
namespace {

void ExpectNear(Vector3 got, Vector3 expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-5) << what;
}

TEST(BezierUtilTest, APointOfTheCurveWeighsTheThreeControlPoints) {
    const Vector3 p0{0, 0, 0}, p1{2, 4, 1}, p2{4, 0, 2};
    struct Case {
        const char* what;
        float t;
        Vector3 point;
    };
    // The parameter is not clamped: at t = 2 the weights are 1, -4 and 4, so x = -4 * 2 + 4 * 4 =
    // 8.
    const Case cases[] = {
        {"the start", 0, p0},
        {"the end", 1, p2},
        // 0.25 p0 + 0.5 p1 + 0.25 p2
        {"the middle", 0.5f, {2, 2, 1}},
        // 0.5625 p0 + 0.375 p1 + 0.0625 p2
        {"a quarter", 0.25f, {1, 1.5f, 0.5f}},
        {"past the end", 2, {8, -16, 4}},
    };
    for (const Case& c : cases) {
        ExpectNear(BezierUtil::CalculateCubicBezierPoint(c.t, p0, p1, p2), c.point, c.what);
    }
}

TEST(BezierUtilTest, APathLeavesOutTheStartAndEndsOnTheLastPoint) {
    const Vector3 p0{1, 1, 0}, p1{3, 7, 0}, p2{9, 1, 0};
    struct Case {
        int segament;
        std::vector<float> ts;
    };
    // Four segments give four points, as t = 0 is left out. Zero or negative counts give an empty
    // path.
    const Case cases[] = {
        {4, {0.25f, 0.5f, 0.75f, 1}}, {1, {1}}, {3, {1.0f / 3, 2.0f / 3, 1}}, {0, {}}, {-2, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> path = BezierUtil::GetPath(c.segament, p0, p1, p2);
        // Stops here on a mismatch, because the loop below indexes ts by the path's length.
        ASSERT_EQ(path.size(), c.ts.size()) << c.segament;
        for (std::size_t i = 0; i < path.size(); ++i) {
            ExpectNear(path[i], BezierUtil::CalculateCubicBezierPoint(c.ts[i], p0, p1, p2),
                       "point");
        }
        if (!path.empty()) {
            EXPECT_EQ(path.back(), p2) << c.segament;
        }
    }
}

}  // namespace
}  // namespace crumble
