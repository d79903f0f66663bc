/*
 * Runs a GameCamera beside a Camera for one frame and checks what the fit does to the camera's
 * orthographic size and to the background's scale. The width on show is 2 * size * width / height.
 * When that is less than devWidth, the size grows until the two match, and the background grows by
 * the same factor. The screen size is set before the first frame, because the fit happens in that
 * frame and is not repeated.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "services/GameCamera.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

struct FitCase {
    const char* what;
    int width, height;  // screen pixels
    float size;         // the scene's orthographic size
    float devWidth;
    float sizeAfter;
    float backgroundGrowth;
};

// Fits once, at start, and never again.
TEST(GameCameraTest, ANarrowScreenGetsATallerViewAndABiggerBackground) {
    // The case that is exactly wide enough shows 2 * 6.4 * 1 = 12.8 units, so equality must leave
    // the size alone.
    const FitCase cases[] = {
        // 11.25 units show across 1080x1920 at size 10: too few for 12.8.
        {"tall phone", 1080, 1920, 10, 12.8f, 12.8f / 1.125f, 12.8f / 1.125f / 10},
        {"the reference screen", 720, 1280, 10, 12.8f, 12.8f / 1.125f, 12.8f / 1.125f / 10},
        // 15 units show across 1536x2048: wide enough, nothing changes.
        {"tablet", 1536, 2048, 10, 12.8f, 10, 1},
        {"exactly wide enough", 1280, 1280, 6.4f, 12.8f, 6.4f, 1},
        {"another design width", 1080, 1920, 10, 16, 16 / 1.125f, 16 / 1.125f / 10},
    };
    for (const FitCase& c : cases) {
        App app;
        ASSERT_TRUE(app.SetScreenSize(c.width, c.height).ok()) << c.what;
        GameObject* background = GameObject::Create("Background");
        // Three different scales show that each axis is multiplied by the same factor, not set to
        // it.
        background->transform().SetLocalScale({2, 3, 1});
        GameObject* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(c.size);
        auto* fit = object->AddComponent<GameCamera>();
        fit->devWidth = c.devWidth;
        fit->background = &background->transform();

        app.Frame();
        EXPECT_NEAR(camera->orthographicSize(), c.sizeAfter, 1e-4) << c.what;
        EXPECT_NEAR(background->transform().localScale().x, 2 * c.backgroundGrowth, 1e-4) << c.what;
        EXPECT_NEAR(background->transform().localScale().y, 3 * c.backgroundGrowth, 1e-4) << c.what;
        EXPECT_NEAR(background->transform().localScale().z, 1 * c.backgroundGrowth, 1e-4) << c.what;

        // Putting the old size back makes the view too narrow again, so a fit in a later frame
        // would show.
        camera->SetOrthographicSize(c.size);
        app.RunFrames(3);
        EXPECT_EQ(camera->orthographicSize(), c.size) << c.what << ": fitted again";
    }
}

TEST(GameCameraTest, WithoutABackgroundOnlyTheCameraChanges) {
    App app;
    ASSERT_TRUE(app.SetScreenSize(1080, 1920).ok());
    GameObject* object = GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(10);
    object->AddComponent<GameCamera>();
    app.Frame();
    // devWidth is not set here, so this also pins its default: 12.8 / 1.125 = 11.3778.
    EXPECT_NEAR(camera->orthographicSize(), 11.3778f, 1e-3);
}

TEST(GameCameraTest, NoCameraToFitIsLoggedWithTheObject) {
    test::LogCapture log;
    App app;
    GameObject::Create("Stage")->AddComponent<GameCamera>();
    app.Frame();
    EXPECT_EQ(log.Errors({"GameCamera", "Stage", "no Camera"}), 1);
}

}  // namespace
}  // namespace crumble
