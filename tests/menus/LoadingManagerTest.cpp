/*
 * Follows scene loads through the loading manager: a request puts up the overlay, the scene is
 * built about half a second later, the overlay goes and the request's callback runs. One request
 * can be pending at a time. Time is counted in frames, and the base fixture's scenes append their
 * names to built(), which gives the order of loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ui/framework/UICanvasLoading.h"
#include "ui/menus/LoadingManager.h"

namespace crumble::test {
namespace {

class LoadingManagerTest : public MenuFixture {
protected:
    LoadingManagerTest() { StartApp(); }
    static int HalfSecond() { return App::kFramesPerSecond / 2; }
};

TEST_F(LoadingManagerTest, TheSceneLoadsHalfASecondLaterUnderTheOverlayWhichThenGoes) {
    LoadingManager& loader = LoadingManager::Instance();
    EXPECT_TRUE(loader.LoadScene("LevelSelect"));
    ASSERT_TRUE(loader.canvasLoadingGO);
    EXPECT_NE(loader.canvasLoadingGO->GetComponent<UICanvasLoading>(), nullptr);
    // One frame short of the delay nothing may be built yet; the two frames after it cross the
    // limit.
    app().RunFrames(HalfSecond() - 1);
    EXPECT_EQ(built(), "");
    app().RunFrames(2);
    EXPECT_EQ(built(), "LevelSelect");
    EXPECT_FALSE(loader.canvasLoadingGO);
    EXPECT_FALSE(loader.pending());
    EXPECT_EQ(&LoadingManager::Instance(), &loader);  // kept across the change
}

TEST_F(LoadingManagerTest, ACallbackRunsOnceForItsOwnSceneOnly) {
    std::vector<std::string> calls;
    LoadingManager::Instance().LoadScene(
        "Play", [&calls](const std::string& scene) { calls.push_back(scene); });
    app().RunFrames(HalfSecond() + 2);
    EXPECT_EQ(calls, std::vector<std::string>{"Play"});
    // Loads without a callback, so a callback left over from "Play" would show up as a second
    // entry.
    LoadingManager::Instance().LoadScene("LevelSelect");
    app().RunFrames(HalfSecond() + 2);
    EXPECT_EQ(calls, std::vector<std::string>{"Play"});
    EXPECT_EQ(built(), "Play LevelSelect");
}

TEST_F(LoadingManagerTest, ASecondRequestWhileOneIsPendingIsRefused) {
    std::vector<std::string> calls;
    LoadingManager& loader = LoadingManager::Instance();
    ASSERT_TRUE(loader.LoadScene("Play", [&calls](const std::string& s) { calls.push_back(s); }));
    // Three frames are well inside the half second, so the first request is still waiting.
    app().RunFrames(3);
    EXPECT_FALSE(loader.LoadScene(
        "LevelSelect", [&calls](const std::string& s) { calls.push_back("wrong " + s); }));
    EXPECT_EQ(log().Warnings({"'LevelSelect'", "refused"}), 1) << log().All();
    // Three times the delay gives a wrongly accepted second load time to show itself.
    app().RunFrames(HalfSecond() * 3);
    EXPECT_EQ(built(), "Play");
    EXPECT_EQ(calls, std::vector<std::string>{"Play"});
}

// The first request must no longer count as pending when its callback runs, or the nested
// LoadScene would be refused.
TEST_F(LoadingManagerTest, ACallbackMayAskForTheNextScene) {
    LoadingManager& loader = LoadingManager::Instance();
    loader.LoadScene("Play", [&loader](const std::string&) { loader.LoadScene("LevelSelect"); });
    app().RunFrames(2 * HalfSecond() + 4);
    EXPECT_EQ(built(), "Play LevelSelect");
    EXPECT_FALSE(loader.canvasLoadingGO);
}

}  // namespace
}  // namespace crumble::test
