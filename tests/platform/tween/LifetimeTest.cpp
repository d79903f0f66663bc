/*
 * Checks how tweens and sequences end early: by a kill, an early Complete, the loss of a target or
 * owner, or an exception in user code. The usual pattern is to start a tween on the fixture's t,
 * run to a frame with RunTo, which takes an absolute frame number, disturb the tween, then run
 * well past its natural end to show that nothing more happens. Callbacks write into captured
 * locals, and the assertions read those beside the position, the handle and the active count. A
 * 0.1 s tween lasts 6 frames, a 0.2 s one 12.
 */
#include <optional>
#include <stdexcept>

#include "TweenFixture.h"

namespace crumble::test {
namespace {

struct Calls {
    int start = 0, update = 0, complete = 0, kill = 0;
    // Lets a whole snapshot be compared at once, so a stray call to any of the four callbacks
    // shows up.
    bool operator==(const Calls&) const = default;
};

// The callbacks hold calls by reference, so the counters must outlive the tween. The handle comes
// back so that a test can chain more setters or kill the tween later.
TweenHandle Watched(TweenHandle h, Calls& calls) {
    return h.OnStart([&] { ++calls.start; })
        .OnUpdate([&] { ++calls.update; })
        .OnComplete([&] { ++calls.complete; })
        .OnKill([&] { ++calls.kill; });
}

// --- kill ------------------------------------------------------------------------

enum class Via { Handle, Component, Object };

struct KillCase {
    const char* name;
    Via via;
    bool complete;
    int atFrame;  // 0: before the tween ever ran
};

class KillTween : public TweenTest, public testing::WithParamInterface<KillCase> {};

// Runs one kill route at one moment. Midway, at frame 5 of 12, the linear tween stands at 8 * 5 /
// 12 = 3.33; a plain kill must leave it there, while a completing kill must jump to 8 and fire
// OnComplete as well as OnKill.
TEST_P(KillTween, StopsAndFiresOnCompleteOnlyWhenAskedToComplete) {
    const KillCase c = GetParam();
    Calls calls;
    TweenHandle h = Watched(Tween::MoveX(t, 8, 0.2).SetEase(Ease::Linear), calls);
    RunTo(c.atFrame);
    const float before = t.position().x;
    // Preset to 1 because the Handle route takes no count from Kill; the other two routes
    // overwrite it with the number of tweens they ended.
    int killed = 1;
    switch (c.via) {
        case Via::Handle:
            h.Kill(c.complete);
            break;
        case Via::Component:
            killed = Tween::KillTarget(t, c.complete);
            break;
        case Via::Object:
            killed = Tween::KillOwned(*object, c.complete);
            break;
    }
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t.position().x, c.complete ? 8.0f : before);
    // Taken right after the kill, so the comparison 20 frames later also covers OnUpdate, which
    // has no expected count of its own.
    const Calls afterKill = calls;
    EXPECT_EQ(afterKill.complete, c.complete ? 1 : 0);
    EXPECT_EQ(afterKill.kill, 1);
    // Completing a tween that never ran still starts it first, so start and
    // complete always come in pairs.
    EXPECT_EQ(afterKill.start, c.atFrame > 0 || c.complete ? 1 : 0);
    // The tween would have ended by frame 12, so 20 more frames would expose one that was still
    // running.
    RunTo(c.atFrame + 20);
    EXPECT_EQ(calls, afterKill) << "nothing after the kill";
    EXPECT_EQ(t.position().x, c.complete ? 8.0f : before);
}

INSTANTIATE_TEST_SUITE_P(Tween, KillTween,
                         testing::Values(KillCase{"HandleMidway", Via::Handle, false, 5},
                                         KillCase{"HandleCompleting", Via::Handle, true, 5},
                                         KillCase{"ComponentMidway", Via::Component, false, 5},
                                         KillCase{"ComponentCompleting", Via::Component, true, 5},
                                         KillCase{"ObjectMidway", Via::Object, false, 5},
                                         KillCase{"ObjectCompleting", Via::Object, true, 5},
                                         KillCase{"HandleBeforeItRan", Via::Handle, false, 0},
                                         KillCase{"CompletingBeforeItRan", Via::Handle, true, 0}),
                         [](const testing::TestParamInfo<KillCase>& tp) {
                             // GoogleTest wants parameter names that are unique and made of
                             // letters and digits, so the case names have no spaces or dashes.
                             return std::string(tp.param.name);
                         });

// KillTarget matches the component being tweened, KillOwned the object behind it. The fade targets
// the swatch, so killing by transform passes it over, yet it still belongs to the object and falls
// to KillOwned. That second call returns 1, not 2, because the move is already gone.
TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    Swatch* swatch = object->AddComponent<Swatch>();
    GameObject* other = GameObject::Create("other");
    Tween::MoveX(t, 1, 1.0);
    Tween::Fade(*swatch, 0.0f, 1.0);
    Tween::MoveX(other->transform(), 1, 1.0);
    app.Frame();
    EXPECT_EQ(Tween::KillTarget(t), 1) << "the transform's own tween, not the fade";
    EXPECT_TRUE(Tween::IsTweening(*swatch));
    EXPECT_EQ(Tween::KillOwned(*object), 1) << "the object's remaining tween";
    EXPECT_FALSE(Tween::IsTweening(*swatch));
    EXPECT_TRUE(Tween::IsTweening(*other));
}

