/*
 * Pins down in which frame, and in which order within it, a routine goes on after each kind of
 * wait. The fixture runs one frame first, so routines begin in frame 1 and the journal entries
 * carry absolute frame numbers. A routine runs at once up to its first wait, and from there
 * app.Frame() drives it on. Awaiting another routine or a handle, stopping, failing and losing the
 * owner are checked through the same journal and the scheduler's count.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;

// Owns the routines under test; each writes "<step>@<frame>" to the journal.
class Runner : public Behaviour {
public:
    explicit Runner(Journal& journal) : journal_(&journal) {}

    void Note(const std::string& step) {
        journal_->Add(step + "@" + std::to_string(Time::frameCount()));
    }

    Routine WaitSeconds(double seconds) {
        Note("begin");
        co_await Wait(seconds);
        Note("end");
    }
    // Takes one frame more than it has "frame" notes: Frames(2) begun in frame 1 writes frame@1,
    // frame@2 and done@3.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Note("frame");
            co_await WaitNextFrame{};
        }
        Note("done");
    }
    Routine EndOfFrame() {
        Note("before");
        co_await WaitEndOfFrame{};
        Note("end-of-frame");
        co_await WaitEndOfFrame{};
        Note("end-of-frame");
    }
    Routine Instant() {
        Note("instant");
        co_return;
    }
    Routine Outer() {
        Note("outer");
        co_await Frames(2);
        Note("outer after inner");
        co_await Instant();
        Note("outer end");
    }
    // Awaits a handle to a routine that was started separately, unlike Outer, which awaits the
    // Routine itself and so runs it as its own inner one.
    Routine AwaitHandle(RoutineHandle other) {
        co_await other;
        Note("other finished");
    }
    // The coroutine frame keeps only the reference, so the caller's bool must outlive the wait.
    Routine Poll(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        Note("flag seen");
    }
    Routine Throws() {
        co_await WaitNextFrame{};
        throw std::runtime_error("routine failure");
    }

private:
    Journal* journal_;
};

class RoutineTest : public ::testing::Test {
protected:
    Journal journal;
    App app;
    Runner* runner = nullptr;

    void SetUp() override {
        runner = GameObject::Create("runner")->AddComponent<Runner>(journal);
        app.Frame();  // frame 1: the runner is started; routines begin in frame 1
    }
    std::vector<std::string>& lines() { return journal.lines; }
};

TEST_F(RoutineTest, SecondsWaitsResumeInTheFirstFrameAtOrPastTheDuration) {
    struct Case {
        double seconds;
        int resumeFrame;  // started in frame 1 at 60 Hz
    };
    // A frame lasts 1/60 s, about 0.0167. So 0.0166 fits into one frame and resumes in frame 2,
    // 0.02 needs two and resumes in frame 3, and 0.1 is six frames. A wait of zero still gives up
    // one frame.
    const Case cases[] = {{0.0, 2}, {0.01, 2}, {0.0166, 2}, {0.02, 3}, {0.1, 7}, {1.0, 61}};
    for (const Case& c : cases) {
        journal.Clear();
        runner->StartRoutine(runner->WaitSeconds(c.seconds));
        // Stops at the second note; the limit of 70 leaves room for the longest case, 60 frames,
        // and keeps a wait that never ends from hanging the test.
        for (int i = 0; i < 70 && journal.lines.size() < 2; ++i) app.Frame();
        ASSERT_EQ(lines().size(), 2u) << c.seconds;
        // Skips the six characters of "begin@" to read the frame number.
        const std::int64_t started = std::stoll(lines()[0].substr(6));
        // The table counts from a start in frame 1, but later cases start later. A 0.02 wait begun
        // in frame 4 must end in 4 + 3 - 1 = 6.
        EXPECT_EQ(lines()[1], "end@" + std::to_string(started + c.resumeFrame - 1)) << c.seconds;
    }
}

TEST_F(RoutineTest, StartRunsEagerlyToTheFirstWait) {
    runner->StartRoutine(runner->WaitSeconds(0.02));
    EXPECT_EQ(lines(), (std::vector<std::string>{"begin@1"}));
    app.Frame();
    app.Frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"begin@1", "end@3"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaits) {
    runner->StartRoutine(runner->Frames(2));
    // Frame 1 is already over when this starts, so its first end-of-frame wait resumes in frame 2,
    // after the next-frame routine has had its turn.
    runner->StartRoutine(runner->EndOfFrame());
    app.Frame();
    app.Frame();
    app.Frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"frame@1", "before@1", "frame@2", "end-of-frame@2",
                                                 "done@3", "end-of-frame@3"}));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentTheMomentItEnds) {
    runner->StartRoutine(runner->Outer());
    app.RunFrames(3);
    // The last four notes share frame 3: neither going back to the parent nor awaiting a routine
    // without waits costs a frame.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"outer@1", "frame@1", "frame@2", "done@3",
                                        "outer after inner@3", "instant@3", "outer end@3"}));
}

TEST_F(RoutineTest, WaitingOnAFinishedRoutineGoesOnAtOnce) {
    RoutineHandle done = runner->StartRoutine(runner->Instant());
    EXPECT_FALSE(done.running());
    runner->StartRoutine(runner->AwaitHandle(done));
    EXPECT_EQ(lines(), (std::vector<std::string>{"instant@1", "other finished@1"}));

    journal.Clear();
    // Unlike the first half, the awaited routine is still suspended here, so its waiter goes on in
    // the frame in which it finishes.
    RoutineHandle slow = runner->StartRoutine(runner->Frames(1));
    runner->StartRoutine(runner->AwaitHandle(slow));
    app.Frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"frame@1", "done@2", "other finished@2"}));
}

TEST_F(RoutineTest, RoutineOfADestroyedOwnerNeverResumes) {
    runner->StartRoutine(runner->WaitSeconds(0.02));
    GameObject::Destroy(&runner->gameObject());
    app.RunFrames(5);
    EXPECT_EQ(lines(), (std::vector<std::string>{"begin@1"}));
    EXPECT_EQ(app.scheduler().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesStopsThisOwnersRoutinesOnly) {
    Runner* other = GameObject::Create("other")->AddComponent<Runner>(journal);
    runner->StartRoutine(runner->Frames(3));
    // The control: a routine of another owner, which must still reach end@3 after runner's have
    // been stopped.
    other->StartRoutine(other->WaitSeconds(0.02));
    runner->StopAllRoutines();
    app.RunFrames(3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"frame@1", "begin@1", "end@3"}));
}

TEST_F(RoutineTest, StopRoutineEndsOneAndWakesItsWaiters) {
    RoutineHandle slow = runner->StartRoutine(runner->Frames(5));
    runner->StartRoutine(runner->AwaitHandle(slow));
    runner->StopRoutine(slow);
    EXPECT_FALSE(slow.running());
    // No frame has run since the stop, so the waiter was woken inside StopRoutine itself.
    EXPECT_EQ(lines(), (std::vector<std::string>{"frame@1", "other finished@1"}));
}

TEST_F(RoutineTest, WaitUntilPollsFromTheNextFrame) {
    bool flag = true;
    runner->StartRoutine(runner->Poll(flag));
    // The flag is already true, yet nothing is noted: the condition is not looked at when the wait
    // begins.
    EXPECT_TRUE(lines().empty());
    // False while frame 2 polls and true again for frame 3, which gives flag seen@3.
    flag = false;
    app.Frame();
    EXPECT_TRUE(lines().empty());
    flag = true;
    app.Frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"flag seen@3"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    RoutineHandle h = runner->StartRoutine(runner->Throws());
    app.Frame();
    EXPECT_FALSE(h.running());
    app.Frame();  // and nothing else breaks
}

TEST_F(RoutineTest, SharedWaitValuesServeManyRoutines) {
    // One value awaited by ten routines, twice in each, so the progress of a wait cannot be kept
    // in the value itself.
    const WaitForSeconds shared = Wait(0.02);
    struct Sharer : Behaviour {
        Routine Run(WaitForSeconds wait, int& resumed) {
            co_await wait;
            ++resumed;
            co_await wait;
            ++resumed;
        }
    };
    auto* sharer = GameObject::Create("s")->AddComponent<Sharer>();
    int resumed = 0;
    for (int i = 0; i < 10; ++i) sharer->StartRoutine(sharer->Run(shared, resumed));
    app.RunFrames(2);
    // 0.02 s takes two frames, so all ten have passed their first wait. The second wait counts
    // from its own start and needs two more.
    EXPECT_EQ(resumed, 10);
    app.RunFrames(2);
    EXPECT_EQ(resumed, 20);
}

}  // namespace
}  // namespace crumble
