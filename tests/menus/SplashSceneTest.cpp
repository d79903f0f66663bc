/*
 * Runs the start scene in two ways: built directly from its template to follow the preload to its
 * end, and loaded by name to see what survives a change of scene. Both tests register the
 * component types before anything is built, create their own app and advance it by hand, frame by
 * frame. Both also put the minimum log level back at the end, since it is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/MenuComponents.h"
#include "ui/menus/MenuScenes.h"
#include "ui/menus/UISplash.h"

namespace crumble::test {
namespace {

// The shipped start scene: every part the start screen drives is there, and
// the whole shipped preload list loads through the background loader.
TEST(SplashScene, TheShippedSceneIsWiredAndPreloadsEverything) {
    // A static local runs its initializer once, however often the test is repeated in one process.
    // The other test has a static of its own, so registration has to tolerate being run twice.
    static const bool registered = [] {
        RegisterFrameworkComponents();
        RegisterMenuComponents();
        return true;
    }();
    (void)registered;
    App app;
    // The resource manager is created before the scene, so it is in place when the start screen
    // begins its preload.
    GameObject::Create("ResMgr")->AddComponent<ResMgr>(4);
    LogCapture log;
    MenuScenes::Build(MenuScenes::kSplashTemplate);
    app.Frame();
    const UISplash* splash = GameObject::FindObjectOfType<UISplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->btnStart);
    EXPECT_TRUE(splash->loadBar);
    EXPECT_TRUE(splash->progressBar);
    EXPECT_TRUE(splash->btnMusicOn && splash->btnMusicOff && splash->btnSoundOn &&
                splash->btnSoundOff);
    // Right after the first frame the preload is still under way, so the start button has to be
    // hidden.
    EXPECT_FALSE(splash->btnStart->gameObject().activeSelf());
    EXPECT_GT(splash->preLoadTotalCount, 100);
    // The limit is 120 seconds of frames, so a stalled preload ends in the failed expectation
    // below instead of hanging. Waiting for pending loads before each frame ties progress to
    // frames and not to the speed of the disk.
    for (int frame = 0; frame < 120 * App::kFramesPerSecond && !splash->loadComplete; ++frame) {
        Resources::WaitForPendingLoads();
        app.Frame();
    }
    EXPECT_TRUE(splash->loadComplete);
    EXPECT_EQ(splash->loadedCount, splash->preLoadTotalCount);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
    Log::SetMinimumLevel(Log::Level::Info);  // the start screen quiets a player's log
}

// The next scene keeps the panel registry and nothing else of the start scene.
TEST(SplashScene, OnlyThePanelRegistryOutlivesTheStartScene) {
    static const bool registered = [] {
        RegisterFrameworkComponents();
        RegisterMenuComponents();
        return true;
    }();
    (void)registered;
    App app;
    // Scenes are requested by name below, so their builders have to be registered first.
    MenuScenes::Register();
    app.scenes().RequestLoad(std::string(MenuScenes::kSplash));
    app.Frame();
    ASSERT_NE(GameObject::FindObjectOfType<UISplash>(), nullptr);
    // The address is kept to prove identity: a second registry built by the next scene would be
    // non-null too, but would not compare equal.
    const UIManager* registry = UIManager::Instance();
    ASSERT_NE(registry, nullptr);
    app.scenes().RequestLoad(std::string(MenuScenes::kLevelSelect));
    app.Frame();
    app.Frame();
    EXPECT_EQ(GameObject::FindObjectOfType<UISplash>(), nullptr);
    EXPECT_EQ(UIManager::Instance(), registry);
    Log::SetMinimumLevel(Log::Level::Info);
}

}  // namespace
}  // namespace crumble::test
