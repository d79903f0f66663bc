/*
 * Checks that a frame lays out a canvas whose tree has changed and leaves its unchanged neighbour
 * alone. Two panels built alike each hold a row that counts its layout passes; the parameterised
 * test applies one entry of a table of changes to the first and reads both counters. Two further
 * tests cover a resized screen and compare an updated layout with a fresh one. The counters are
 * zeroed by hand before the frames under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UIFixture.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

namespace crumble {
namespace {

using namespace uitest;

// A row that counts how often the canvas update lays it out.
class CountingRow : public HorizontalLayoutGroup {
public:
    int passes = 0;
    // Counts the call, then hands on to the real group; without the base call the row would no
    // longer be arranged across, which the comparison of laid-out positions relies on.
    void SetLayoutHorizontal() override {
        ++passes;
        HorizontalLayoutGroup::SetLayoutHorizontal();
    }
};

// One canvas with a row of a picture and a text.
struct Panel {
    Canvas* canvas;
    RectTransform* row;
    CountingRow* layout;
    Image* picture;
    Text* label;

    explicit Panel(const std::string& name) {
        canvas = MakeCanvas(name);
        row = MakeRect(name + "Row", canvas->transform(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 80}});
        layout = row->gameObject().AddComponent<CountingRow>();
        // With the row setting its children's widths and the fitter setting the row's width, a
        // wider text reaches both the label's rectangle and the row's own.
        layout->SetChildControlWidth(true);
        row->gameObject().AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        picture = MakeImage(name + "Picture", *row, {}, kRedColor);
        label = MakeRect(name + "Label", *row)->gameObject().AddComponent<Text>();
        label->SetText("12");
    }
};

struct Change {
    const char* name;
    std::function<void(Panel&, App&)> apply;
};

std::shared_ptr<Sprite> Picture(int size) {
    return Sprite::FromPixels(PixelBuffer(size, size), "picture");
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. An entry runs on a newly built panel, so no change builds on another.
const Change kChanges[] = {
    {"SetText", [](Panel& p, App&) { p.label->SetText("1234"); }},
    {"SetFontSize", [](Panel& p, App&) { p.label->SetFontSize(40); }},
    {"SetSprite", [](Panel& p, App&) { p.picture->SetSprite(Picture(8)); }},
    {"SetActive", [](Panel& p, App&) { p.picture->gameObject().SetActive(false); }},
    {"SetEnabled", [](Panel& p, App&) { p.label->SetEnabled(false); }},
    {"SetSiblingIndex", [](Panel& p, App&) { p.label->transform().SetAsFirstSibling(); }},
    {"CreateChild", [](Panel& p, App&) { MakeRect("New", *p.row); }},
    {"SetParentOut", [](Panel& p, App&) { p.label->transform().SetParent(nullptr); }},
    {"DestroyChild",
     [](Panel& p, App& app) {
         GameObject::Destroy(&p.picture->gameObject());
         app.Frame();  // gone at the end of this frame: the next one re-lays
         // The extra frame may already have laid the row out; zeroing keeps those passes from
         // satisfying the check on the next frame.
         p.layout->passes = 0;
     }},
    {"AddComponent", [](Panel& p, App&) { p.label->gameObject().AddComponent<Image>(); }},
    {"SetSizeDelta", [](Panel& p, App&) { p.row->SetSizeDelta({300, 90}); }},
    {"SetAnchors", [](Panel& p, App&) { p.row->SetAnchors({0, 0}, {0, 0}); }},
    {"MoveThroughTransform",
     [](Panel& p, App&) { p.label->transform().SetLocalPosition({5, 5, 0}); }},
    {"SetSpacing", [](Panel& p, App&) { p.layout->SetSpacing(12); }},
    {"SetFit",
     [](Panel& p, App&) {
         p.row->gameObject().GetComponent<ContentSizeFitter>()->SetHorizontalFit(
             ContentSizeFitter::FitMode::Unconstrained);
     }},
};

class DirtyLayout : public ::testing::TestWithParam<Change> {
protected:
    App app;
    void SetUp() override { MakeCamera(); }
};

TEST_P(DirtyLayout, AChangedCanvasIsLaidOutAndAnUnchangedOneIsNot) {
    Panel changed("A");
    Panel untouched("B");
    app.RunFrames(2);
    // Shows that the counter works before the zero checks below, which would also pass for a row
    // that is never laid out.
    ASSERT_GT(changed.layout->passes, 0);
    changed.layout->passes = 0;
    untouched.layout->passes = 0;
    app.Frame();
    EXPECT_EQ(changed.layout->passes, 0) << "an idle frame lays nothing out";
    EXPECT_EQ(untouched.layout->passes, 0);

    GetParam().apply(changed, app);
    untouched.layout->passes = 0;
    app.Frame();
    EXPECT_GT(changed.layout->passes, 0) << GetParam().name;
    EXPECT_EQ(untouched.layout->passes, 0) << GetParam().name;

    // Once the change is laid out, the canvas is quiet again.
    app.Frame();
    // The frame just run is left uncounted: the frame after a change may still do follow-up
    // layout, and quiet is asked of the one after it.
    changed.layout->passes = 0;
    app.Frame();
    EXPECT_EQ(changed.layout->passes, 0) << GetParam().name;
}

std::string ChangeName(const ::testing::TestParamInfo<Change>& change) {
    return change.param.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, DirtyLayout, ::testing::ValuesIn(kChanges), ChangeName);

TEST(DirtyLayoutScreen, ANewScreenSizeLaysOutEveryCanvas) {
    App app;
    MakeCamera();
    Panel a("A");
    Panel b("B");
    app.RunFrames(2);
    a.layout->passes = 0;
    b.layout->passes = 0;
    ASSERT_TRUE(app.SetScreenSize(640, 960).ok());
    app.Frame();
    EXPECT_GT(a.layout->passes, 0);
    EXPECT_GT(b.layout->passes, 0);
}

// What the layout gives after a change is what a full layout of the same
// tree gives.
TEST(DirtyLayoutResult, MatchesAFreshLayoutOfTheSameTree) {
    App app;
    MakeCamera();
    Panel kept("A");
    app.RunFrames(2);
    kept.label->SetText("123456");
    kept.picture->SetSprite(Picture(16));
    app.Frame();
    const Rect laid = kept.row->rect();
    const Vector3 labelAt = kept.label->transform().localPosition();

    // Gets its text and sprite before its first frame, so it is laid out from the final values,
    // while the kept panel went from "12" to "123456" after two frames.
    Panel fresh("F");
    fresh.label->SetText("123456");
    fresh.picture->SetSprite(Picture(16));
    app.Frame();
    EXPECT_EQ(fresh.row->rect().width, laid.width);
    EXPECT_EQ(fresh.label->transform().localPosition().x, labelAt.x);
}

}  // namespace
}  // namespace crumble
