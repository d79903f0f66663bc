/*
 * Loads scenes through whole app frames and checks which lifecycle calls come out, and in what
 * order. The scene builders, the load callback and the Recorder components all write to one
 * journal, so its lines give a single order across all of them. LoadScene only leaves a request
 * that app.Frame() carries out, so the tests pair the two before they look at the result.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the app, whose teardown still writes to it
    App app;

    void SetUp() override {
        app.scenes().RegisterScene("Splash", [this] {
            journal.Add("build Splash");
            GameObject* services = GameObject::Create("Services");
            services->AddComponent<Recorder>(journal, "services");
            GameObject::DontDestroyOnLoad(services);
            GameObject::Create("Logo")->AddComponent<Recorder>(journal, "logo");
        });
        app.scenes().RegisterScene("LevelSelect", [this] {
            journal.Add("build LevelSelect");
            GameObject::Create("Map")->AddComponent<Recorder>(journal, "map");
        });
        app.scenes().AddSceneLoaded(
            [this](const std::string& name) { journal.Add("loaded " + name); });
    }
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndFiresBeforeTheFirstStart) {
    SceneManager::LoadScene("Splash");
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    app.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    EXPECT_EQ(journal.lines, (Lines{"build Splash", "services.Awake", "services.OnEnable",
                                    "logo.Awake", "logo.OnEnable", "loaded Splash"}));
    journal.Clear();
    app.Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"services.Start", "logo.Start", "services.Update", "logo.Update"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveAndTheRestIsDestroyed) {
    SceneManager::LoadScene("Splash");
    app.Frame();
    // Both refs are taken before the next load because a Ref can still be tested once its object
    // is destroyed: it then reads false.
    Ref<GameObject> services(GameObject::Find("Services"));
    Ref<GameObject> logo(GameObject::Find("Logo"));
    // This extra frame uses up both Start calls, so after the clear the journal holds just the
    // frame that switches scenes.
    app.Frame();
    journal.Clear();
    SceneManager::LoadScene("LevelSelect");
    app.Frame();
    EXPECT_TRUE(services);
    EXPECT_FALSE(logo);
    // The old scene still gets its Update in the switching frame, and its teardown ends before the
    // new builder runs.
    EXPECT_EQ(journal.lines,
              (Lines{"services.Update", "logo.Update", "logo.OnDisable", "logo.OnDestroy",
                     "build LevelSelect", "map.Awake", "map.OnEnable", "loaded LevelSelect"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("Splash");
    app.Frame();
    SceneManager::LoadScene("Nowhere");
    app.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    EXPECT_NE(GameObject::Find("Logo"), nullptr);
}

}  // namespace
}  // namespace crumble
