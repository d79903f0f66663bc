/*
 * Runs several apps side by side, two on one thread and then one on each of four threads, and
 * checks that an object moves only with its own app's frames. A Ticker counts by routine, by named
 * call and by tween, and its three readings are compared as one Outcome.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tween.h"

namespace crumble {
namespace {

// A little game: a routine, a call by name and a tween, all timed.
class Ticker : public Behaviour {
public:
    // InvokeRepeating below finds the method by this name.
    Ticker() { BindCall("Call", &Ticker::Call); }
    void Call() { calls += 1; }
    Routine Count() {
        for (;;) {
            // A wait of 0.05 s is 3 frames, so 30 frames give 10 steps, beside 5 calls and x at 5.
            co_await Wait(0.05);
            ++steps;
        }
    }
    void Begin() {
        StartRoutine(Count());
        InvokeRepeating("Call", 0.1, 0.1);
        Tween::MoveX(transform(), 10, 1.0).SetEase(Ease::Linear);
    }
    int steps = 0, calls = 0;
};

struct Outcome {
    int steps, calls;
    float x;
    bool operator==(const Outcome&) const = default;
};

Outcome Play(App& app, Ticker& ticker, int frames) {
    app.RunFrames(frames);
    return {ticker.steps, ticker.calls, ticker.transform().position().x};
}

// Each object's routines, calls and tweens run on its own app's clock, whichever
// app was made last.
TEST(AppIsolation, TwoAppsOnOneThreadEachRunTheirOwnObjects) {
    App first;
    Ticker* a = GameObject::Create("a")->AddComponent<Ticker>();
    a->Begin();
    App second;
    Ticker* b = GameObject::Create("b")->AddComponent<Ticker>();
    b->Begin();
    EXPECT_EQ(&a->gameObject().world(), &first.world());
    const Outcome firstAfter30 = Play(first, *a, 30);
    EXPECT_EQ(firstAfter30, (Outcome{10, 5, 5.0f})) << "half a second of the first app";
    EXPECT_EQ(Play(second, *b, 0), (Outcome{0, 0, 0.0f})) << "the second has not moved";
    EXPECT_EQ(Play(second, *b, 60), (Outcome{20, 10, 10.0f}));
    EXPECT_EQ(Play(first, *a, 0), firstAfter30) << "and the first held still meanwhile";
}

TEST(AppIsolation, AppsOnThreadsRunSideBySideAndAlike) {
    constexpr int kRuns = 4;
    // Sized before the threads start, so each writes its own element without a lock; the joins
    // come before the reading.
    std::vector<Outcome> outcomes(kRuns);
    std::vector<std::thread> runs;
    for (int i = 0; i < kRuns; ++i) {
        runs.emplace_back([&outcomes, i] {
            App app;
            Ticker* ticker = GameObject::Create("t")->AddComponent<Ticker>();
            ticker->Begin();
            outcomes[static_cast<std::size_t>(i)] = Play(app, *ticker, 90);
        });
    }
    for (std::thread& run : runs) run.join();
    // 90 frames outlast the one-second tween, so x rests at 10 while the counts go on to 30 and
    // 15.
    for (const Outcome& o : outcomes) EXPECT_EQ(o, (Outcome{30, 15, 10.0f}));
}

}  // namespace
}  // namespace crumble
