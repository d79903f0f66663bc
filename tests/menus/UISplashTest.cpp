/*
 * Runs the start screen against resource files written by the test itself and checks what it
 * preloads, when it moves on to the level map, and how a later visit differs. The tests write
 * ResFileList.txt before StartApp, then build the screen with MakeSplash and advance the app frame
 * by frame. Progress is read from the splash's own counters, the outcome from built() and the
 * failures from the log. The two small prefabs written in the constructor are the entries that can
 * really load.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/UISplash.h"

namespace crumble::test {
namespace {

class UISplashTest : public MenuFixture {
protected:
    UISplashTest() {
        Write("Prefabs/Menu/a.json", R"({"name": "a"})");
        Write("Prefabs/Menu/b.json", R"({"name": "b"})");
    }

    // The start screen as its scene makes it: the fields are set before it wakes.
    UISplash& MakeSplash() {
        GameObject* root = GameObject::Create("PanelSplash");
        root->SetActive(false);
        GameObject* start = GameObject::Create("ButtonStart", &root->transform());
        start->AddComponent<Image>();
        GameObject::Create("Label", &start->transform())->AddComponent<Text>();
        GameObject* bar = GameObject::Create("LoadBar", &root->transform());
        UISplash* splash = root->AddComponent<UISplash>();
        splash->btnStart = start->AddComponent<Button>();
        splash->loadBar = bar;
        splash->progressBar = bar->AddComponent<Image>();
        root->SetActive(true);
        return *splash;
    }
    void Tap() {
        Input::InjectPointerDown({10, 10});
        app().Frame();
        Input::InjectPointerUp({10, 10});
        app().Frame();
    }
    // Frames until every requested load has ended, or -1.
    int FramesUntilLoaded(const UISplash& splash) {
        // The check comes before the frame, so 0 means the load had already ended. The limit is
        // ten seconds of frames. After that the test is failed with the counters, and -1 makes the
        // callers' ASSERT_GE stop.
        for (int frame = 0; frame < 10 * App::kFramesPerSecond; ++frame) {
            if (splash.loadComplete) return frame;
            // Loads run on worker threads: each frame finds every started one ended.
            Resources::WaitForPendingLoads();
            app().Frame();
        }
        ADD_FAILURE() << splash.loadedCount << " loaded, " << splash.failedCount << " failed of "
                      << splash.preLoadTotalCount;
        return -1;
    }
    // The cast drops any part frame, so callers add 2 frames to be sure the time has passed.
    static int Frames(double seconds) { return static_cast<int>(seconds * App::kFramesPerSecond); }
};

TEST_F(UISplashTest, TheFirstVisitPreloadsTheListThenMovesOnByItself) {
    // The lines end in CRLF and one names a level. A total of 2 shows that Levels/1.txt is not
    // counted, and two successful loads show that no carriage return is left on the paths.
    Write("ResFileList.txt", "Prefabs/Menu/a.json\r\nLevels/1.txt\r\nPrefabs/Menu/b.json\r\n");
    StartApp();
    UISplash& splash = MakeSplash();
    EXPECT_FALSE(splash.btnStart->gameObject().activeSelf());
    app().Frame();
    EXPECT_EQ(splash.preLoadTotalCount, 2);
    ASSERT_GE(FramesUntilLoaded(splash), 0);
    EXPECT_EQ(splash.loadedCount, 2);
    EXPECT_FLOAT_EQ(splash.progressBar->fillAmount(), 1);
    EXPECT_TRUE(player().loadedResources);
    EXPECT_FALSE(splash.btnStart->gameObject().activeSelf());  // never on the first visit
    app().RunFrames(Frames(UISplash::kMoveOnSeconds) + 2);
    EXPECT_EQ(built(), "LevelSelect");
}

TEST_F(UISplashTest, AFailedLoadCountsAsDoneAndIsTold) {
    // One of the three entries exists, so the preload ends with 1 loaded and 2 failed. Failures
    // must count towards the end, or the screen would wait for ever.
    Write("ResFileList.txt", "Prefabs/Menu/a.json\nTextures/nowhere.png\nSound/nothing.ogg\n");
    StartApp();
    UISplash& splash = MakeSplash();
    ASSERT_GE(FramesUntilLoaded(splash), 0);
    EXPECT_EQ(splash.loadedCount, 1);
    EXPECT_EQ(splash.failedCount, 2);
    EXPECT_EQ(log().Errors({"Textures/nowhere", "could not be preloaded"}), 1) << log().All();
    EXPECT_EQ(log().Errors({"Sound/nothing", "could not be preloaded"}), 1) << log().All();
    app().RunFrames(Frames(UISplash::kMoveOnSeconds) + 2);
    EXPECT_EQ(built(), "LevelSelect");
}

TEST_F(UISplashTest, AnEmptyListIsCompleteAtOnceAndTheMapStartsOnce) {
    Write("ResFileList.txt", "");
    StartApp();
    UISplash& splash = MakeSplash();
    app().Frame();
    app().Frame();
    EXPECT_TRUE(splash.loadComplete);
    Tap();  // a tap and the timer both want to start the game
    app().RunFrames(Frames(UISplash::kMoveOnSeconds) + 2);
    EXPECT_EQ(built(), "LevelSelect");
}

TEST_F(UISplashTest, ATapDuringThePreloadStartsNothing) {
    Write("ResFileList.txt", "Prefabs/Menu/a.json\n");
    StartApp();
    UISplash& splash = MakeSplash();
    // Nothing is built either by the tap or once the load ends. FramesUntilLoaded returns as soon
    // as loadComplete is set, before the wait of kMoveOnSeconds has run.
    Tap();
    EXPECT_EQ(built(), "");
    ASSERT_GE(FramesUntilLoaded(splash), 0);
    EXPECT_EQ(built(), "");
}

TEST_F(UISplashTest, ALaterVisitShowsTheStartButtonAndWaitsForATap) {
    Write("ResFileList.txt", "Prefabs/Menu/a.json\n");
    StartApp();
    // Set before MakeSplash, so the screen already sees a later visit when it wakes: no list is
    // read and the total stays 0.
    player().loadedResources = true;
    UISplash& splash = MakeSplash();
    app().Frame();
    EXPECT_TRUE(splash.btnStart->gameObject().activeSelf());
    EXPECT_FALSE(splash.loadBar->activeSelf());
    EXPECT_EQ(splash.preLoadTotalCount, 0);
    // Five idle seconds must build nothing, which shows that a later visit does not move on by
    // timer.
    app().RunFrames(5 * App::kFramesPerSecond);
    EXPECT_EQ(built(), "");
    Tap();
    app().Frame();
    EXPECT_EQ(built(), "LevelSelect");
}

}  // namespace
}  // namespace crumble::test
