/*
 * Drives Transition::LoadLevel frame by frame and checks when each stage happens. A call creates a
 * Transition object that waits, loads the scene, runs the optional callback and then destroys
 * itself. The fixture records each scene load and the moment the "loading" flag is cleared, all in
 * clock ticks. A frame is 1,000 ticks and a second is 60,000, so the load comes at 30,000 after
 * the call, the callback at 42,000 and the end at 72,000.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Clock.h"
#include "services/Transition.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

Ticks Now() {
    return Clock::Current().time();
}

// Plays the level model's side: a "loading" flag the changer clears through its hook.
class TransitionTest : public ::testing::Test {
protected:
    // Scenes must be registered before they are loaded. The first frame brings in Splash and moves
    // the clock to 1,000; that load is then dropped from the list so tests count their own.
    TransitionTest() {
        for (const char* scene : {"Splash", "Play", "Other"}) {
            app.scenes().RegisterScene(
                scene, [scene] { GameObject::Create(std::string(scene) + "Root"); });
        }
        app.scenes().AddSceneLoaded([this](const std::string& name) {
            loads.push_back({name, Now()});
        });
        Transition::SetLoadingFlagClearer([this] {
            loading = false;
            clearedAt = Now();
        });
        SceneManager::LoadScene("Splash");
        app.Frame();
        loads.clear();
    }
    // The hook is static and captures this fixture, so it would outlive it and write to a dead
    // object in the next test.
    ~TransitionTest() override { Transition::SetLoadingFlagClearer(nullptr); }

    // The tick at which the last Transition object was gone, running at most `limit` frames.
    Ticks RunUntilTransitionGone(int limit = 500) {
        // The limit stops a Transition that never ends from hanging the run. A normal one needs 72
        // frames, far below 500.
        for (int i = 0; i < limit && GameObject::Find("Transition"); ++i) app.Frame();
        EXPECT_EQ(GameObject::Find("Transition"), nullptr);
        return Now();
    }

    struct Load {
        std::string scene;
        Ticks at;
    };

    // Declared before the app, so it is built first and destroyed last, and is there for the app's
    // whole life.
    test::LogCapture log;
    App app;
    std::vector<Load> loads;
    bool loading = true;
    std::optional<Ticks> clearedAt;
};

// Times are measured from the call, so 17 frames run beforehand must not shift them. The later
// cases load "Play" while it is already the active scene, and that must still count as a load.
TEST_F(TransitionTest, LoadsHalfASecondLaterCallsBackAndIsGoneAfterOnePointTwoSeconds) {
    struct Case {
        const char* what;
        int framesBefore;  // frames run before the call
        bool withCallback;
    };
    const Case cases[] = {
        {"at once", 0, false},
        {"with a callback", 0, true},
        {"later in the game", 17, true},
    };
    for (const Case& c : cases) {
        app.RunFrames(c.framesBefore);
        loads.clear();
        loading = true;
        clearedAt.reset();
        std::optional<Ticks> calledAt;
        const Ticks call = Now();
        if (c.withCallback) {
            Transition::LoadLevel("Play", [&] { calledAt = Now(); });
        } else {
            Transition::LoadLevel("Play");
        }
        ASSERT_NE(GameObject::Find("Transition"), nullptr) << c.what;
        EXPECT_EQ(RunUntilTransitionGone() - call, 72'000) << c.what;

        ASSERT_EQ(loads.size(), 1u) << c.what;
        EXPECT_EQ(loads[0].scene, "Play") << c.what;
        EXPECT_EQ(loads[0].at - call, 30'000) << c.what;
        EXPECT_FALSE(loading) << c.what;
        ASSERT_TRUE(clearedAt.has_value()) << c.what;
        EXPECT_EQ(*clearedAt, loads[0].at) << c.what << ": cleared by the load itself";
        EXPECT_EQ(calledAt.has_value(), c.withCallback) << c.what;
        if (calledAt) {
            EXPECT_EQ(*calledAt - call, 42'000) << c.what;
        }
    }
}

// The call is at 1,000. Ten frames and the one that loads "Other" bring the clock to 12,000, and
// 18 more to 30,000, one frame short of the load. A changer that listened for scene loads from the
// start would have cleared the flag at 12,000.
TEST_F(TransitionTest, TheFlagStaysSetUntilTheSceneHasLoaded) {
    Transition::LoadLevel("Play");
    app.RunFrames(10);
    // Another scene loading before ours was asked for is not ours.
    SceneManager::LoadScene("Other");
    app.Frame();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loading);
    app.RunFrames(18);
    EXPECT_TRUE(loading) << "at " << Now();
    // The set-up ran the first frame: the call was at 1,000 and the load is at 31,000.
    app.Frame();
    EXPECT_FALSE(loading);
    EXPECT_EQ(*clearedAt, 31'000);
    EXPECT_EQ(app.scenes().activeSceneName(), "Play");
}

// A helper that asks for another scene in the same frame as the changer, after it.
class LateLoader : public Behaviour {
public:
    void Begin() { StartRoutine(Run()); }

private:
    Routine Run() {
        // Waits as long as the Transition and was started after it, so it resumes later in the
        // same frame and its request replaces the one just made.
        co_await Wait(Transition::kWaitBeforeLoad);
        SceneManager::LoadScene("Other");
    }
};

// One load is recorded, and it is "Other". Once the changer has asked for its scene, whichever
// scene loads clears the flag; waiting for "Play" by name would leave it set for good.
TEST_F(TransitionTest, ALoadThatReplacedOursStillEndsTheLevelStart) {
    Transition::LoadLevel("Play");
    GameObject* helper = GameObject::Create("Helper");
    GameObject::DontDestroyOnLoad(helper);
    helper->AddComponent<LateLoader>()->Begin();
    RunUntilTransitionGone();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Other");
    EXPECT_FALSE(loading);
    EXPECT_EQ(*clearedAt, loads[0].at);
}

// No scene load will come to clear the flag, so it has to be cleared at the moment of the failed
// request, 30,000 after the call. The callback and the ending keep their usual times, and Splash
// stays active.
TEST_F(TransitionTest, AnUnknownSceneIsLoggedAndLeavesNoFlagSet) {
    bool called = false;
    const Ticks call = Now();
    Transition::LoadLevel("Nowhere", [&] { called = true; });
    EXPECT_EQ(RunUntilTransitionGone() - call, 72'000);
    EXPECT_EQ(log.Errors({"Transition", "Nowhere"}), 1);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(loading);
    EXPECT_EQ(*clearedAt - call, 30'000);
    EXPECT_TRUE(called);
    EXPECT_EQ(app.scenes().activeSceneName(), "Splash");
}

// The second call comes 40,000 ticks after the first, when "Play" has loaded but the first
// Transition still has 32,000 to run. Each keeps its own timer, so the loads are also 40,000
// apart.
TEST_F(TransitionTest, TwoChangesAtOnceEachRunTheirCourse) {
    Transition::LoadLevel("Play");
    app.RunFrames(40);
    Transition::LoadLevel("Other");
    EXPECT_EQ(GameObject::FindObjectsOfType<Transition>().size(), 2u);
    RunUntilTransitionGone();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].scene, "Play");
    EXPECT_EQ(loads[1].scene, "Other");
    EXPECT_EQ(loads[1].at - loads[0].at, 40'000);
}

// A null clearer is allowed: the scene loads, the object goes away and no error is logged.
TEST_F(TransitionTest, WithNoFlagHolderTheChangeStillRuns) {
    Transition::SetLoadingFlagClearer(nullptr);
    Transition::LoadLevel("Play");
    RunUntilTransitionGone();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loading);  // nobody asked for it to be cleared
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace crumble
