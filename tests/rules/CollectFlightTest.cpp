#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "rules/CollectFlight.h"

namespace crumble {
namespace {

constexpr float kClose = 1e-4f;
constexpr float kFrame = 1.0f / 60;

// The shape of the arc for one direction of travel.
struct ArcCase {
    const char* name;
    Vector3 start;
    Vector3 end;
};

class ArcShape : public ::testing::TestWithParam<ArcCase> {};

// Whatever the direction, the flight leaves from the start, ends exactly at
// the end, and bows toward +x and +y by the same amount in between.
TEST_P(ArcShape, StartsAndEndsOnItsPointsAndBowsTowardPlusXAndPlusY) {
    const ArcCase& arc = GetParam();
    const CollectFlight flight(arc.start, arc.end, 15, 3);
    const Vector3 first = flight.PositionAt(0);
    EXPECT_NEAR(first.x, arc.start.x, kClose);
    EXPECT_NEAR(first.y, arc.start.y, kClose);
    const Vector3 last = flight.PositionAt(flight.duration());
    EXPECT_NEAR(last.x, arc.end.x, kClose);
    EXPECT_NEAR(last.y, arc.end.y, kClose);
    EXPECT_NEAR(last.z, arc.end.z, kClose);
    for (const float share : {0.2f, 0.5f, 0.8f}) {
        const float t = share * flight.duration();
        const float p = flight.Progress(t);
        const Vector3 line = arc.start + (arc.end - arc.start) * p;
        const Vector3 at = flight.PositionAt(t);
        EXPECT_GT(at.x - line.x, 0) << share;
        EXPECT_NEAR(at.x - line.x, at.y - line.y, kClose) << share;
        EXPECT_NEAR(at.z, line.z, kClose) << share;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, ArcShape,
                         ::testing::Values(ArcCase{"UpRight", {-3, -4, -19}, {3, 8, -19}},
                                           ArcCase{"UpLeft", {5, -6, -19}, {-4, 7, -19}},
                                           ArcCase{"DownRight", {-2, 6, -19}, {6, -5, -19}},
                                           ArcCase{"DownLeft", {7, 7, 0}, {-6, -3, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The duration is the plane distance over the speed; the bend the full
// distance (depth included) times the factor over 5.
TEST(CollectFlightTest, DurationReadsThePlaneAndTheBendTheFullDistance) {
    const CollectFlight flat({0, 0, 0}, {9, 12, 0}, 15, 3);
    EXPECT_NEAR(flat.duration(), 1.0f, kClose);
    EXPECT_NEAR(flat.bend(), 3 * 15.0f / 5, kClose);
    const CollectFlight deep({0, 0, 0}, {9, 12, 20}, 9, 1.5f);
    EXPECT_NEAR(deep.duration(), 15.0f / 9, kClose);
    EXPECT_NEAR(deep.bend(), 1.5f * 25.0f / 5, kClose);
}

// The progress eases in: the first half of the time covers well under half
// the way; the bend peaks near p = 0.44 at about 0.21 of its amplitude.
TEST(CollectFlightTest, EasesInAndBendsMostNearTheMiddle) {
    const CollectFlight flight({0, 0, 0}, {10, 0, 0}, 10, 5);
    EXPECT_NEAR(flight.Progress(0.5f), 1 - std::cos(kPi / 4), kClose);
    EXPECT_LT(flight.Progress(0.5f), 0.5f);
    float highest = 0;
    float atProgress = 0;
    for (int step = 0; step <= 1000; ++step) {
        const float t = flight.duration() * static_cast<float>(step) / 1000;
        const float p = flight.Progress(t);
        const float lift = flight.PositionAt(t).y;
        if (lift > highest) {
            highest = lift;
            atProgress = p;
        }
    }
    EXPECT_NEAR(highest / flight.bend(), 0.21f, 0.005f);
    EXPECT_NEAR(atProgress, 0.44f, 0.02f);
}

// A flight that starts where it ends (in the plane) is over at once.
TEST(CollectFlightTest, AFlightOfNoLengthIsOverAtOnce) {
    const CollectFlight flight({2, 3, 0}, {2, 3, -19}, 15, 3);
    EXPECT_EQ(flight.duration(), 0);
    EXPECT_TRUE(flight.Over());
}

// Drives a flight on a real object, one step per frame, and notes the frame
// on which the flight's routine ends.
class FlightOwner : public Behaviour {};

class FlightRun : public ::testing::Test {
protected:
    FlightRun() {
        object_ = GameObject::Create("icon");
        owner_ = object_->AddComponent<FlightOwner>();
        app_.Frame();  // flights start inside a frame, which has its frame time
    }

    // The frames the routine ran after its set-up frame, and the positions
    // after each frame (the set-up frame's first).
    struct Run {
        int frames = 0;
        std::vector<Vector3> positions;
    };
    Run Fly(const CollectFlight& flight, int limit = 600) {
        Run run;
        auto done = std::make_shared<bool>(false);
        const Ref<GameObject> icon(object_);
        owner_->StartRoutine([icon, flight, done]() -> Routine {
            co_await CollectFlight::Fly(icon, flight);
            *done = true;
        });
        run.positions.push_back(object_->transform().position());
        while (!*done && run.frames < limit) {
            app_.Frame();
            ++run.frames;
            run.positions.push_back(object_->transform().position());
        }
        return run;
    }

    App app_;
    GameObject* object_ = nullptr;
    FlightOwner* owner_ = nullptr;
};

// The arrival steps run on the frame after the one whose step first passed
// the duration; by then the object stands at the end.
TEST_F(FlightRun, ArrivesTheFrameAfterTheStepThatPassedItsTime) {
    // 10 units at 14 per second: 0.714 s, passed by the 43rd step of 1/60 s.
    const CollectFlight flight({0, 0, -19}, {6, 8, -19}, 14, 3);
    const int passing = static_cast<int>(std::ceil(flight.duration() / kFrame));
    ASSERT_EQ(passing, 43);
    const Run run = Fly(flight);
    // The set-up frame took the first step; the routine ends on the frame after step 43.
    EXPECT_EQ(run.frames, passing);
    const Vector3 first = run.positions.front();
    const Vector3 expectedFirst = flight.PositionAt(kFrame);
    EXPECT_NEAR(first.x, expectedFirst.x, kClose);
    EXPECT_NEAR(first.y, expectedFirst.y, kClose);
    const Vector3 last = run.positions.back();
    EXPECT_NEAR(last.x, 6, 0.05f);
    EXPECT_NEAR(last.y, 8, 0.05f);
    EXPECT_EQ(last.z, -19);
}

TEST_F(FlightRun, AFlightOfNoLengthPutsTheObjectAtItsEndAtOnce) {
    const Run run = Fly(CollectFlight({1, 1, 0}, {1, 1, -19}, 15, 3));
    EXPECT_EQ(run.frames, 0);
    EXPECT_EQ(run.positions.front(), (Vector3{1, 1, -19}));
}

// The per-frame step of a user runs after each move, with the flight so far.
TEST_F(FlightRun, ThePerFrameStepSeesEveryMove) {
    std::vector<float> seen;
    const Ref<GameObject> icon(object_);
    const CollectFlight flight({0, 0, 0}, {3.1f, 0, 0}, 15, 3);  // 0.207 s: 13 steps
    owner_->StartRoutine([icon, flight, &seen]() -> Routine {
        co_await CollectFlight::Fly(icon, flight, [&seen](GameObject&, const CollectFlight& f) {
            seen.push_back(f.elapsed());
        });
    });
    app_.RunFrames(20);
    ASSERT_EQ(seen.size(), 13u);
    EXPECT_NEAR(seen.front(), kFrame, kClose);
    EXPECT_GT(seen.back(), flight.duration());
}

// An object that goes mid-flight ends the flight; nothing touches it after.
TEST_F(FlightRun, AnObjectDestroyedMidFlightEndsIt) {
    auto done = std::make_shared<bool>(false);
    const Ref<GameObject> icon(GameObject::Create("doomed"));
    owner_->StartRoutine([icon, done]() -> Routine {
        co_await CollectFlight::Fly(icon, CollectFlight({0, 0, 0}, {30, 0, 0}, 15, 3));
        *done = true;
    });
    app_.RunFrames(5);
    EXPECT_FALSE(*done);
    GameObject::Destroy(icon.get());
    app_.RunFrames(2);
    EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace crumble
