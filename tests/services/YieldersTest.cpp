/*
 * Tests the shared waits handed out by Yielders, and after them the constructors of
 * TweenPunchStruct. Equal durations give a reference to one stored wait, so the tests compare
 * addresses as well as values. The store is static and lasts from one test to the next, which is
 * why its size is compared with the size before and not with a fixed number. A last group of
 * checks runs two routines on the same wait to show that sharing does not mix up their timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "services/TweenPunchStruct.h"
#include "services/Yielders.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

TEST(YieldersTest, EqualSecondsShareOneWait) {
    const WaitForSeconds& half = Yielders::GetWaitForSeconds(0.5f);
    EXPECT_EQ(&Yielders::GetWaitForSeconds(0.5f), &half);
    EXPECT_EQ(&Yielders::Get(0.5f), &half);
    EXPECT_EQ(half.seconds, 0.5);
    // The two zeros differ in their bits but compare equal, so they must share one entry.
    EXPECT_EQ(&Yielders::Get(0.0f), &Yielders::Get(-0.0f));
}

TEST(YieldersTest, DistinctSecondsGetDistinctWaits) {
    // The closest float above 0.5: durations are told apart exactly, with no rounding or
    // tolerance.
    const float next = std::nextafter(0.5f, 1.0f);  // 0.50000006
    const WaitForSeconds& half = Yielders::Get(0.5f);
    const WaitForSeconds& after = Yielders::Get(next);
    EXPECT_NE(&after, &half);
    EXPECT_EQ(after.seconds, static_cast<double>(next));
    // The float is widened to double as it is. 0.02f widened is not the double 0.02, so the
    // expected value needs the same cast.
    EXPECT_EQ(Yielders::Get(0.02f).seconds, static_cast<double>(0.02f));
}

TEST(YieldersTest, EachDistinctDurationIsKeptOnce) {
    // Earlier tests may have filled the store already. The three durations below are used nowhere
    // else in these tests, so they add exactly three entries, however often they are asked for.
    const std::size_t before = Yielders::CachedCount();
    for (int round = 0; round < 3; ++round) {
        for (const float seconds : {0.125f, 0.25f, 0.375f}) Yielders::Get(seconds);
    }
    EXPECT_EQ(Yielders::CachedCount(), before + 3);
}

TEST(YieldersTest, NotANumberIsReportedAndWaitsNothing) {
    // Makes sure that the wait for zero is stored before counting; otherwise the first bad value
    // could add it and change the count.
    Yielders::Get(0.0f);
    const std::size_t before = Yielders::CachedCount();
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        // A new capture for each value, so that exactly one error is counted for each.
        test::LogCapture log;
        const WaitForSeconds& wait = Yielders::Get(bad);
        EXPECT_EQ(wait.seconds, 0.0) << bad;
        // Bad durations get the ordinary zero wait and leave no entry of their own. This matters
        // for NaN, which is not equal even to itself and could never be found again as a key.
        EXPECT_EQ(&wait, &Yielders::Get(0.0f)) << bad;
        EXPECT_EQ(log.Errors({"Yielders", "seconds"}), 1) << bad;
    }
    EXPECT_EQ(Yielders::CachedCount(), before);
}

// A shared wait behaves as a wait of its own in a running routine.
class Waiter : public Behaviour {
public:
    std::vector<Ticks> resumed;
    Routine WaitTwice(float seconds) {
        co_await Yielders::Get(seconds);
        resumed.push_back(Time::ticks());
        co_await Yielders::Get(seconds);
        resumed.push_back(Time::ticks());
    }
};

TEST(YieldersTest, RoutinesSharingAWaitEachWaitTheirFullTime) {
    App app;
    Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    app.Frame();
    const Ticks start = Time::ticks();
    // A frame is 1,000 ticks, so a wait of 1,200 ends in the second frame after it began. This
    // routine resumes at 2,000 and, waiting anew from there, at 4,000.
    waiter->StartRoutine(waiter->WaitTwice(0.02f));  // 1,200 ticks each
    app.Frame();
    // Starting 1,000 ticks later, this one resumes at 3,000 and 5,000. If the shared wait kept any
    // running time, the two routines would disturb each other.
    waiter->StartRoutine(waiter->WaitTwice(0.02f));  // one frame later, the same wait
    app.RunFrames(6);
    EXPECT_EQ(waiter->resumed,
              (std::vector<Ticks>{start + 2000, start + 3000, start + 4000, start + 5000}));
}

TEST(TweenPunchStructTest, ConstructorsKeepTheDefaultsTheyAreNotGiven) {
    struct Case {
        const char* what;
        TweenPunchStruct punch;
        TweenPunchStruct expected;
    };
    // The fields are written out one by one, so the first row really checks what the default
    // constructor sets.
    TweenPunchStruct defaults;
    defaults.duration = 0.35f;
    defaults.vibrato = 10;
    defaults.snapping = false;
    defaults.randomness = 0;
    defaults.strength = 0;
    TweenPunchStruct bomb = defaults;
    bomb.duration = 0.39f;
    bomb.vibrato = 3;
    // The five values all differ from the defaults, so an argument that is dropped or stored in
    // the wrong field makes the comparison fail.
    TweenPunchStruct shake = defaults;
    shake.duration = 0.6f;
    shake.vibrato = 12;
    shake.strength = 0.12f;
    shake.randomness = 0.5f;
    shake.snapping = true;
    const Case cases[] = {
        {"defaults", TweenPunchStruct(), defaults},
        {"duration and vibrato", TweenPunchStruct(0.39f, 3), bomb},
        {"all five", TweenPunchStruct(0.6f, 12, true, 0.5f, 0.12f), shake},
    };
    for (const Case& c : cases) EXPECT_EQ(c.punch, c.expected) << c.what;
}

}  // namespace
}  // namespace crumble
