/*
 * Drives Animator through small controllers written as JSON and checks which state plays, where
 * the object stands, how far the state has run and when its events fire. Most tests make a
 * headless App, add an animator, give it a command and then step frames. Poses differ in their x
 * position, so a single number shows the state or the blend. Times are exact: a second is 60,000
 * ticks and 60 frames, so a frame is 1,000 ticks. Commands such as Play act at once, while
 * transitions driven by parameters wait for a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimFixture.h"

namespace crumble {
namespace {

using namespace test;

// Closed rests; a knock plays Knocked once (0.5 s), which goes back by its
// exit time; the Open flag switches between Closed and Opened.
constexpr const char* kDoor = R"({
  "parameters": { "Knock": "trigger", "Open": false },
  "states": [
    { "name": "Closed", "clip": { "length": 1, "loop": true, "curves": [
        { "property": "position", "keys": [ { "time": 0, "value": [0, 0] } ] } ] } },
    { "name": "Knocked", "clip": { "length": 0.5, "curves": [
        { "property": "position", "keys": [ { "time": 0, "value": [1, 0] },
                                            { "time": 0.5, "value": [2, 0] } ] } ] } },
    { "name": "Opened", "clip": { "length": 1, "loop": true, "curves": [
        { "property": "position", "keys": [ { "time": 0, "value": [10, 0] } ] } ] } } ],
  "transitions": [
    { "from": "Closed", "to": "Knocked", "conditions": { "Knock": true } },
    { "from": "Knocked", "to": "Closed", "exitTime": 1 },
    { "from": "Closed", "to": "Opened", "conditions": { "Open": true } },
    { "from": "Opened", "to": "Closed", "conditions": { "Open": false } } ] })";

// Two still poses a second long: A at x = 0, B at x = 10.
constexpr const char* kTwoPoses = R"({
  "states": [
    { "name": "A", "clip": { "length": 1, "loop": true, "curves": [
        { "property": "position", "keys": [ { "time": 0, "value": [0, 0] } ] } ] } },
    { "name": "B", "clip": { "length": 1, "loop": true, "curves": [
        { "property": "position", "keys": [ { "time": 0, "value": [10, 0] } ] } ] } } ] })";

// The position curves write the local position of the animator's own object, so x tells the pose:
// in kDoor 0 is Closed, 1 to 2 Knocked and 10 Opened.
float X(const Animator& animator) {
    return animator.transform().localPosition().x;
}

struct TransitionCase {
    const char* name;
    // Runs after the animator has been seen in Closed; it steps the frames it needs itself.
    std::function<void(App&, Animator&)> script;
    const char* expected;
    // Null means that the case must log nothing at all.
    const char* logged = nullptr;
};

TEST(Animator, TriggersAndBoolsTakeTheirTransitions) {
    const std::vector<TransitionCase> cases = {
        {"a trigger takes its transition",
         [](App& app, Animator& a) {
             a.SetTrigger("Knock");
             // Setting a parameter only records it; the transition is taken when the frame runs.
             app.Frame();
         },
         "Knocked"},
        {"a bool takes its transition",
         [](App& app, Animator& a) {
             a.SetBool("Open", true);
             app.Frame();
         },
         "Opened"},
        {"a bool set back leads back",
         [](App& app, Animator& a) {
             a.SetBool("Open", true);
             app.Frame();
             a.SetBool("Open", false);
             app.Frame();
         },
         "Closed"},
        {"a reset trigger takes nothing",
         [](App& app, Animator& a) {
             a.SetTrigger("Knock");
             // No frame has run since the trigger was set, so no transition has had a chance to
             // take it.
             a.ResetTrigger("Knock");
             app.RunFrames(3);
         },
         "Closed"},
        {"a trigger waits until a transition can use it",
         [](App& app, Animator& a) {
             a.SetBool("Open", true);
             app.Frame();
             a.SetTrigger("Knock");  // Opened has no way to Knocked
             app.RunFrames(3);
             EXPECT_TRUE(a.IsInState("Opened"));
             a.SetBool("Open", false);
             app.Frame();  // to Closed
             // A frame takes one transition here, so the way from Opened over Closed to Knocked
             // needs two.
             app.Frame();  // the knock is still set
         },
         "Knocked"},
        {"a trigger is used up by its transition",
         [](App& app, Animator& a) {
             a.SetTrigger("Knock");
             // One frame enters Knocked and 30 more play its 0.5 s. In the remaining 14 a trigger
             // that was still set would knock again, and the case would end in Knocked.
             app.RunFrames(45);  // Knocked for 30 frames, then back for good
         },
         "Closed"},
        {"an unknown parameter is logged and changes nothing",
         [](App& app, Animator& a) {
             a.SetTrigger("Kick");
             app.Frame();
         },
         "Closed", "no parameter 'Kick'"},
        {"a bool is not a trigger",
         [](App& app, Animator& a) {
             a.SetTrigger("Open");
             app.Frame();
         },
         "Closed", "'Open' is a bool, not a trigger"},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app and animator for each case, so that no parameter or log line carries over.
        App app(AnimSettings());
        LogLines log;
        Animator* animator = MakeAnimator(kDoor);
        ASSERT_TRUE(animator->IsInState("Closed"));
        c.script(app, *animator);
        EXPECT_EQ(animator->GetCurrentStateName(), c.expected);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        } else {
            // The message is built only when the check fails, and then there is a first line to
            // show.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        }
    }
}

TEST(Animator, AnExitTimeLeavesOnTheTickThePassEnds) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kDoor);
    animator->SetTrigger("Knock");
    app.Frame();
    ASSERT_TRUE(animator->IsInState("Knocked"));
    // The clock at the end of the frame that took the transition, which is where Knocked begins.
    const Ticks entered = Now();
    const Ticks left = RunUntil(app, [&] { return animator->IsInState("Closed"); });
    EXPECT_EQ(left - entered, 30000);  // the clip's 0.5 s
    // Back at the Closed pose, not held at x = 2 where the Knocked clip ended.
    EXPECT_FLOAT_EQ(X(*animator), 0);
}

TEST(Animator, ALoopingStateOffersItsExitTimeOncePerPass) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(R"({
      "parameters": { "Go": false },
      "states": [ { "name": "Loop", "clip": { "length": 1, "loop": true } },
                  { "name": "Next" } ],
      "transitions": [ { "from": "Loop", "to": "Next", "exitTime": 0.5,
                         "conditions": { "Go": true } } ] })");
    // The default state begins as soon as the controller is set, without a frame, so this is the
    // start of Loop.
    const Ticks entered = Now();
    // The exit time 0.5 of a 1-s clip fell at frame 30, when Go was still false. An exit time that
    // merely had to be passed would let the animator leave in the very next frame.
    app.RunFrames(42);  // 0.7 s: past this pass's exit time
    animator->SetBool("Go", true);
    const Ticks left = RunUntil(app, [&] { return animator->IsInState("Next"); });
    // One whole pass plus half of the next is 1.5 s, and 1.5 x 60,000 = 90,000 ticks.
    EXPECT_EQ(left - entered, 90000);  // the exit time of the second pass, 1.5 s
}

TEST(Animator, ACrossFadeBlendsForItsDurationThenSwitches) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> start;
        // CrossFadeInFixedTime counts in seconds, so 0.1 is 6 frames; CrossFade counts in lengths
        // of the state being left, so 0.25 of A's 1 s is 15 frames. 0 marks the case without a
        // fade.
        int frames;  // of the fade
    };
    const std::vector<Case> cases = {
        {"fixed 0.1 s", [](Animator& a) { a.CrossFadeInFixedTime("B", 0.1); }, 6},
        {"a quarter of A's second", [](Animator& a) { a.CrossFade("B", 0.25); }, 15},
        {"a duration of 0 cuts", [](Animator& a) { a.CrossFade("B", 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app(AnimSettings());
        Animator* animator = MakeAnimator(kTwoPoses);
        app.RunFrames(5);
        c.start(*animator);
        // The cut happens inside the call: state and pose are already B's although no frame has
        // run since.
        if (c.frames == 0) {
            EXPECT_FALSE(animator->IsInTransition());
            EXPECT_TRUE(animator->IsInState("B"));
            EXPECT_FLOAT_EQ(X(*animator), 10);
            continue;
        }
        EXPECT_TRUE(animator->IsInTransition());
        // Until the fade is over the state left behind stays the current one, and the target is
        // reported only as the next.
        EXPECT_EQ(animator->GetCurrentStateName(), "A");
        EXPECT_EQ(animator->GetNextStateName(), "B");
        EXPECT_FLOAT_EQ(X(*animator), 0);
        const Ticks start = Now();
        // A third of the way in, both for 2 of 6 frames and for 5 of 15. The frame counts are
        // multiples of 3, so the division loses nothing.
        app.RunFrames(c.frames / 3);
        // The weight grows linearly: from 0 to 10, a third of the fade gives x = 3.33.
        EXPECT_NEAR(X(*animator), 10.0f * static_cast<float>(c.frames / 3) / c.frames, 1e-4);
        const Ticks done = RunUntil(app, [&] { return !animator->IsInTransition(); });
        // 6 frames make 6,000 ticks and 15 make 15,000, counted from the call and not from the
        // first frame after it.
        EXPECT_EQ(done - start, c.frames * kTicksPerFrame);
        EXPECT_TRUE(animator->IsInState("B"));
        EXPECT_FLOAT_EQ(X(*animator), 10);
    }
}

TEST(Animator, CrossFadingToWhatPlaysDoesNotRestartIt) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kTwoPoses);
    app.RunFrames(20);
    const double before = animator->GetCurrentNormalizedTime();
    ASSERT_NEAR(before, 20.0 / 60.0, 1e-9);
    animator->CrossFade("A", 0.1);
    // A duration of 0 cuts when the target is another state; to the state that plays already even
    // this changes nothing.
    animator->CrossFadeInFixedTime("A", 0);
    animator->Play("A");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_DOUBLE_EQ(animator->GetCurrentNormalizedTime(), before);
    app.Frame();
    // The frame count simply goes on from 20 to 21, so none of the three calls left anything
    // behind that acts later.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 21.0 / 60.0, 1e-9);

    // Asked again every frame while it fades to B, the fade keeps its pace.
    animator->CrossFadeInFixedTime("B", 0.1);
    const Ticks start = Now();
    const Ticks done = RunUntil(app, [&] {
        // RunUntil asks this before each frame, so the fade is requested over and over. If a
        // repeated request began it anew, it would never finish and RunUntil would give up at its
        // limit.
        if (animator->IsInTransition()) animator->CrossFadeInFixedTime("B", 0.1);
        return !animator->IsInTransition();
    });
    // Six frames, the same as for a single request of 0.1 s.
    EXPECT_EQ(done - start, 6000);

    // Played during a fade, the state it fades to takes over where it is.
    app.RunFrames(10);
    animator->CrossFadeInFixedTime("A", 0.5);
    // 3 of the fade's 30 frames, so the blend is still mostly B, at about x = 9.
    app.RunFrames(3);
    animator->Play("A");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("A"));
    // A has been running since the fade began and keeps those 3 frames; a restart would show 0.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 3.0 / 60.0, 1e-9);
    // The rest of the blend is dropped at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(X(*animator), 0);

    // Play with a time is a jump, and restarts.
    app.RunFrames(10);
    animator->Play("B", 0);
    EXPECT_DOUBLE_EQ(animator->GetCurrentNormalizedTime(), 0);
}

TEST(Animator, NormalisedTimeCountsPassesAtTheSpeeds) {
    struct Case {
        double animatorSpeed;
        double stateSpeed;
        int frames;
        // Frames / 60 x animator speed x state speed, for a clip of 1 s: 30 frames at 2 x 1 give
        // 1.0. The value is not wrapped at the end of a pass, so 90 frames give 1.5, and speed 0
        // stays at 0.
        double expected;
    };
    const std::vector<Case> cases = {
        {1, 1, 30, 0.5}, {2, 1, 30, 1.0}, {1, 0.5, 30, 0.25}, {1, 1, 90, 1.5}, {0, 1, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animatorSpeed) + " x " + std::to_string(c.stateSpeed) +
                     " for " + std::to_string(c.frames));
        App app(AnimSettings());
        // The state's speed is part of the controller's data, so each case builds its own JSON;
        // the animator's speed is set on the component below.
        Animator* animator = MakeAnimator(R"({ "states": [ { "name": "Spin", "speed": )" +
                                          std::to_string(c.stateSpeed) +
                                          R"(, "clip": { "length": 1, "loop": true } } ] })");
        animator->SetSpeed(c.animatorSpeed);
        app.RunFrames(c.frames);
        EXPECT_NEAR(animator->GetCurrentNormalizedTime(), c.expected, 1e-9);
    }
}

TEST(Animator, AStateStartedMidFrameHasPlayedOneFrameByTheNext) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kTwoPoses);
    app.RunFrames(3);
    animator->Play("B");  // between frames, as a routine or a callback would
    app.Frame();
    // The next frame advances B by one full frame: it neither begins at 0 there nor takes over the
    // 3 frames A had played.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 1.0 / 60.0, 1e-9);
}

// Quick is shorter than a fast frame's step, so passes can be skipped over. Start does not loop,
// has an event at time 0 and ends with Shout, a name that EventLog does not bind.
constexpr const char* kBeat = R"({
  "states": [ { "name": "Beat", "clip": { "length": 0.5, "loop": true,
                "events": [ { "time": 0.1, "function": "Hit" } ] } },
              { "name": "Quick", "clip": { "length": 0.25, "loop": true,
                "events": [ { "time": 0.1, "function": "Hit" } ] } },
              { "name": "Start", "clip": { "length": 1,
                "events": [ { "time": 0, "function": "Hit" },
                            { "time": 0.5, "function": "Say", "string": "boo", "int": 3 },
                            { "time": 0.6, "function": "Shout" } ] } } ] })";

TEST(Animator, AnEventFiresOnItsTickOncePerPass) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kBeat);
    auto* events = animator->gameObject().AddComponent<EventLog>();
    app.Frame();
    // One frame has run by now, so the start lies one frame back.
    const Ticks entered = Now() - kTicksPerFrame;  // the state began with the animator
    // With the frame above this makes 66, so the third hit, at 66,000 ticks, falls in the very
    // last frame.
    app.RunFrames(65);
    // The event lies 6,000 ticks into a pass of 30,000, hence 6,000, 36,000 and 66,000.
    EXPECT_EQ(events->hits, (std::vector<Ticks>{entered + 6000, entered + 36000, entered + 66000}));
}

TEST(Animator, AFrameThatSkipsPassesFiresOncePerPass) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kBeat);
    auto* events = animator->gameObject().AddComponent<EventLog>();
    // Called before any frame has run, so Beat adds no hit of its own to the counts.
    animator->Play("Quick");
    animator->SetSpeed(20);  // 20,000 ticks of a 15,000-tick clip a frame
    // Hits are due at 6,000 ticks and every 15,000 after that. The first frame ends at 20,000 with
    // one hit; the second ends at 40,000 and adds those at 21,000 and 36,000, making 3. The fifth,
    // up to 100,000, takes in 81,000 and 96,000, making 7.
    const std::vector<std::size_t> expected = {1, 3, 4, 5, 7};
    for (const std::size_t count : expected) {
        app.Frame();
        EXPECT_EQ(events->hits.size(), count);
    }
}

TEST(Animator, EventsAtTheStartAndWithParametersReachTheirMethods) {
    App app(AnimSettings());
    LogLines log;
    Animator* animator = MakeAnimator(kBeat);
    auto* events = animator->gameObject().AddComponent<EventLog>();
    // Beat plays for one frame only, well short of its event at 0.1 s, so the hits counted below
    // come from Start.
    app.Frame();
    animator->Play("Start");
    const Ticks started = Now();
    app.Frame();
    // Time 0 is due in the first step after the call, once.
    EXPECT_EQ(events->hits, std::vector<Ticks>{started + kTicksPerFrame});
    // Together with the frame above that is 0.68 s of Start, past both Say at 0.5 s and Shout at
    // 0.6 s.
    app.RunFrames(40);
    EXPECT_EQ(events->said, std::vector<std::string>{"boo/3"});
    // Passing on from time 0 does not fire its event again, and without a loop the clip does not
    // come back to it.
    EXPECT_EQ(events->hits.size(), 1u);
    EXPECT_EQ(log.Count("the animation event 'Shout'"), 1);
    // The time argument forces a restart; a plain Play would leave the state running. 40 frames
    // then pass Shout, due at frame 36, for the second time.
    animator->Play("Start", 0);
    app.RunFrames(40);
    EXPECT_EQ(log.Count("the animation event 'Shout'"), 1) << "logged once, not every time";
}

TEST(Animator, AnyStateTransitionsLeaveEveryStateButTheirOwn) {
    constexpr const char* kAny = R"({
      "parameters": { "Hit": "trigger", "Again": "trigger" },
      "states": [ { "name": "Idle", "clip": { "length": 1, "loop": true } },
                  { "name": "Other", "clip": { "length": 1, "loop": true } },
                  { "name": "Hurt", "clip": { "length": 1, "loop": true } } ],
      "transitions": [ { "from": "*", "to": "Hurt", "conditions": { "Hit": true } },
                       { "from": "*", "to": "Hurt", "conditions": { "Again": true },
                         "toSelf": true } ] })";
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kAny);
    // Leaves the default state first, so that the transition is taken from a state that no
    // transition names.
    animator->Play("Other");
    animator->SetTrigger("Hit");
    app.Frame();
    ASSERT_TRUE(animator->IsInState("Hurt"));
    app.RunFrames(30);
    // Hurt is now half a second in, so a restart would show clearly against simply playing on.
    const double into = animator->GetCurrentNormalizedTime();
    animator->SetTrigger("Hit");  // no way to itself: it goes on
    app.Frame();
    // Only the one frame has been added. Without toSelf an any-state transition is not taken while
    // its own target plays.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), into + 1.0 / 60, 1e-9);
    animator->SetTrigger("Again");  // allowed to restart it
    app.Frame();
    // Exactly 0: the frame that takes a transition does not also advance the state it enters,
    // unlike a frame that follows a call to Play.
    EXPECT_DOUBLE_EQ(animator->GetCurrentNormalizedTime(), 0);
}

TEST(Animator, SwitchedOffAndOnItStartsOverFromTheDefault) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(kDoor);
    animator->SetBool("Open", true);
    app.RunFrames(10);
    ASSERT_TRUE(animator->IsInState("Opened"));
    animator->gameObject().SetActive(false);
    app.RunFrames(5);
    animator->gameObject().SetActive(true);
    // The reset shows as soon as the object is active again, before any frame runs.
    EXPECT_TRUE(animator->IsInState("Closed"));
    // The parameters go back to the values the controller declares. If Open stayed true, the frame
    // below would lead straight to Opened again.
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(X(*animator), 0);
    app.Frame();
    EXPECT_TRUE(animator->IsInState("Closed"));
}

TEST(Animator, PlayingAnUnknownStateIsLoggedAndChangesNothing) {
    App app(AnimSettings());
    LogLines log;
    Animator* animator = MakeAnimator(kTwoPoses);
    animator->Play("C");
    animator->CrossFade("C", 0.1);
    EXPECT_TRUE(animator->IsInState("A"));
    // One line for each of the two calls; unlike an unbound event, this is not limited to once.
    // The name test.anim is the one the fixture gives to the controllers it parses.
    EXPECT_EQ(log.Count("no state 'C' in test.anim"), 2);
    // This animator is never given a controller: Play must only log that, and the state name stays
    // empty.
    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->Play("A");
    EXPECT_TRUE(log.Has("'bare' has no controller"));
    EXPECT_EQ(bare->GetCurrentStateName(), "");
}

}  // namespace
}  // namespace crumble
