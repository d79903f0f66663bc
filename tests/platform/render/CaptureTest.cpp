/*
 * Exercises the ways a frame becomes pixels: saved to a PNG, written by a run with a capture
 * setting, returned in memory, or read straight from the renderer. The tests that write a file
 * load it again and compare colours at projected world points, so encoding, orientation and colour
 * are checked together. Files go to the temp folder and are removed before the loaded result is
 * asserted on, so a failed load leaves none behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SceneFixture.h"

namespace crumble {
namespace {

using namespace test;

// The process id keeps test processes running side by side off each other's files; within one
// process the name has to differ.
std::filesystem::path TempPng(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("crumble-capture-" + std::to_string(::getpid()) + "-" + name + ".png");
}

// A missing file or one shorter than eight bytes puts the stream in a failed state, so both give
// false.
bool HasPngSignature(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// Steps one world unit to the right every frame.
class Walker : public Component {
protected:
    void Update() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
};

TEST(Capture, WritesAPngOfTheScreenWithItsColours) {
    App app;
    Camera* camera = MakeCamera();
    MakeSprite("left", Square("#FF0000"), {-4, 0});
    MakeSprite("right", Square("#0000FF"), {4, 6});
    const auto file = TempPng("colours");
    ASSERT_TRUE(app.SaveCapture(file).ok());
    ASSERT_TRUE(HasPngSignature(file));

    auto picture = PixelBuffer::LoadImage(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(picture.ok()) << picture.error();
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
    EXPECT_EQ(PixelAt(*picture, *camera, {-4, 0}), kRed);
    // This square is off centre both ways, so a picture mirrored or turned upside down would show
    // background here.
    EXPECT_EQ(PixelAt(*picture, *camera, {4, 6}), kBlue);
    EXPECT_EQ(PixelAt(*picture, *camera, {0, -6}), kBackground);
    EXPECT_EQ(picture->At(0, 0), kBackground);
}

TEST(Capture, TheCaptureSettingWritesFrameNOfARun) {
    Settings settings = App::HeadlessSettings();
    settings.frames = 5;
    settings.capture = TempPng("run").string();
    App app(settings);
    Camera* camera = MakeCamera();
    SpriteRenderer* walker = MakeSprite("walker", Square("#00FF00"), {-4, 0});
    walker->gameObject().AddComponent<Walker>();

    // The saved picture has to include the fifth Update: the square's centre is then at -4 + 5 = 1
    // and it covers x from 0 to 2, clear of where it began.
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.clock().frameCount(), 5);
    auto picture = PixelBuffer::LoadImage(settings.capture);
    std::filesystem::remove(settings.capture);
    ASSERT_TRUE(picture.ok()) << picture.error();
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(PixelAt(*picture, *camera, {1, 0}), kGreen);  // five steps from -4
    EXPECT_EQ(PixelAt(*picture, *camera, {-4, 0}), kBackground);
}

TEST(Capture, AnUnwritableFileIsAnErrorNamingIt) {
    App app;
    MakeCamera();
    // A missing folder makes the save fail even for a user who may write anywhere.
    const Status saved = app.SaveCapture("/nonexistent-folder/shot.png");
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("/nonexistent-folder/shot.png"), std::string::npos)
        << saved.error();
}

TEST(Capture, WithNoCameraTheScreenIsBlack) {
    App app;
    MakeSprite("unseen", Square("#FF0000"));
    const PixelBuffer picture = Capture(app);
    // Alpha 255 sets this drawn but empty frame apart from the all-zero pixels of one that was
    // never drawn, as in the next test.
    EXPECT_EQ(picture.At(360, 640), (Rgba8{0, 0, 0, 255}));
}

TEST(Capture, HeadlessFramesDrawOnlyWhenAsked) {
    App app;
    Camera* camera = MakeCamera();
    MakeSprite("sprite", Square("#FF0000"));
    app.Frame();
    // Read from the renderer directly, because Capture() draws a frame of its own and would hide
    // the difference.
    auto untouched = app.renderer().ReadPixels();
    ASSERT_TRUE(untouched.ok());
    EXPECT_EQ(untouched->At(360, 640), (Rgba8{0, 0, 0, 0}));  // nothing drawn yet
    app.SetDrawEveryFrame(true);
    app.Frame();
    auto drawn = app.renderer().ReadPixels();
    ASSERT_TRUE(drawn.ok());
    EXPECT_EQ(PixelAt(*drawn, *camera, {0, 0}), kRed);
}

}  // namespace
}  // namespace crumble
