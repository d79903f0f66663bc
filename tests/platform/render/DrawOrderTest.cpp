#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/render/SceneFixture.h"
#include "platform/render/SortingLayers.h"

namespace crumble {
namespace {

using namespace test;

// Two squares on the same spot: which one shows.
struct OverlapCase {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
};

class DrawOrder : public ::testing::TestWithParam<OverlapCase> {
protected:
    App app;
};

TEST_P(DrawOrder, TheHigherSortKeyDrawsOnTop) {
    const OverlapCase& c = GetParam();
    Camera* camera = MakeCamera();
    MakeSprite("first", Square("#FF0000"), {}, c.firstOrder, c.firstLayer);
    MakeSprite("second", Square("#0000FF"), {}, c.secondOrder, c.secondLayer);
    const PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, *camera, {0, 0}), c.firstOnTop ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OverlapCase{"HigherOrderWins", "Default", 5, "Default", 2, true},
                      OverlapCase{"LowerOrderLoses", "Default", -1, "Default", 0, false},
                      OverlapCase{"UiLayerBeatsAnyDefaultOrder", "UI", -100, "Default", 100, true},
                      OverlapCase{"DefaultUnderUiWhateverTheOrder", "Default", 50, "UI", 0, false},
                      OverlapCase{"EqualKeysLaterCreatedOnTop", "Default", 3, "Default", 3, false},
                      OverlapCase{"LayerNamesIgnoreCase", "ui", 0, "default", 9, true}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(DrawOrderTie, AnInstantiatedCopyDrawsAfterItsOriginal) {
    App app;
    Camera* camera = MakeCamera();
    SpriteRenderer* original = MakeSprite("original", Square("#FF0000"), {}, 3);
    GameObject* copy = GameObject::Instantiate(original->gameObject());
    copy->GetComponent<SpriteRenderer>()->SetSprite(Square("#0000FF"));
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kBlue);
    // Raising the original's order brings it back on top.
    original->SetSortingOrder(4);
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kRed);
}

TEST(DrawOrderTie, AnUnknownSortingLayerIsLoggedAndDrawsOnDefault) {
    App app;
    LogCapture log;
    SpriteRenderer* sprite = MakeSprite("typo", Square("#FF0000"), {}, 0, "Foreground");
    EXPECT_EQ(sprite->sortingLayer(), SortingLayers::Default);
    EXPECT_TRUE(log.Has("unknown sorting layer 'Foreground' on 'typo'"));
}

// Things that must keep a sprite off the screen.
struct HiddenCase {
    const char* name;
    void (*hide)(SpriteRenderer&);
};

class HiddenSprite : public ::testing::TestWithParam<HiddenCase> {
protected:
    App app;
};

TEST_P(HiddenSprite, DrawsNothing) {
    Camera* camera = MakeCamera();
    GameObject* parent = GameObject::Create("parent");
    SpriteRenderer* sprite = MakeSprite("sprite", Square("#FF0000"));
    sprite->transform().SetParent(&parent->transform());
    ASSERT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kRed);
    GetParam().hide(*sprite);
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenSprite,
    ::testing::Values(
        HiddenCase{"DisabledRenderer", [](SpriteRenderer& s) { s.SetEnabled(false); }},
        HiddenCase{"InactiveObject", [](SpriteRenderer& s) { s.gameObject().SetActive(false); }},
        HiddenCase{
            "InactiveParent",
            [](SpriteRenderer& s) { s.transform().parent()->gameObject().SetActive(false); }},
        HiddenCase{"NoSprite", [](SpriteRenderer& s) { s.SetSprite(nullptr); }},
        HiddenCase{"FullyTransparent", [](SpriteRenderer& s) { s.SetColor(Color(1, 1, 1, 0)); }},
        HiddenCase{"ScaledToNothing",
                   [](SpriteRenderer& s) {
                       s.transform().SetLocalScale({0, 0, 1});
                   }}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(CullingMask, EachCameraDrawsOnlyTheLayersInItsMask) {
    App app;
    Camera* world = MakeCamera(10, {0, 0, -10}, "World Camera");
    world->SetCullingMask(Layers::Mask(Layers::Default));
    Camera* ui = MakeCamera(10, {0, 0, -10}, "UI Camera");
    ui->SetDepth(1);
    ui->SetClearFlags(Camera::ClearFlags::Nothing);
    ui->SetCullingMask(Layers::Mask(Layers::UI));

    MakeSprite("board", Square("#FF0000"), {-3, 0});
    SpriteRenderer* panel = MakeSprite("panel", Square("#0000FF"), {3, 0});
    panel->gameObject().SetLayer(Layers::UI);
    SpriteRenderer* effect = MakeSprite("effect", Square("#00FF00"), {0, 4});
    effect->gameObject().SetLayer(Layers::FX);

    const PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, *world, {-3, 0}), kRed);
    EXPECT_EQ(PixelAt(picture, *world, {3, 0}), kBlue);
    EXPECT_EQ(PixelAt(picture, *world, {0, 4}), kBackground);  // no camera draws FX

    // A UI object on the same spot as a board object is drawn by the later
    // camera, so it shows over the board whatever the sorting says.
    panel->transform().SetPosition({-3, 0, 0});
    panel->SetSortingOrder(-10);
    EXPECT_EQ(PixelAt(Capture(app), *world, {-3, 0}), kBlue);
}

TEST(CullingMask, HiddenFromAMaskThatSkipsTheLayer) {
    App app;
    Camera* camera = MakeCamera();
    camera->SetCullingMask(Layers::kEverything & ~Layers::Mask(Layers::FX));
    SpriteRenderer* sprite = MakeSprite("sprite", Square("#FF0000"));
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kRed);
    sprite->gameObject().SetLayer(Layers::FX);
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kBackground);
}

TEST(CameraOrder, DepthOrdersCamerasAndViewportsClipThem) {
    App app;
    // The later camera in creation order draws first because of its depth.
    Camera* top = MakeCamera(10, {0, 0, -10}, "Top");
    top->SetDepth(5);
    top->SetRect({0, 0.5f, 1, 0.5f});
    top->SetBackgroundColor(Color::FromRgba8(0, 255, 0));
    Camera* full = MakeCamera(10, {0, 0, -10}, "Full");
    full->SetDepth(-1);
    MakeSprite("sprite", Square("#FF0000"));

    const PixelBuffer picture = Capture(app);
    // The upper half is the top camera's: its green clears over the full
    // camera's red square, then draws the square again in its own projection.
    EXPECT_EQ(picture.At(10, 10), kGreen);
    EXPECT_EQ(picture.At(10, 1270), kBackground);
    // The full camera's square sits at the screen centre; the top camera's
    // square at the centre of its viewport, three quarters up.
    EXPECT_EQ(picture.At(360, 700), kRed);
    EXPECT_EQ(picture.At(360, 320), kRed);
    EXPECT_EQ(picture.At(360, 500), kGreen);
}

}  // namespace
}  // namespace crumble
