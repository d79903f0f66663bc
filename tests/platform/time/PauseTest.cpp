#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"

namespace crumble {
namespace {

// A pooled thing: its routine and its call mark the frames they run in.
class Pooled : public Behaviour {
public:
    Pooled() { BindCall("Ping", &Pooled::Ping); }
    void Ping() { pinged = Time::frameCount(); }
    Routine Nap(double seconds) {
        co_await Wait(seconds);
        woke = Time::frameCount();
    }
    Routine Frames() {
        co_await WaitNextFrame{};
        co_await WaitEndOfFrame{};
        stepped = Time::frameCount();
    }
    std::int64_t woke = 0, pinged = 0, stepped = 0;
};

// With the opt-in, time does not pass for what an inactive object runs; by
// default it runs on as before.
TEST(PauseWhileInactive, RoutinesAndCallsHoldStillOnlyWhenAskedTo) {
    struct Case {
        const char* name;
        bool optIn;
        std::int64_t woke, pinged, stepped;  // frames, started in frame 1, inactive 2..11
    };
    const Case cases[] = {
        {"opted in", true, 17, 17, 12},
        {"by default", false, 7, 7, 2},
    };
    for (const Case& c : cases) {
        App app;
        Pooled* pooled = GameObject::Create("pooled")->AddComponent<Pooled>();
        app.Frame();
        pooled->SetPausedWhileInactive(c.optIn);
        pooled->StartRoutine(pooled->Nap(0.1));
        pooled->StartRoutine(pooled->Frames());
        pooled->Invoke("Ping", 0.1);
        pooled->gameObject().SetActive(false);
        app.RunFrames(10);
        pooled->gameObject().SetActive(true);
        app.RunFrames(10);
        EXPECT_EQ(pooled->woke, c.woke) << c.name;
        EXPECT_EQ(pooled->pinged, c.pinged) << c.name;
        EXPECT_EQ(pooled->stepped, c.stepped) << c.name;
    }
}

}  // namespace
}  // namespace crumble
