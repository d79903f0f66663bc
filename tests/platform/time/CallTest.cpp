/*
 * Checks calls that are scheduled by name: a Timer binds names to methods, Invoke and
 * InvokeRepeating set when they are due, and running App frames fires them. Each fired call notes
 * its frame number, which the tests compare with the expected frames. A frame is 1,000 ticks and a
 * second 60,000, so delays turn into exact frame numbers.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"

namespace crumble {
namespace {

class Timer : public Behaviour {
public:
    std::vector<std::int64_t> ticks;   // frame of each TimeModeTimer call
    std::vector<std::int64_t> starts;  // frame of each StartGame call

    // A name must be bound before it can be scheduled, so both are bound on construction.
    Timer() {
        BindCall("TimeModeTimer", &Timer::TimeModeTimer);
        BindCall("StartGame", &Timer::StartGame);
    }
    void TimeModeTimer() { ticks.push_back(Time::frameCount()); }
    void StartGame() { starts.push_back(Time::frameCount()); }
};

class CallTest : public ::testing::Test {
protected:
    // Members are initialised in order, so the App exists before Create runs below.
    App app;
    Timer* timer = GameObject::Create("board")->AddComponent<Timer>();
};

TEST_F(CallTest, InvokeFiresOnceInTheFirstFrameAtOrPastTheDelay) {
    app.Frame();                      // frame 1, time 1,000 ticks
    timer->Invoke("StartGame", 2.2);  // due at 1,000 + 132,000 ticks: frame 133
    EXPECT_TRUE(timer->IsInvoking("StartGame"));
    // Ends at frame 132, one short of the due time.
    app.RunFrames(131);
    EXPECT_TRUE(timer->starts.empty());
    app.Frame();
    EXPECT_EQ(timer->starts, (std::vector<std::int64_t>{133}));
    EXPECT_FALSE(timer->IsInvoking("StartGame"));
    app.RunFrames(200);
    EXPECT_EQ(timer->starts.size(), 1u);
}

TEST_F(CallTest, RepeatingCallsKeepTheirBeat) {
    timer->InvokeRepeating("TimeModeTimer", 1, 1);  // at time 0: due 60,000, 120,000, ...
    app.RunFrames(181);
    EXPECT_EQ(timer->ticks, (std::vector<std::int64_t>{60, 120, 180}));
    EXPECT_TRUE(timer->IsInvoking());
}

TEST_F(CallTest, CallsFireOnInactiveObjectsAndDieWithTheObject) {
    // Half a second is 30 frames, so 60 frames hold two calls, at frames 30 and 60.
    timer->InvokeRepeating("TimeModeTimer", 0.5, 0.5);
    timer->gameObject().SetActive(false);
    app.RunFrames(60);
    EXPECT_EQ(timer->ticks.size(), 2u);
    GameObject::Destroy(&timer->gameObject());
    app.Frame();
    EXPECT_EQ(app.scheduler().IsScheduledAny(*timer), false);
}

TEST_F(CallTest, CancelStopsOneNameOrAll) {
    timer->InvokeRepeating("TimeModeTimer", 0.1, 0.1);
    timer->Invoke("StartGame", 0.1);
    timer->CancelInvoke("StartGame");
    // 0.1 seconds is 6 frames, so the first repeat fires in the last of these.
    app.RunFrames(6);
    EXPECT_TRUE(timer->starts.empty());
    EXPECT_EQ(timer->ticks.size(), 1u);
    timer->CancelInvoke();
    app.RunFrames(30);
    EXPECT_EQ(timer->ticks.size(), 1u);
    EXPECT_FALSE(timer->IsInvoking());
}

TEST_F(CallTest, AnUnboundNameIsAnErrorAndSchedulesNothing) {
    timer->Invoke("NoSuchMethod", 0);
    EXPECT_FALSE(timer->IsInvoking("NoSuchMethod"));
}

TEST_F(CallTest, CopiesKeepTheirBindingsAndCallThemselves) {
    // The copied binding must call the copy, not the object it was copied from.
    GameObject* copy = GameObject::Instantiate(timer->gameObject());
    auto* copied = copy->GetComponent<Timer>();
    copied->Invoke("StartGame", 0);
    app.Frame();
    EXPECT_EQ(copied->starts.size(), 1u);
    EXPECT_TRUE(timer->starts.empty());
}

}  // namespace
}  // namespace crumble
