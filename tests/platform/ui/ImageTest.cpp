/*
 * Draws one image under different settings, captures the screen and compares single pixels to see
 * which parts were filled. The tests change the shared red image and sample points chosen clear of
 * the expected edges. A captured picture is a snapshot, so a changed setting needs a new capture.
 * The native size test reads the rectangle alone and captures nothing.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

namespace crumble {
namespace {

using namespace uitest;

// A 400x400 image in the middle of the screen: 160..560 across, 440..840 up.
class ImageDraw : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        Canvas* canvas = MakeCanvas();
        image_ =
            MakeImage("Image", canvas->transform(),
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, kRedColor);
    }

    // Asks for an exact match with kRed; whatever else shows there, background included, counts as
    // not filled.
    bool Filled(const PixelBuffer& picture, Vector2 at) { return PixelAt(picture, at) == kRed; }

    App app_;
    Image* image_ = nullptr;
};

struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    bool topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(ImageDraw, ARadialFillSweepsFromItsOriginAroundTheCentre) {
    // A quarter turn covers one quarter of the square. From the left counter-clockwise the sweep
    // runs down, right and up, so 0.75 fills bottom left, bottom right and top right and leaves
    // the top left empty.
    const RadialCase cases[] = {
        {Image::Radial360Top, true, 0.25f, false, true, false, false},
        {Image::Radial360Top, false, 0.25f, true, false, false, false},
        {Image::Radial360Top, true, 0.5f, false, true, false, true},
        {Image::Radial360Bottom, true, 0.25f, false, false, true, false},
        {Image::Radial360Right, true, 0.25f, false, false, false, true},
        {Image::Radial360Left, false, 0.75f, false, true, true, true},
        {Image::Radial360Top, true, 1, true, true, true, true},
        {Image::Radial360Top, true, 0, false, false, false, false},
    };
    image_->SetType(Image::Type::Filled);
    image_->SetFillMethod(Image::FillMethod::Radial360);
    for (const RadialCase& c : cases) {
        image_->SetFillOrigin(c.origin);
        image_->SetFillClockwise(c.clockwise);
        image_->SetFillAmount(c.amount);
        const PixelBuffer picture = Capture(app_);
        const std::string what = "origin " + std::to_string(c.origin) +
                                 (c.clockwise ? " clockwise " : " counter-clockwise ") +
                                 std::to_string(c.amount);
        // The points lie 100 from the centre on both axes, the middle of each 200-unit quarter,
        // away from the edges of the sweep.
        EXPECT_EQ(Filled(picture, {260, 740}), c.topLeft) << what << ": top left";
        EXPECT_EQ(Filled(picture, {460, 740}), c.topRight) << what << ": top right";
        EXPECT_EQ(Filled(picture, {260, 540}), c.bottomLeft) << what << ": bottom left";
        EXPECT_EQ(Filled(picture, {460, 540}), c.bottomRight) << what << ": bottom right";
    }
}

TEST_F(ImageDraw, AnEighthOfARadialFillStopsAtTheCorner) {
    image_->SetType(Image::Type::Filled);
    image_->SetFillMethod(Image::FillMethod::Radial360);
    image_->SetFillOrigin(Image::Radial360Top);
    // An eighth is 45 degrees, which from the middle of the top edge reaches the corner. The first
    // point lies at about 38 degrees, inside; the second at about 52, past it. The direction is
    // left at its default, which these points expect to be clockwise.
    image_->SetFillAmount(0.125f);
    const PixelBuffer picture = Capture(app_);
    EXPECT_TRUE(Filled(picture, {360 + 150, 640 + 190}));   // under the top edge
    EXPECT_FALSE(Filled(picture, {360 + 190, 640 + 150}));  // beside the right edge
    EXPECT_FALSE(Filled(picture, {360 - 20, 640 + 190}));   // left of the start
}

struct LinearCase {
    Image::FillMethod method;
    int origin;
    Vector2 filled, empty;
};

TEST_F(ImageDraw, ALinearFillShowsAPartCutFromOneSide) {
    const LinearCase cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {220, 640}, {340, 640}},
        {Image::FillMethod::Horizontal, Image::Right, {500, 640}, {380, 640}},
        {Image::FillMethod::Vertical, Image::Bottom, {360, 500}, {360, 620}},
        {Image::FillMethod::Vertical, Image::Top, {360, 780}, {360, 660}},
    };
    image_->SetType(Image::Type::Filled);
    // 0.3 of 400 is 120, so from the left the red spans 160..280. The points sit 60 to either side
    // of the cut, 220 in and 340 out.
    image_->SetFillAmount(0.3f);
    for (const LinearCase& c : cases) {
        image_->SetFillMethod(c.method);
        image_->SetFillOrigin(c.origin);
        const PixelBuffer picture = Capture(app_);
        EXPECT_TRUE(Filled(picture, c.filled)) << "origin " << c.origin << " at " << c.filled;
        EXPECT_FALSE(Filled(picture, c.empty)) << "origin " << c.origin << " at " << c.empty;
    }
}

TEST_F(ImageDraw, ASlicedImageKeepsItsBorderWhileTheMiddleStretches) {
    // Red all round a 10-pixel frame, green inside.
    image_->SetSprite(
        SvgSprite("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'>"
                  "<rect width='30' height='30' fill='#FF0000'/>"
                  "<rect x='10' y='10' width='10' height='10' fill='#00FF00'/></svg>"));
    // The fixture tints the image red; white lets the picture's own red and green show.
    image_->SetColor(Color::white());
    image_->SetType(Image::Type::Sliced);
    // With a 10-wide border kept unscaled, x 215 is 5 in, on the frame, and 225 is 15 in, already
    // on the stretched middle.
    image_->SetBorder({10, 10, 10, 10});
    image_->rectTransform().SetSizeDelta({300, 100});  // 210..510 across, 590..690 up
    const PixelBuffer picture = Capture(app_);
    EXPECT_EQ(PixelAt(picture, {215, 640}), kRed);
    EXPECT_EQ(PixelAt(picture, {225, 640}), kGreen);  // stretched, the frame would be 100 wide
    EXPECT_EQ(PixelAt(picture, {495, 640}), kGreen);
    EXPECT_EQ(PixelAt(picture, {505, 640}), kRed);
    EXPECT_EQ(PixelAt(picture, {360, 685}), kRed);
    EXPECT_EQ(PixelAt(picture, {360, 675}), kGreen);
}

TEST_F(ImageDraw, NativeSizeIsThePicturesPixelSize) {
    image_->SetSprite(
        SvgSprite("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='20'/>"));
    image_->SetNativeSize();
    EXPECT_EQ(image_->rectTransform().sizeDelta(), (Vector2{48, 20}));
    // The multiplier divides the picture's size: 48 / 2 = 24 and 20 / 2 = 10.
    image_->SetPixelsPerUnitMultiplier(2);
    image_->SetNativeSize();
    EXPECT_EQ(image_->rectTransform().sizeDelta(), (Vector2{24, 10}));
}

TEST_F(ImageDraw, PreserveAspectFitsThePictureInsideTheRectangle) {
    image_->SetSprite(
        SvgSprite("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                  "<rect width='64' height='64' fill='#00FF00'/></svg>"));
    image_->SetColor(Color::white());
    // The square picture fits into 400x200 as 200x200 in the middle, 260..460 across: x 450 is on
    // it and 510 shows the background. Without the setting it stretches to 160..560 and covers
    // 510.
    image_->rectTransform().SetSizeDelta({400, 200});
    image_->SetPreserveAspect(true);
    PixelBuffer picture = Capture(app_);
    EXPECT_EQ(PixelAt(picture, {360 + 90, 640}), kGreen);
    EXPECT_EQ(PixelAt(picture, {360 + 150, 640}), kBackground);
    image_->SetPreserveAspect(false);
    picture = Capture(app_);
    EXPECT_EQ(PixelAt(picture, {360 + 150, 640}), kGreen);
}

}  // namespace
}  // namespace crumble