// An endless tween has no final loop to jump to, so Complete finishes the current one. Loops are 6
// frames long; frame 8 is two frames into the second, which yoyo plays from 1 back to 0, hence the
// end value 0.
TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsTheLoopItIsIn) {
    bool done = false;
    TweenHandle h =
        Tween::MoveX(t, 1, 0.1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    RunTo(8);  // in the second loop, on the way back
    h.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position().x, 0.0f);
}

// --- targets that go away ----------------------------------------------------------

TEST_F(TweenTest, DiesWithItsObjectAndCallsNothingMore) {
    // Destroy takes effect late: the tween gets one more update in frame 4 and then vanishes.
    // Losing the object is not a kill, so neither OnComplete nor OnKill fires.
    Calls calls;
    TweenHandle h = Watched(Tween::Scale(t, 3.0f, 0.2), calls);
    RunTo(3);
    GameObject::Destroy(object);
    const Calls before = calls;
    RunTo(30);
    EXPECT_EQ(calls.update, before.update + 1) << "the frame of Destroy still runs its tweens";
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(app.tweens().activeCount(), 0u);
}

// DestroyImmediate, unlike Destroy, works within the frame. Here it runs from inside the tween's
// own OnUpdate, in the very frame where OnComplete is due, so the tween has to check again after
// the callback returns and drop that OnComplete.
TEST_F(TweenTest, DestroyedInsideItsOwnCallbackStopsAtOnce) {
    Calls calls;
    // Frame 12 is the last: its OnUpdate comes just before OnComplete.
    Watched(Tween::MoveX(t, 3, 0.2), calls).OnUpdate([&] {
        ++calls.update;
        if (calls.update == 12) GameObject::DestroyImmediate(object);
    });
    RunTo(30);
    EXPECT_EQ(calls.update, 12);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 0);
}

// The life of a tween hangs on the component it targets, not just on the object: removing the
// swatch alone is enough to drop the fade.
TEST_F(TweenTest, DiesWithItsTargetComponentWhileTheObjectLives) {
    Swatch* swatch = object->AddComponent<Swatch>();
    Calls calls;
    Watched(Tween::Fade(*swatch, 0.0f, 0.2), calls);
    RunTo(2);
    GameObject::Destroy(swatch);
    RunTo(30);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(app.tweens().activeCount(), 0u);
}

