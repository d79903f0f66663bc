/*
 * Pins down the order in which components receive Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy. Recorders write a line to a shared journal from their hooks, and the tests compare
 * the whole journal, so a missing, extra or misplaced call fails. Waking happens inside the call
 * that activates an object, while Start and Update wait for a frame, where all Starts come before
 * the Updates and both follow creation order. Many tests run a frame and clear the journal first,
 * so that only the lines of interest remain.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    Journal journal;  // outlives the app, whose teardown still writes to it
    App app;

    // The active state is set before the recorder is added. The other way round, the recorder
    // would wake on an active object and write its lines before being put to sleep. The tag serves
    // both as the object's name and as the prefix of the journal lines.
    Recorder* Make(const std::string& tag, bool active = true, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(tag, parent);
        object->SetActive(active);
        return object->AddComponent<Recorder>(journal, tag);
    }
};

TEST_F(Lifecycle, CreatedActiveWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("a");
    EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable"}));
    app.Frame();
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

// Switching the object off and on again before its first frame repeats OnDisable and OnEnable, but
// Awake and Start still come once.
TEST_F(Lifecycle, CreatedInactiveWakesAtFirstActivationInsideThatCall) {
    Recorder* r = Make("a", false);
    app.Frame();
    EXPECT_TRUE(journal.lines.empty());
    r->gameObject().SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable"}));
    r->gameObject().SetActive(false);
    r->gameObject().SetActive(true);
    app.Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, ActivatingAParentWakesTheChildrenParentFirst) {
    Recorder* parent = Make("p", false);
    // The child is active itself but sleeps under its inactive parent, so adding its recorder
    // writes nothing.
    Make("c", true, &parent->transform());
    EXPECT_TRUE(journal.lines.empty());
    parent->gameObject().SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, ObjectActivatedDuringAnUpdateWakesInThatCallAndUpdatesNextFrame) {
    Recorder* sleeper = Make("s", false);
    Recorder* waker = Make("w");
    app.Frame();
    journal.Clear();
    // The "activated" line is added after SetActive returns. Its place behind s.Awake and
    // s.OnEnable shows that both ran inside the call.
    waker->onUpdate = [&] {
        if (!sleeper->gameObject().activeSelf()) {
            sleeper->gameObject().SetActive(true);
            journal.Add("activated");
        }
    };
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"w.Update", "s.Awake", "s.OnEnable", "activated"}));
    journal.Clear();
    app.Frame();
    // Starts run first, then Updates in creation order: the sleeper was made first.
    EXPECT_EQ(journal.lines, (Lines{"s.Start", "s.Update", "w.Update"}));
}

TEST_F(Lifecycle, DestroyDuringAnUpdateTakesEffectAtTheEndOfTheFrame) {
    Recorder* victim = Make("v");
    Recorder* killer = Make("k");
    app.Frame();
    journal.Clear();
    // The hook runs again in the next frame, when the raw pointer is no longer valid; the Ref then
    // reads empty and Destroy receives null.
    Ref<Recorder> victimRef(victim);
    killer->onUpdate = [&] {
        if (victimRef) GameObject::Destroy(&victimRef->gameObject());
        GameObject::Destroy(victimRef ? &victimRef->gameObject() : nullptr);  // twice: harmless
        journal.Add(victimRef ? "still there" : "gone");
    };
    app.Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"v.Update", "k.Update", "still there", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"k.Update", "gone"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Recorder* maker = Make("m");
    app.Frame();
    journal.Clear();
    // The hook runs in each frame, and the flag keeps it from making a second "n".
    bool made = false;
    maker->onUpdate = [&] {
        if (made) return;
        made = true;
        Make("n");
    };
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"m.Update", "n.Awake", "n.OnEnable"}));
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"n.Start", "m.Update", "n.Update"}));
}

// Awake depends on the object being active, while OnEnable, Start and Update also need the
// component to be enabled. Start is therefore put off, not lost, until the component is switched
// on.
TEST_F(Lifecycle, DisabledComponentSkipsUpdateButStillWakes) {
    GameObject* object = GameObject::Create("d", nullptr);
    object->SetActive(false);
    auto* r = object->AddComponent<Recorder>(journal, "d");
    r->SetEnabled(false);
    object->SetActive(true);
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"d.Awake"}));
    r->SetEnabled(true);
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"d.Awake", "d.OnEnable", "d.Start", "d.Update"}));
}

// Wakes and starts like any component, but has no Update of its own.
class Quiet : public Component {
public:
    explicit Quiet(Journal& journal) : journal_(&journal) {}

protected:
    void Start() override { journal_->Add("q.Start"); }

private:
    // Not owned: the fixture's journal outlives the app and so outlives this component.
    Journal* journal_;
};

// Inherits its Update from the recorder: it must keep being updated.
class Heir : public Recorder {
public:
    using Recorder::Recorder;
};

// "late" is made first but woken last; from its first frame on it still starts and updates ahead
// of "early".
TEST_F(Lifecycle, StartAndUpdateFollowCreationOrderWhateverWokeFirst) {
    Recorder* late = Make("late", false);
    Make("early");
    app.Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"early.Awake", "early.OnEnable", "early.Start", "early.Update"}));
    journal.Clear();
    late->gameObject().SetActive(true);
    app.Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "early.Update"}));
}

// Components waiting on inactive objects are set aside between frames; one
// that a Start activates comes back in creation order, so it starts in that
// same pass when it was made after the waker, and a frame later otherwise.
TEST_F(Lifecycle, AnObjectActivatedByAStartStartsInThatPassOnlyWhenMadeAfterIt) {
    // Start goes through the components in creation order. A sleeper made before the waker has had
    // its place passed when w.Start wakes it, so it waits for the next frame; one made after it is
    // still ahead and starts in the same pass.
    const struct {
        const char* name;
        bool sleeperFirst;
        Lines frame;
        Lines next;
    } cases[] = {
        {"made before the waker",
         true,
         {"w.Start", "s.Awake", "s.OnEnable", "w.Update"},
         {"s.Start", "s.Update", "w.Update"}},
        {"made after the waker",
         false,
         {"w.Start", "s.Awake", "s.OnEnable", "s.Start", "w.Update", "s.Update"},
         {"w.Update", "s.Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the order of creation differs between the cases. Both objects are asleep, so making
        // them writes nothing.
        Recorder* sleeper = c.sleeperFirst ? Make("s", false) : nullptr;
        Recorder* waker = Make("w", false);
        if (!sleeper) sleeper = Make("s", false);
        app.Frame();  // both wait for Start on inactive objects
        waker->onStart = [sleeper] { sleeper->gameObject().SetActive(true); };
        waker->gameObject().SetActive(true);
        // Drops the waker's own Awake and OnEnable, which are not part of the expected frame.
        journal.Clear();
        app.Frame();
        EXPECT_EQ(journal.lines, c.frame);
        journal.Clear();
        app.Frame();
        EXPECT_EQ(journal.lines, c.next);
        // Both objects go before the next case, which would otherwise have them in its frames too.
        GameObject::DestroyImmediate(&waker->gameObject());
        GameObject::DestroyImmediate(&sleeper->gameObject());
    }
}

// Both components sit on one object. Over three frames each starts once, in the order they were
// added, and only the heir, whose Update is inherited, is updated.
TEST_F(Lifecycle, AComponentWithoutUpdateStartsAndTheOthersKeepUpdating) {
    GameObject* object = GameObject::Create("o", nullptr);
    object->AddComponent<Quiet>(journal);
    object->AddComponent<Heir>(journal, "h");
    app.Frame();
    app.Frame();
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"h.Awake", "h.OnEnable", "q.Start", "h.Start", "h.Update",
                                    "h.Update", "h.Update"}));
}

// A component that never started leaves the world's lists before its memory
// goes: later frames must not reach it (the sanitizer build reads freed memory
// otherwise), and the one made after it still runs.
TEST_F(Lifecycle, ANeverStartedComponentThatIsDestroyedIsNotVisitedAgain) {
    const struct {
        const char* name;
        bool active;
        bool disabled;
    } cases[] = {{"on an inactive object", false, false},
                 {"disabled", true, true},
                 {"destroyed before its first frame", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Clear();
        Recorder* doomed = Make("d", c.active);
        if (c.disabled) doomed->SetEnabled(false);
        Make("k");
        GameObject::DestroyImmediate(&doomed->gameObject());
        // The cases differ in the lines written while waking and destroying. Clearing them leaves
        // the same expected journal for all three.
        journal.Clear();
        app.Frame();
        app.Frame();
        EXPECT_EQ(journal.lines, (Lines{"k.Start", "k.Update", "k.Update"}));
        GameObject::DestroyImmediate(GameObject::Find("k"));
    }
}

// Destruction makes two passes over the tree, parent first in both, so no OnDestroy runs while
// another object of the tree is still enabled.
TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenDisablingAllBeforeDestroying) {
    Recorder* parent = Make("p");
    Make("c", true, &parent->transform());
    journal.Clear();
    GameObject::DestroyImmediate(&parent->gameObject());
    EXPECT_EQ(journal.lines, (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(app.world().objectCount(), 0u);
}

// OnDestroy is the counterpart of Awake: a component that never had the one does not get the
// other.
TEST_F(Lifecycle, NeverWokenComponentGetsNoOnDestroy) {
    Recorder* r = Make("n", false);
    GameObject::DestroyImmediate(&r->gameObject());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Lifecycle, DelayedDestroyHappensInTheFirstFrameAtOrPastTheDelay) {
    Recorder* r = Make("d");
    Ref<Recorder> ref(r);
    GameObject::Destroy(&r->gameObject(), 0.05);  // 3,000 ticks: three frames
    // After two frames 2,000 of the 3,000 ticks have passed and the object lives; the third frame
    // reaches the delay exactly, and that is enough.
    app.RunFrames(2);
    EXPECT_TRUE(ref);
    app.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Recorder* thrower = Make("t");
    Make("n");
    thrower->onUpdate = [] { throw std::runtime_error("boom"); };
    // The first frame already throws. The second shows that the thrower is still called after its
    // failure and that its neighbour is not skipped.
    app.Frame();
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines, (Lines{"t.Update", "n.Update"}));
}

}  // namespace
}  // namespace crumble
