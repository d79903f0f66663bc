#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"

namespace crumble {
namespace {

class Timer : public Behaviour {
public:
    Routine WaitFor(double seconds) {
        const std::int64_t started = Time::frameCount();
        co_await Wait(seconds);
        frames = Time::frameCount() - started;
    }
    std::int64_t frames = -1;
};

// Scaled time adds up exactly: a wait takes the frames its scaled length
// needs, with no rounding carried from frame to frame.
TEST(TimeScale, AScaledWaitTakesExactlyTheFramesItsLengthNeeds) {
    struct Case {
        double scale;
        double seconds;
        std::int64_t frames;
    };
    const Case cases[] = {
        {1.0, 1.0, 60},        {1.0 / 3.0, 1.0, 180}, {0.5, 1.0, 120},       {2.0, 1.0, 30},
        {1.0 / 7.0, 1.0, 420}, {0.3, 0.5, 100},       {1.0 / 3.0, 2.0, 360},
    };
    for (const Case& c : cases) {
        App app;
        app.clock().SetTimeScale(c.scale);
        app.RunFrames(7);  // the wait starts part way into the scale
        Timer* timer = GameObject::Create("timer")->AddComponent<Timer>();
        timer->StartRoutine(timer->WaitFor(c.seconds));
        app.RunFrames(static_cast<int>(c.frames) + 5);
        EXPECT_EQ(timer->frames, c.frames) << c.scale << " x " << c.seconds << " s";
    }
}

TEST(TimeScale, GameTimeFollowsTheScaleExactlyAcrossChanges) {
    App app;
    app.clock().SetTimeScale(1.0 / 3.0);
    app.RunFrames(3);
    EXPECT_EQ(app.clock().time(), kTicksPerFrame);
    app.clock().SetTimeScale(1.0);
    app.RunFrames(2);
    EXPECT_EQ(app.clock().time(), 3 * kTicksPerFrame);
    EXPECT_EQ(app.clock().realTime(), 5 * kTicksPerFrame);
}

}  // namespace
}  // namespace crumble
