/*
 * Stops, breaks and misuses routines that await other routines, and checks what is left behind.
 * Nester writes each step and each freed frame to a journal, numbered by frame, while LogCapture
 * counts the errors that reach the log. Stopping is seen to free the inner frame before the outer
 * one, and an exception to climb from await to await until it is caught or logged. The last test
 * throws from callbacks that the app itself calls, where the frame loop has to carry on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/App.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;
using test::LogCapture;

// Writes "<step>@<frame>" for each step of its routines; an inner routine
// notes every frame it lives through and when its frame is freed.
class Nester : public Behaviour {
public:
    explicit Nester(Journal& journal) : journal_(&journal) {}

    void Note(const std::string& step) {
        journal_->Add(step + "@" + std::to_string(Time::frameCount() - origin));
    }
    std::int64_t origin = 0;  // frames are counted from here

    // Notes when the coroutine frame holding it is destroyed, whether the body ran to its end or
    // was stopped at a wait.
    struct FrameGuard {
        Nester* owner;
        std::string name;
        ~FrameGuard() { owner->Note(name + " freed"); }
    };

    Routine Inner(int frames) {
        FrameGuard guard{this, "inner"};
        for (int i = 0; i < frames; ++i) {
            co_await WaitNextFrame{};
            Note("inner");
        }
    }
    // Left alone, this writes inner@1 to inner@5, and then in frame 5 the inner frame is freed,
    // the step after the await runs and the outer frame goes.
    Routine Outer() {
        FrameGuard guard{this, "outer"};
        co_await Inner(5);
        Note("outer after inner");
    }
    Routine Failing(bool atOnce) {
        // The body contains a co_await, so it is a coroutine even when atOnce is true and this
        // wait is skipped. The exception then still passes through the routine and its awaiter,
        // not straight out of the call.
        if (!atOnce) co_await WaitNextFrame{};
        throw std::runtime_error("inner broke");
    }
    Routine OuterOfFailing(bool atOnce) {
        co_await Failing(atOnce);
        // Reached only if the failure got lost on the way; the expected journals leave this line
        // out.
        Note("outer carried on");
    }
    Routine OuterCatching() {
        try {
            co_await Failing(false);
        } catch (const std::runtime_error& e) {
            Note(std::string("caught ") + e.what());
        }
        Note("outer after catch");
    }
    // Adds a second await above the failure, so the exception has to cross two parents before it
    // leaves the outermost routine.
    Routine Deep() {
        co_await OuterOfFailing(false);
        Note("deep carried on");
    }

private:
    Journal* journal_;
};

class RoutineStopTest : public ::testing::Test {
protected:
    // Member order matters: journal is built before app and destroyed after it, so guards freed
    // with the app still have somewhere to write. nester comes last because it is created inside
    // the running app.
    Journal journal;
    App app;
    Nester* nester = GameObject::Create("nester")->AddComponent<Nester>(journal);
    std::vector<std::string>& lines() { return journal.lines; }
};

// Whatever stops the outer routine stops the one it awaits, inner frame first.
TEST_F(RoutineStopTest, StoppingARoutineStopsTheRoutineItAwaits) {
    enum class How { StopRoutine, StopAllRoutines, DestroyOwner, DisableNothing };
    struct Case {
        const char* name;
        How how;
        std::vector<std::string> expected;
    };
    // The stop comes after one frame, so Inner has noted a single step and both frames are freed
    // while the count is still 1.
    const std::vector<std::string> stopped{"inner@1", "inner freed@1", "outer freed@1"};
    const Case cases[] = {
        {"StopRoutine", How::StopRoutine, stopped},
        {"StopAllRoutines", How::StopAllRoutines, stopped},
        {"owner destroyed", How::DestroyOwner, stopped},
        {"left running",
         How::DisableNothing,
         {"inner@1", "inner@2", "inner@3", "inner@4", "inner@5", "inner freed@5",
          "outer after inner@5", "outer freed@5"}},
    };
    for (const Case& c : cases) {
        journal.Clear();
        Nester* n = GameObject::Create("n")->AddComponent<Nester>(journal);
        // Each case runs nine frames in the same app, so the second starts nine frames after the
        // first. Counting from here lets both expect inner@1.
        n->origin = Time::frameCount();
        const RoutineHandle outer = n->StartRoutine(n->Outer());
        app.Frame();
        switch (c.how) {
            case How::StopRoutine:
                n->StopRoutine(outer);
                break;
            case How::StopAllRoutines:
                n->StopAllRoutines();
                break;
            case How::DestroyOwner:
                GameObject::DestroyImmediate(&n->gameObject());
                break;
            case How::DisableNothing:
                break;
        }
        // With the frame above this makes nine, more than the five Inner needs, so a routine that
        // survived its stop would have written further steps.
        app.RunFrames(8);
        EXPECT_EQ(lines(), c.expected) << c.name;
        EXPECT_EQ(app.scheduler().runningRoutineCount(), 0u) << c.name;
        // After DestroyOwner the pointer n is dead and must not be used again.
        if (c.how != How::DestroyOwner) GameObject::DestroyImmediate(&n->gameObject());
    }
}

TEST_F(RoutineStopTest, ANestedRoutineThatFailsEndsItsParentWithTheError) {
    struct Case {
        const char* name;
        // A pointer to member, so a case can name the routine to start and the loop can call it on
        // the fixture's nester.
        Routine (Nester::*start)(bool);
        bool atOnce;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fails after a wait", &Nester::OuterOfFailing, false, {}},
        {"fails before its first wait", &Nester::OuterOfFailing, true, {}},
    };
    for (const Case& c : cases) {
        journal.Clear();
        LogCapture log;
        const RoutineHandle h = nester->StartRoutine((nester->*c.start)(c.atOnce));
        app.RunFrames(3);
        // Both cases expect an empty journal: the step after the await must not run, whether the
        // failure came at once or a frame later.
        EXPECT_EQ(lines(), c.expected) << c.name;
        EXPECT_FALSE(h.running()) << c.name;
        EXPECT_EQ(log.Count(Log::Level::Error, {"routine on 'nester' failed: inner broke"}), 1)
            << c.name << ": logged once, by the routine that let it through";
    }
}

TEST_F(RoutineStopTest, AFailureTravelsUpEveryLevelOrIsCaughtAtTheAwait) {
    LogCapture log;
    nester->StartRoutine(nester->Deep());
    // Runs beside Deep and fails with the same text, so the single log entry expected below has to
    // come from Deep alone.
    nester->StartRoutine(nester->OuterCatching());
    app.RunFrames(3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"caught inner broke@1", "outer after catch@1"}));
    EXPECT_EQ(log.Count(Log::Level::Error, {"inner broke"}), 1) << "only the uncaught one";
}

TEST_F(RoutineStopTest, AMovedFromRoutineIsRefusedAndNothingRunsForIt) {
    LogCapture log;
    Routine routine = nester->Outer();
    // The move leaves routine without a coroutine to run, and taken now holds it.
    Routine taken = std::move(routine);
    const RoutineHandle h = nester->StartRoutine(std::move(routine));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(app.scheduler().runningRoutineCount(), 0u);
    EXPECT_EQ(log.Count(Log::Level::Error, {"already started or moved from"}), 1);
    nester->StartRoutine(std::move(taken));
    // Outer runs up to its await as soon as it is started, which starts Inner as well; the refused
    // start added nothing to the count.
    EXPECT_EQ(app.scheduler().runningRoutineCount(), 2u) << "the real one and its inner one";
}

// Game code may throw anything; the frame catches it where it ran.
TEST(RoutineExceptions, NonStandardExceptionsAreCaughtAndLoggedInsideTheFrame) {
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"wait condition", "routine wait condition failed with an unknown exception"},
        {"scene builder", "building scene 'Broken' failed with an unknown exception"},
        {"scene-loaded listener", "scene-loaded listener failed with an unknown exception"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        App app;
        const std::string which = c.name;
        // Its flag tells whether the routine went on after its condition threw.
        struct Poller : Behaviour {
            bool resumed = false;
            Routine Poll() {
                // Throws an int, which is not a std::exception and can only be caught by type or
                // by a catch-all. The return type is spelled out because a body that only throws
                // would be deduced as void.
                co_await WaitUntil([]() -> bool { throw 7; });
                resumed = true;
            }
        };
        Poller* poller = GameObject::Create("poller")->AddComponent<Poller>();
        // Loading "Broken" would otherwise take the poller away with the old scene, and poller is
        // read after the frames have run.
        GameObject::DontDestroyOnLoad(&poller->gameObject());
        if (which == "wait condition") poller->StartRoutine(poller->Poll());
        app.scenes().RegisterScene("Broken", [which] {
            if (which == "scene builder") throw 7;
        });
        app.scenes().AddSceneLoaded([which](const std::string&) {
            // The builder and the listener are registered in every case, but only the one the case
            // names throws, so exactly one failure can be logged.
            if (which == "scene-loaded listener") throw 7;
        });
        SceneManager::LoadScene("Broken");
        app.RunFrames(3);
        EXPECT_EQ(log.Count(Log::Level::Error, {c.logged}), 1) << c.name;
        // A condition that throws ends its wait and the routine goes on. In the other two cases
        // Poll is never started, so the flag stays false.
        EXPECT_EQ(poller->resumed, which == "wait condition") << c.name;
    }
}

}  // namespace
}  // namespace crumble
