/*
 * Tests the water ripple that WaterWaveEffect draws over the camera's picture. StartWave turns a
 * world point into screen fractions through the main camera and hands them to the ripple, and from
 * then on each frame makes the ring wider and copies the public fields across. The fixture sets up
 * a main camera with the effect on the same object and runs one frame, which the ripple needs in
 * order to exist. The tests then read the values back from the ripple.
 */
#include <gtest/gtest.h>

#include "platform/anim/RippleEffect.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "services/WaterWaveEffect.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

class WaterWaveEffectTest : public ::testing::Test {
protected:
    WaterWaveEffectTest() {
        GameObject* object = GameObject::Create("Main Camera");
        // The camera stands away from the origin, so a conversion that forgot its position would
        // not give 0.5, 0.5 for the middle.
        object->transform().SetPosition({4, -2, -10});
        camera = object->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5);
        wave = object->AddComponent<WaterWaveEffect>();
        app.Frame();  // starts: the ripple is made
    }

    // Follows a pointer that is set during the first frame, so it may be used only after that
    // frame has run.
    RippleEffect& ripple() { return *wave->ripple(); }

    test::LogCapture log;
    App app;  // 720 x 1280
    Camera* camera;
    WaterWaveEffect* wave;
};

TEST_F(WaterWaveEffectTest, TheRippleCentreIsWhereTheMainCameraShowsThePoint) {
    // The orthographic size of 5 is half the height of the view; times the aspect 720 / 1280 =
    // 0.5625 it gives 2.8125 for half the width.
    const float halfWidth = 5 * 720.0f / 1280;  // half the view across
    struct Case {
        const char* what;
        Vector3 world;
        float x, y;  // screen fractions from the bottom-left
    };
    // For "halfway up", y 0.5 is 2.5 above the camera's -2, half of the upper 5 units, so the
    // fraction is 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {"the middle", {4, -2, 0}, 0.5f, 0.5f},
        {"the top-right corner", {4 + halfWidth, 3, 0}, 1, 1},
        {"the bottom-left corner", {4 - halfWidth, -7, 0}, 0, 0},
        {"halfway up", {4, 0.5f, 0}, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        wave->StartWave(c.world);
        EXPECT_NEAR(wave->startPos[0], c.x, 1e-5) << c.what;
        EXPECT_NEAR(wave->startPos[1], c.y, 1e-5) << c.what;
        EXPECT_EQ(wave->startPos[2], 0) << c.what;
        EXPECT_EQ(wave->startPos[3], 0) << c.what;
        // No frame is run in between: StartWave itself passes the centre on.
        const auto pushed = ripple().GetVector("_startPos");
        EXPECT_NEAR(pushed[0], c.x, 1e-5) << c.what;
        EXPECT_NEAR(pushed[1], c.y, 1e-5) << c.what;
    }
}

TEST_F(WaterWaveEffectTest, TheRingGrowsByWaveSpeedEachSecondFromTheStart) {
    // Half a second passes before the start, so a distance counted from the beginning of the app
    // would come out too large.
    app.RunFrames(30);
    wave->StartWave({4, -2, 0});
    EXPECT_EQ(ripple().GetFloat("_curWaveDis"), 0);
    struct Case {
        int frames;  // since the start
        float distance;
    };
    // The ring grows by 0.3 a second, and 30 frames are half a second, hence 0.15.
    const Case cases[] = {{30, 0.15f}, {60, 0.3f}, {120, 0.6f}};
    int run = 0;
    for (const Case& c : cases) {
        // The table counts frames from the start of the wave, so just the difference is run: 30,
        // then 30, then 60.
        app.RunFrames(c.frames - run);
        run = c.frames;
        EXPECT_NEAR(ripple().GetFloat("_curWaveDis"), c.distance, 1e-5) << c.frames;
    }
    // A new start begins again from nothing.
    wave->StartWave({4, -2, 0});
    EXPECT_EQ(ripple().GetFloat("_curWaveDis"), 0);
}

TEST_F(WaterWaveEffectTest, TheFieldsReachTheRippleEveryFrame) {
    wave->distanceFactor = 12;
    wave->timeFactor = -4;
    wave->totalFactor = 2.5f;
    wave->waveWidth = 0.1f;
    // The fields are plain members without setters; their new values reach the ripple when the
    // next frame runs.
    app.Frame();
    EXPECT_EQ(ripple().GetFloat("_distanceFactor"), 12);
    EXPECT_EQ(ripple().GetFloat("_timeFactor"), -4);
    EXPECT_EQ(ripple().GetFloat("_totalFactor"), 2.5f);
    EXPECT_EQ(ripple().GetFloat("_waveWidth"), 0.1f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(WaterWaveEffectTest, SwitchedOffThePictureIsLeftAlone) {
    EXPECT_TRUE(ripple().enabled());
    // Enabling and disabling pass to the ripple at once, with no frame needed.
    wave->SetEnabled(false);
    EXPECT_FALSE(ripple().enabled());
    wave->SetEnabled(true);
    EXPECT_TRUE(ripple().enabled());
}

TEST_F(WaterWaveEffectTest, WithoutAMainCameraTheStartIsLoggedAndIgnored) {
    // This destroys the fixture's effect along with the camera, so neither wave nor camera may be
    // used from here on, and the test makes an effect of its own.
    GameObject::DestroyImmediate(&camera->gameObject());
    GameObject* object = GameObject::Create("Effect holder");
    auto* lone = object->AddComponent<WaterWaveEffect>();
    lone->StartWave({1, 1, 0});
    EXPECT_EQ(log.Errors({"WaterWaveEffect", "no main camera"}), 1);
    // The start point still has its initial 0.5, so the refused call changed nothing.
    EXPECT_EQ(lone->startPos[0], 0.5f);
}

}  // namespace
}  // namespace crumble
