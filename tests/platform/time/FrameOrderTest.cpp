/*
 * Checks the order of work within one frame by having each stage add a word to a shared Journal.
 * Stepper sets everything up from its own Update, and the tests compare the journal of frame 2,
 * when all stages have something to do. The last test checks that headless time moves by exactly
 * one step per frame.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/tween/Tween.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;

class Stepper : public Behaviour {
public:
    explicit Stepper(Journal& journal) : journal_(&journal) { BindCall("Call", &Stepper::Call); }
    void Call() { journal_->Add("call"); }
    Routine Steps() {
        co_await WaitNextFrame{};
        journal_->Add("routine");
        co_await WaitEndOfFrame{};
        journal_->Add("end of frame");
    }

protected:
    void Update() override {
        journal_->Add("update");
        // 0.01 seconds is 600 ticks, less than a frame, so the call comes due in frame 2, the same
        // frame in which the routine resumes.
        if (Time::frameCount() == 1) {
            Invoke("Call", 0.01);
            StartRoutine(Steps());
        }
        // Destroy is called during Update, yet "destroy" is expected last, which shows that the
        // removal waits for the end of the frame.
        if (Time::frameCount() == 2) {
            GameObject* doomed = GameObject::Create("doomed");
            doomed->AddComponent<Goner>(*journal_);
            GameObject::Destroy(doomed);
        }
    }

private:
    struct Goner : Component {
        explicit Goner(Journal& j) : journal(&j) {}
        Journal* journal;
        void OnDestroy() override { journal->Add("destroy"); }
    };
    Journal* journal_;
};

TEST(FrameOrder, UpdatesThenCallsThenRoutinesThenEndOfFrameThenDestroys) {
    // Declared before the App and so destroyed after it, because components keep a pointer to the
    // journal.
    Journal journal;
    App app;
    GameObject::Create("stepper")->AddComponent<Stepper>(journal);
    app.Frame();
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"update", "call", "routine", "end of frame", "destroy"}));
}

// Tweens step before routines, so a routine that waited as long as a tween
// it started sees the tween's end value.
TEST(FrameOrder, CallsThenTweensThenRoutines) {
    Journal journal;
    App app;
    Stepper* stepper = GameObject::Create("stepper")->AddComponent<Stepper>(journal);
    app.Frame();
    // Started between frames, so its first step falls in frame 2.
    Tween::MoveX(stepper->transform(), 1, 1.0).OnUpdate([&] { journal.Add("tween"); });
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"update", "call", "tween", "routine",
                                                       "end of frame", "destroy"}));
}

TEST(FrameOrder, HeadlessTimeStepsExactlyOneFrame) {
    App app;
    app.RunFrames(3);
    EXPECT_EQ(app.clock().time(), 3 * kTicksPerFrame);
    EXPECT_EQ(app.clock().realTime(), app.clock().time());
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 1.0 / 60.0);
}

}  // namespace
}  // namespace crumble
