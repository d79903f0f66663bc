/*
 * Checks the orthographic mapping between world units and screen pixels in both directions, ties
 * it to where pixels are really drawn, and pins which camera counts as the main one. Each test
 * builds its App first and then makes cameras through the scene fixture, which hands back raw
 * pointers the tests do not delete. Screen points are measured from the bottom-left while captured
 * pixels are addressed from the top row, so comparing the two needs a flip of y.
 */
#include <gtest/gtest.h>

#include "platform/render/SceneFixture.h"
#include "platform/render/Screen.h"

namespace crumble {
namespace {

using namespace test;

struct ProjectionCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    // Half the height of the view in world units, so 5 shows 10 units from bottom to top.
    float orthographicSize;
    Vector3 cameraPosition;
    // Fractions of the screen as x, y, width and height, with y counted from the bottom.
    Rect viewport;
    Vector3 world;
    Vector2 screen;  // expected, pixels from the bottom-left
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, MapsKnownPointsAndBack) {
    const ProjectionCase& c = GetParam();
    App app;
    ASSERT_TRUE(app.SetScreenSize(c.screenWidth, c.screenHeight).ok());
    ASSERT_EQ(Screen::width(), c.screenWidth);
    Camera* camera = MakeCamera(c.orthographicSize, c.cameraPosition);
    camera->SetRect(c.viewport);

    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
    // Screen z is the distance in front of the camera in world units, 3 - (-10) = 13 for
    // CameraMoved. The inverse below takes it in again and has to give back the world z.
    EXPECT_NEAR(screen.z, c.world.z - c.cameraPosition.z, 1e-4);

    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, c.world.z, 1e-4);
}

// UpRightOfCentre works out as 360 + 2 * 64 = 488 and 640 + 3 * 64 = 832. With the camera at (1,
// 1), LandscapeBottomLeft gives 600 + (-6.5 - 1) * 80 = 0 and 400 + (-4 - 1) * 80 = 0. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(
        // 1280 px over 20 units: 64 px a unit, the centre at (360, 640).
        ProjectionCase{"CentreOfReferenceScreen",
                       720,
                       1280,
                       10,
                       {0, 0, -10},
                       {0, 0, 1, 1},
                       {0, 0, 0},
                       {360, 640}},
        ProjectionCase{
            "UpRightOfCentre", 720, 1280, 10, {0, 0, -10}, {0, 0, 1, 1}, {2, 3, 0}, {488, 832}},
        ProjectionCase{
            "TopEdge", 720, 1280, 10, {0, 0, -10}, {0, 0, 1, 1}, {0, 10, 0}, {360, 1280}},
        ProjectionCase{
            "CameraMoved", 720, 1280, 10, {5, -2, -10}, {0, 0, 1, 1}, {5, -2, 3}, {360, 640}},
        // A wider screen at the same size: 800 px over 10 units is 80 px a unit.
        ProjectionCase{
            "LandscapeScreen", 1200, 800, 5, {0, 0, -10}, {0, 0, 1, 1}, {-5, 5, 0}, {200, 800}},
        ProjectionCase{
            "LandscapeBottomLeft", 1200, 800, 5, {1, 1, -10}, {0, 0, 1, 1}, {-6.5f, -4, 0}, {0, 0}},
        // A viewport on the lower half: 640 px over 10 units, centre (360, 320).
        ProjectionCase{"LowerHalfViewport",
                       720,
                       1280,
                       5,
                       {0, 0, -10},
                       {0, 0, 1, 0.5f},
                       {1, 1, 0},
                       {424, 384}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(CameraProjection, RoundTripsAcrossTheScreen) {
    App app;
    // The view covers y from -6.65 to 6.15 while the loop runs from -12 to 10.5, so many points
    // lie off the screen: neither direction may clamp.
    Camera* camera = MakeCamera(6.4f, {1.5f, -0.25f, -10});
    for (float x = -7; x <= 7; x += 1.75f) {
        for (float y = -12; y <= 12; y += 2.5f) {
            const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({x, y, 0}));
            EXPECT_NEAR(back.x, x, 1e-4);
            EXPECT_NEAR(back.y, y, 1e-4);
        }
    }
}

TEST(CameraProjection, DrawnPixelsLandWhereTheProjectionSays) {
    App app;
    ASSERT_TRUE(app.SetScreenSize(600, 800).ok());
    Camera* camera = MakeCamera(4, {1, 1, -10});
    // A one-unit square (64 px at 64 per unit) at world (2, 3): 100 px per unit here.
    MakeSprite("spot", Square("#FF0000", 64), {2, 3, 0});
    const PixelBuffer picture = Capture(app);
    ASSERT_EQ(picture.width(), 600);
    ASSERT_EQ(picture.height(), 800);
    // Half the screen plus the offset from the camera: 300 + (2 - 1) * 100 = 400 and 400 + (3 - 1)
    // * 100 = 600.
    const Vector3 centre = camera->WorldToScreenPoint({2, 3, 0});
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 600);
    // From the top: row 800 - 600 = 200; the square spans 350..450 and 150..250.
    EXPECT_EQ(picture.At(400, 200), kRed);
    // The probes stay a few pixels off the edges, so they do not depend on how the border pixels
    // are covered.
    EXPECT_EQ(picture.At(352, 152), kRed);
    EXPECT_EQ(picture.At(447, 247), kRed);
    EXPECT_EQ(picture.At(347, 200), kBackground);
    EXPECT_EQ(picture.At(400, 253), kBackground);
}

TEST(MainCamera, PrefersTheMarkedCameraElseTheFirstLiveOne) {
    App app;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(5, {}, "first");
    Camera* second = MakeCamera(5, {}, "second");
    EXPECT_EQ(Camera::main(), first);
    second->SetMain(true);
    EXPECT_EQ(Camera::main(), second);
    // The marked camera loses its place without SetMain(false). Once the other camera's object is
    // inactive too, the answer is null rather than a camera that cannot draw.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace crumble