// The panel owns the sequence while the inner move targets another object, which stays alive.
// Destroying the panel at frame 2 of the 6-frame move must still stop it short of 5.
TEST_F(TweenTest, SequenceDiesWithItsOwnerAndTakesItsTweens) {
    GameObject* panel = GameObject::Create("panel");
    int calls = 0;
    Sequence::Create(*panel)
        .Append(Tween::MoveX(t, 5, 0.1).OnComplete([&] { ++calls; }))
        .AppendCallback([&] { ++calls; });
    RunTo(2);
    GameObject::DestroyImmediate(panel);
    RunTo(20);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(t.position().x, 5.0f);
    EXPECT_FALSE(Tween::IsTweening(t));
}

// The reverse case: the owner lives and a part loses its target. That part ends without its
// OnComplete, and the later parts still play, so "icon" is missing from the list but "piece" and
// "done" are there.
TEST_F(TweenTest, SequenceGoesOnWhenOneOfItsTargetsGoes) {
    GameObject* icon = GameObject::Create("icon");
    std::vector<std::string> seen;
    Sequence::Create(*object)
        .Append(Tween::MoveX(icon->transform(), 5, 0.1).OnComplete([&] { seen.push_back("icon"); }))
        .Append(Tween::MoveX(t, 5, 0.1).OnComplete([&] { seen.push_back("piece"); }))
        .AppendCallback([&] { seen.push_back("done"); });
    RunTo(3);
    GameObject::DestroyImmediate(icon);
    RunTo(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"piece", "done"}));
    EXPECT_EQ(t.position().x, 5.0f);
}

// Both moves span frames 0 to 6. Completing the icon's at frame 2 fires its OnComplete early,
// which puts "icon" ahead of "piece"; the sequence itself still waits for the rest.
TEST_F(TweenTest, KillInsideASequenceStopsJustThatPart) {
    GameObject* icon = GameObject::Create("icon");
    std::vector<std::string> seen;
    Sequence::Create(*object)
        .Append(Tween::MoveX(t, 5, 0.1).OnComplete([&] { seen.push_back("piece"); }))
        .Join(Tween::MoveX(icon->transform(), 5, 0.1).OnComplete([&] { seen.push_back("icon"); }))
        .OnComplete([&] { seen.push_back("sequence"); });
    RunTo(2);
    EXPECT_TRUE(Tween::IsTweening(icon->transform()));
    EXPECT_EQ(Tween::KillTarget(icon->transform(), true), 1);
    EXPECT_EQ(icon->transform().position().x, 5.0f);
    RunTo(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"icon", "piece", "sequence"}));
}

// At frame 2 only the first move has begun. Kill(true) plays out the remaining timeline in order,
// including the callback and the move on y that had not started, and fires the sequence's
// OnComplete before its OnKill.
TEST_F(TweenTest, KillingASequenceWithCompleteRunsItToTheEnd) {
    std::vector<std::string> seen;
    Sequence s = Sequence::Create(*object)
                     .Append(Tween::MoveX(t, 5, 0.1).OnComplete([&] { seen.push_back("x"); }))
                     .AppendCallback([&] { seen.push_back("callback"); })
                     .Append(Tween::MoveY(t, 5, 0.1).OnComplete([&] { seen.push_back("y"); }))
                     .OnComplete([&] { seen.push_back("complete"); })
                     .OnKill([&] { seen.push_back("kill"); });
    RunTo(2);
    s.Kill(true);
    EXPECT_EQ(t.position(), Vector3(5, 5, 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "callback", "y", "complete", "kill"}));
    EXPECT_FALSE(s.IsActive());
}

// --- queries and handles -------------------------------------------------------

