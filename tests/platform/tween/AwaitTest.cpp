/*
 * Checks in which frame a routine awaiting a tween or sequence resumes, and where the tweened
 * object stands at that moment. Each case starts its motion after frame 1, may interfere during
 * frame 3 and is read after frame 30 from the fields Awaiter filled in. The second half separates
 * killing by target from killing by owner, and ends with StopOwned, which clears one object's
 * routines, repeated calls and tweens while its twin runs on.
 */
#include <functional>

#include "TweenFixture.h"
#include "platform/tween/StopOwned.h"

namespace crumble::test {
namespace {

// Awaits a tween or sequence and notes the frame and the value it resumed at.
class Awaiter : public Behaviour {
public:
    // A template so that tween handles and sequences go through the same await. watched is kept as
    // a reference, so that transform must still exist when the routine resumes.
    template <class Handle>
    Routine Await(Handle handle, const Transform& watched) {
        co_await handle;
        frame = Time::frameCount();
        x = watched.position().x;
    }
    Routine Sleep(double seconds, const Transform& watched) {
        co_await Wait(seconds);
        frame = Time::frameCount();
        x = watched.position().x;
    }
    // Stays at -1 if the routine never resumes, which no expected frame can match.
    std::int64_t frame = -1;
    float x = -1;
};

struct AwaitCase {
    const char* name;
    // Makes the tween in frame 1 (after its frame), starts the awaiting routine.
    std::function<void(Transform&, Awaiter&)> begin;
    // Left empty by cases that don't interfere; the test checks it before use, because calling an
    // empty std::function throws.
    std::function<void(Transform&)> at3;  // what happens in frame 3, if anything
    std::int64_t frame;
    float x;
};

class TweenAwait : public TweenTest, public testing::WithParamInterface<AwaitCase> {};

TEST_P(TweenAwait, ResumesInTheTweenPhaseOfTheFrameTheTweenEnds) {
    const AwaitCase c = GetParam();
    Awaiter* awaiter = GameObject::Create("awaiter")->AddComponent<Awaiter>();
    RunTo(1);
    c.begin(t, *awaiter);
    RunTo(2);
    if (c.at3) During(3, [&] { c.at3(t); });
    RunTo(30);
    EXPECT_EQ(awaiter->frame, c.frame);
    EXPECT_FLOAT_EQ(awaiter->x, c.x);
}

// Linear, so the position follows from the time alone: from 0, a 0.1 s move covers 8/6 in each of
// its six frames.
TweenHandle MoveLinear(Transform& target, double seconds) {
    return Tween::MoveX(target, 8, seconds).SetEase(Ease::Linear);
}

// A 0.1 s tween made after frame 1 takes its six steps in frames 2 to 7, which is where the frame
// 7 and the position 8 in the table come from.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenAwait,
    testing::Values(AwaitCase{"Tween",
                              [](Transform& tr, Awaiter& a) {
                                  a.StartRoutine(a.Await(MoveLinear(tr, 0.1), tr));
                              },
                              {},
                              7,
                              8.0f},
                    AwaitCase{"Sequence",
                              [](Transform& tr, Awaiter& a) {
                                  // Three frames of pause and three of movement add up to the same
                                  // six frames as the plain tween.
                                  Sequence s = Sequence::Create(tr).AppendInterval(0.05).Append(
                                      MoveLinear(tr, 0.05));
                                  a.StartRoutine(a.Await(s, tr));
                              },
                              {},
                              7,
                              8.0f},
                    AwaitCase{"WaitAsLongAsATweenMadeWithIt",
                              [](Transform& tr, Awaiter& a) {
                                  // The routine doesn't await the tween, only an equal stretch of
                                  // time. Reading 8 in frame 7 shows that the tween has taken its
                                  // last step before the routine goes on.
                                  MoveLinear(tr, 0.1);
                                  a.StartRoutine(a.Sleep(0.1, tr));
                              },
                              {},
                              7,
                              8.0f},
                    AwaitCase{"KilledCompleting",
                              [](Transform& tr, Awaiter& a) {
                                  a.StartRoutine(a.Await(MoveLinear(tr, 0.1), tr));
                              },
                              [](Transform& tr) { Tween::KillTarget(tr, true); }, 3, 8.0f},
                    AwaitCase{"KilledWhereItIs",
                              [](Transform& tr, Awaiter& a) {
                                  // Killed in frame 3 before that frame's step, so only the step
                                  // of frame 2 counts: x stays at 8/6. With completion, as in the
                                  // case above, it jumps to 8 instead.
                                  a.StartRoutine(a.Await(MoveLinear(tr, 0.1), tr));
                              },
                              [](Transform& tr) { Tween::KillTarget(tr); }, 3, 8.0f / 6},
                    AwaitCase{"AlreadyOver",
                              [](Transform& tr, Awaiter& a) {
                                  TweenHandle h = MoveLinear(tr, 0.1);
                                  // Finishes the tween in frame 1, so the handle is over before it
                                  // is awaited and the routine goes on in the same frame.
                                  h.Kill(true);
                                  a.StartRoutine(a.Await(h, tr));
                              },
                              {},
                              1,
                              8.0f}),
    [](const testing::TestParamInfo<AwaitCase>& tp) { return std::string(tp.param.name); });

TEST_F(TweenTest, AwaitingATweenWhoseTargetGoesResumesAtTheNextTweenPhase) {
    GameObject* icon = GameObject::Create("icon");
    Awaiter* awaiter = GameObject::Create("awaiter")->AddComponent<Awaiter>();
    // Watches the fixture's transform and not the icon's, because the icon is gone by the time the
    // routine reads a position.
    awaiter->StartRoutine(awaiter->Await(MoveLinear(icon->transform(), 1.0), t));
    RunTo(3);
    GameObject::DestroyImmediate(icon);
    app.Frame();
    // The tween would have run for 60 frames, so a resume in frame 4 comes from the loss of its
    // target after frame 3.
    EXPECT_EQ(awaiter->frame, 4);
}

// --- by target or by owner -------------------------------------------------------

class Mover : public Behaviour {
public:
    // Binds the name that InvokeRepeating is given further down to the method it should call.
    Mover() { BindCall("Tick", &Mover::Tick); }
    void Tick() { ++ticks; }
    // Never finishes by itself, so steps stops growing only if the routine is stopped from
    // outside.
    Routine Loop() {
        for (;;) {
            co_await WaitNextFrame{};
            ++steps;
        }
    }
    int ticks = 0, steps = 0;
};

TEST_F(TweenTest, KillingATargetAndKillingWhatAnOwnerMadeAreSeparateCalls) {
    struct Case {
        const char* name;
        // Returns how many tweens the call ended, to be held against killed.
        std::function<int(GameObject&, Mover&)> kill;
        int killed;
        bool moving;
    };
    const Case cases[] = {
        {"the mover is not a target", [](GameObject&, Mover& m) { return Tween::KillTarget(m); }, 0,
         true},
        {"the transform is", [](GameObject& o, Mover&) { return Tween::KillTarget(o.transform()); },
         1, true},
        {"the owner made both", [](GameObject& o, Mover&) { return Tween::KillOwned(o); }, 2,
         false},
    };
    for (const Case& c : cases) {
        GameObject* piece = GameObject::Create("piece");
        Swatch* swatch = piece->AddComponent<Swatch>();
        Mover* mover = piece->AddComponent<Mover>();
        Tween::MoveX(piece->transform(), 1, 1.0);
        // A second tween on the same object but with the Swatch as its target. Killing by
        // transform therefore ends one and leaves the object tweening, while killing by owner ends
        // both.
        Tween::Fade(*swatch, 0.0f, 1.0);
        app.Frame();
        EXPECT_EQ(c.kill(*piece, *mover), c.killed) << c.name;
        EXPECT_EQ(Tween::IsTweening(*piece), c.moving) << c.name;
    }
}

TEST_F(TweenTest, StopOwnedEndsRoutinesCallsAndTweensOfOneObjectOnly) {
    GameObject* pieces[2] = {GameObject::Create("a"), GameObject::Create("b")};
    Mover* movers[2];
    for (int i = 0; i < 2; ++i) {
        movers[i] = pieces[i]->AddComponent<Mover>();
        movers[i]->StartRoutine(movers[i]->Loop());
        // The interval is shorter than a frame, so ticks grows with every frame the call is alive.
        movers[i]->InvokeRepeating("Tick", 0, 0.01);
        Tween::MoveX(pieces[i]->transform(), 1, 1.0);
    }
    app.Frame();
    StopOwned(*pieces[0]);
    // Taken after the stop. Both movers have lived through the same single frame, so these counts
    // also serve as the mark that the second one has to pass.
    const int steps = movers[0]->steps, ticks = movers[0]->ticks;
    app.RunFrames(3);
    EXPECT_EQ(movers[0]->steps, steps);
    EXPECT_EQ(movers[0]->ticks, ticks);
    EXPECT_FALSE(movers[0]->IsInvoking());
    EXPECT_FALSE(Tween::IsTweening(*pieces[0]));
    EXPECT_GT(movers[1]->steps, steps);
    EXPECT_GT(movers[1]->ticks, ticks);
    EXPECT_TRUE(Tween::IsTweening(*pieces[1]));
}

}  // namespace
}  // namespace crumble::test
