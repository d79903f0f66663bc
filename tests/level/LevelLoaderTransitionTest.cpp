#include <gtest/gtest.h>

#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/Transition.h"

namespace crumble {
namespace {

// A developer start of a level: the flag is set, the scene changer runs, and
// the level model hears of the load through the changer.
class LevelLoaderTransitionTest : public ::testing::Test {
protected:
    LevelLoaderTransitionTest() {
        app.scenes().RegisterScene("Play", [] {});
        model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }

    App app;
    LevelLoader* model;
};

TEST_F(LevelLoaderTransitionTest, TheLoadingFlagIsClearedWhenThePlaySceneHasLoaded) {
    model->loading = true;
    Transition::LoadLevel("Play");
    app.RunFrames(29);
    EXPECT_TRUE(model->loading);
    app.Frame();  // 0.5 s after the call: the scene loads at the end of this frame
    EXPECT_EQ(app.scenes().activeSceneName(), "Play");
    EXPECT_FALSE(model->loading);
    EXPECT_EQ(LevelLoader::Instance(), model) << "the model outlives the change";
}

TEST_F(LevelLoaderTransitionTest, AModelThatWentLeavesTheChangerNothingToClear) {
    GameObject::DestroyImmediate(&model->gameObject());
    Transition::LoadLevel("Play");
    app.RunFrames(80);
    EXPECT_EQ(app.scenes().activeSceneName(), "Play");
    EXPECT_EQ(GameObject::Find("Transition"), nullptr);
}

TEST_F(LevelLoaderTransitionTest, ASecondModelLeavesTheFirstInCharge) {
    LevelLoader* second = GameObject::Create("LevelLoader (again)")->AddComponent<LevelLoader>();
    app.Frame();  // the second removes itself
    model->loading = true;
    (void)second;
    Transition::LoadLevel("Play");
    app.RunFrames(30);
    EXPECT_FALSE(model->loading);
}

}  // namespace
}  // namespace crumble