TEST_F(TweenTest, IsTweeningFollowsTheTweensOfATarget) {
    GameObject* other = GameObject::Create("other");
    EXPECT_FALSE(Tween::IsTweening(t));
    Tween::MoveX(t, 1, 0.05);
    EXPECT_TRUE(Tween::IsTweening(t)) << "from the moment it is made";
    EXPECT_TRUE(Tween::IsTweening(*object));
    EXPECT_FALSE(Tween::IsTweening(*other));
    RunTo(3);
    EXPECT_FALSE(Tween::IsTweening(t)) << "done in frame 3";
    Sequence::Create(*other).AppendInterval(0.1).Append(Tween::Scale(t, 2.0f, 0.1));
    EXPECT_TRUE(Tween::IsTweening(t)) << "inside a sequence counts";
}

TEST_F(TweenTest, HandleToAFinishedTweenIsInert) {
    int completes = 0;
    TweenHandle h = Tween::MoveX(t, 1, 0.05).OnComplete([&] { ++completes; });
    RunTo(5);
    EXPECT_FALSE(h.IsActive());
    // If the late OnComplete took hold and fired, completes would jump by 10; if the tween were
    // revived, the old one would count again. Both must leave the total at 1.
    h.SetLoops(3).SetDelay(1).OnComplete([&] { completes += 10; }).Play();
    h.Kill(true);
    h.Complete();
    RunTo(20);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.position().x, 1.0f);

    // A default-made handle refers to no tween; its setters must still chain and Kill must do
    // nothing.
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::OutBack).Kill();
}

// Uses TEST instead of the fixture, so there is a World but no app. Making a tween then logs an
// error and hands back an inactive handle rather than failing, and nothing is registered for
// KillOwned to find.
TEST(TweenWithoutApp, IsReportedAndInert) {
    ErrorLog errors;
    World world;
    GameObject* object = GameObject::Create("lonely");
    TweenHandle h = Tween::MoveX(object->transform(), 1, 0.1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(errors.Has("no app running"));
    EXPECT_EQ(Tween::KillOwned(*object), 0);
}

// --- exceptions ------------------------------------------------------------------

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    ErrorLog errors;
    bool done = false;
    int others = 0;
    Tween::MoveX(t, 2, 0.1)
        .OnStart([] { throw std::runtime_error("start went wrong"); })
        .OnComplete([&] { done = true; });
    Tween::MoveY(t, 2, 0.1).OnUpdate([&] { ++others; });
    RunTo(10);
    EXPECT_TRUE(errors.Has("OnStart on 'piece' failed: start went wrong"));
    EXPECT_TRUE(done);
    EXPECT_EQ(others, 6);
    EXPECT_EQ(t.position(), Vector3(2, 2, 0));
}

// A setter is treated more harshly than a callback. The third call throws and the tween is
// dropped, so steps stays at 3 although the tween had 12 frames to run; the other tween finishes
// as usual.
TEST_F(TweenTest, AThrowingSetterDropsItsTweenOnly) {
    ErrorLog errors;
    int steps = 0;
    Tween::To([] { return 0.0f; },
              [&](float) {
                  if (++steps == 3) throw std::runtime_error("setter broke");
              },
              1.0f, 0.2, *object);
    Tween::MoveX(t, 2, 0.2);
    RunTo(20);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(errors.Has("failed and was dropped: setter broke"));
    EXPECT_EQ(t.position().x, 2.0f);
}

// After one frame the value is still short of 9, so the throw comes from Complete writing the end
// value. The exception must be caught and logged there, the tween dropped, and OnComplete skipped
// because the end was not reached.
TEST_F(TweenTest, ASetterThrowingOnCompleteStaysInsideTheKill) {
    ErrorLog errors;
    bool completed = false;
    TweenHandle h = Tween::To([] { return 0; },
                              [](int v) {
                                  if (v == 9) throw std::runtime_error("no nine");
                              },
                              9, 0.2, *object)
                        .OnComplete([&] { completed = true; });
    app.Frame();
    EXPECT_NO_THROW(h.Complete());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(errors.Has("failed to complete and was dropped: no nine"));
}

}  // namespace
}  // namespace crumble::test
