/*
 * Checks text from its markup to its pixels. The first test compares the spans that the parser
 * returns for a table of strings. The rest share a fixture with one label on a canvas: some read
 * its layout directly, others capture a frame and measure the area covered by red or green pixels.
 * Settings are changed on the same label within a test, so layout and drawing must follow each
 * change.
 */
#include <gtest/gtest.h>

#include <climits>

#include "UIFixture.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace crumble {
namespace {

using namespace uitest;
using Span = RichText::Span;
using Style = RichText::Style;

// The third field is false here and true in Coloured, as in each span below whose words stand in a
// colour tag.
constexpr Style kBase{20, Color::white(), false, false};

Style Sized(int size) {
    Style s = kBase;
    s.size = size;
    return s;
}
Style Coloured(Color c, int size = 20, bool bold = false) {
    return {size, c, true, bold};
}
Style Bold(int size = 20) {
    Style s = Sized(size);
    s.bold = true;
    return s;
}

// The number that ends each span is where its words begin in the source, counted in bytes with the
// tags included. In "∞ <size=10>x</size>" the sign takes 3 bytes, the space 1 and the tag 9, so x
// begins at 13.
struct MarkupCase {
    const char* text;
    bool markup;
    std::vector<Span> spans;
};

TEST(RichTextParse, TagsStyleTheirWordsAndAnythingElseShowsAsWritten) {
    const Color blue{0, 0, 1, 1};
    // Nested tags add to the style around them, and closing one returns to that style: c is size
    // 30, blue and bold, while d is only size 30. A tag left open holds to the end of the text.
    // Unknown tags, bad values and stray closing tags stay in the text as one unstyled span, and
    // an empty text gives no spans.
    const MarkupCase cases[] = {
        {"plain words", true, {{"plain words", kBase, 0}}},
        {"<b>bold</b> then not", true, {{"bold", Bold(), 3}, {" then not", kBase, 11}}},
        {"<size=40>big</size>", true, {{"big", Sized(40), 9}}},
        {"<color=#FF000080>half red</color>",
         true,
         {{"half red", Coloured(Color::FromRgba8(255, 0, 0, 128)), 17}}},
        {"<color=#00ff00>green</color>", true, {{"green", Coloured({0, 1, 0, 1}), 15}}},
        {"<size=30>a<color=#0000FF>b<b>c</b></color>d</size>",
         true,
         {{"a", Sized(30), 9},
          {"b", Coloured(blue, 30), 25},
          {"c", Coloured(blue, 30, true), 29},
          {"d", Sized(30), 42}}},
        {"<i>not ours</i>", true, {{"<i>not ours</i>", kBase, 0}}},
        {"<size=big>x</size>", true, {{"<size=big>x</size>", kBase, 0}}},
        {"<color=red>x</color>", true, {{"<color=red>x</color>", kBase, 0}}},
        {"</b>closes nothing", true, {{"</b>closes nothing", kBase, 0}}},
        {"a < b > c", true, {{"a < b > c", kBase, 0}}},
        {"<b>left open", true, {{"left open", Bold(), 3}}},
        {"∞ <size=10>x</size>", true, {{"∞ ", kBase, 0}, {"x", Sized(10), 13}}},
        {"<b>Bob</b>", false, {{"<b>Bob</b>", kBase, 0}}},
        {"", true, {}},
    };
    for (const MarkupCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, kBase, c.markup), c.spans) << c.text;
    }
}

// Texts on a camera canvas at 720x1280: a canvas unit is a screen pixel.
class TextDraw : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        canvas_ = MakeCanvas();
        RectTransform* rect =
            MakeRect("Label", canvas_->transform(),
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        text_ = rect->gameObject().AddComponent<Text>();
        text_->SetFontSize(40);
        text_->SetColor(kRedColor);
        // A fatal failure in SetUp keeps the test body from running, so a missing font shows up as
        // this message and not as a string of odd pixel counts.
        ASSERT_NE(text_->font(), nullptr) << "the fonts are copied into the build's resources";
    }

    // The bounds of the pixels that are not background, in the label's
    // 400x200 area (160..560 across, 540..740 up).
    struct Ink {
        // Starting from the opposite extremes lets the first matching pixel set all four edges.
        // While count is 0 the edges mean nothing.
        int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
        int count = 0;
    };
    Ink InkOf(const PixelBuffer& picture, bool (*match)(Rgba8)) {
        Ink ink;
        for (int y = 540; y < 740; ++y) {
            for (int x = 160; x < 560; ++x) {
                // Rows are counted from the bottom of the screen here; PixelAt turns them into
                // picture rows.
                if (!match(PixelAt(picture, {static_cast<float>(x), static_cast<float>(y)})))
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
                ++ink.count;
            }
        }
        return ink;
    }
    // The limits leave out the background and the faint edges of letters: a pixel halfway between
    // red and the background has a red value of about 132 and is not counted.
    static bool Reddish(Rgba8 p) { return p.r > 150 && p.g < 80; }
    static bool Greenish(Rgba8 p) { return p.g > 150 && p.r < 80; }

    App app_;
    Canvas* canvas_ = nullptr;
    Text* text_ = nullptr;
};

TEST_F(TextDraw, AlignmentPutsTheLinesInTheirCornerOfTheRectangle) {
    text_->SetText("MMM");
    text_->SetAlignment(TextAnchor::UpperLeft);
    const Ink upperLeft = InkOf(Capture(app_), &Reddish);
    ASSERT_GT(upperLeft.count, 0);
    EXPECT_LT(upperLeft.left - 160, 8);
    // A line is taller than its capitals, so the vertical limit is looser than the one at the
    // side.
    EXPECT_LT(740 - upperLeft.top, 20);

    text_->SetAlignment(TextAnchor::LowerRight);
    const Ink lowerRight = InkOf(Capture(app_), &Reddish);
    EXPECT_LT(560 - lowerRight.right, 8);
    EXPECT_LT(lowerRight.bottom - 540, 20);
    // Moving the same letters to another corner must not change their width.
    EXPECT_EQ(lowerRight.right - lowerRight.left, upperLeft.right - upperLeft.left);

    text_->SetAlignment(TextAnchor::MiddleCenter);
    const Ink middle = InkOf(Capture(app_), &Reddish);
    // Dividing by 2.0 keeps the half pixel that integer division would drop.
    EXPECT_NEAR((middle.left + middle.right) / 2.0, 360, 4);
}

TEST_F(TextDraw, LinesWrapAtTheWidthUnlessTheyMayOverflow) {
    text_->SetText("one two three four five six");
    text_->rectTransform().SetSizeDelta({150, 400});
    // The layout is read straight after the settings change, with no frame in between, so it has
    // to be brought up to date on demand.
    ASSERT_GT(text_->layout().lines.size(), 2u);
    for (const TextLayout::Line& line : text_->layout().lines) EXPECT_LE(line.width, 150);
    // The preferred width is that of the text on a single line, whereas the preferred height
    // follows the wrapping at the present width.
    EXPECT_GT(text_->preferredWidth(), 150);
    EXPECT_NEAR(text_->preferredHeight(), text_->layout().height, 0.01f);

    text_->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(text_->layout().lines.size(), 1u);
    EXPECT_NEAR(text_->layout().width, text_->preferredWidth(), 0.01f);
}

TEST_F(TextDraw, ColourTagsColourTheirWordsAndMarkupOffShowsTheTags) {
    text_->SetAlignment(TextAnchor::MiddleCenter);
    text_->SetText("<color=#00FF00>GG</color>RR");
    // Both colours are measured in one picture, so their positions can be compared.
    const PixelBuffer picture = Capture(app_);
    const Ink green = InkOf(picture, &Greenish);
    const Ink red = InkOf(picture, &Reddish);
    ASSERT_GT(green.count, 0);
    ASSERT_GT(red.count, 0);
    EXPECT_LT(green.right, red.left + 4);  // green words first

    text_->SetSupportRichText(false);
    // With markup off the tags are plain characters in the label's red, so no green may remain.
    EXPECT_EQ(InkOf(Capture(app_), &Greenish).count, 0);
    ASSERT_EQ(text_->layout().lines.size(), 1u);
    EXPECT_EQ(text_->layout().lines[0].pieces[0].text, "<color=#00FF00>GG</color>RR");
}

TEST_F(TextDraw, TheInfinitySignDrawsFromTheFallbackFont) {
    text_->SetText("∞");
    text_->SetFontSize(80);
    text_->SetAlignment(TextAnchor::MiddleCenter);
    const Ink ink = InkOf(Capture(app_), &Reddish);
    EXPECT_GT(ink.count, 100);
    // An upright box drawn in place of a missing character would pass the count above but not
    // this.
    EXPECT_GT(ink.right - ink.left, ink.top - ink.bottom);  // wider than tall
}

TEST_F(TextDraw, BestFitPicksTheLargestSizeThatFits) {
    text_->SetText("a longer line of words that must fit in the box");
    text_->SetResizeTextForBestFit(true);
    text_->SetResizeTextMinSize(10);
    text_->SetResizeTextMaxSize(80);
    const int fitted = text_->fontSizeUsed();
    // Staying below the maximum shows that the box, not the upper limit, decided the size.
    EXPECT_LT(fitted, 80);
    EXPECT_GE(fitted, 10);
    EXPECT_LE(text_->layout().height, 200.5f);

    // One size larger does not fit.
    text_->SetResizeTextForBestFit(false);
    // With best fit off the size is taken as set, so the neighbouring sizes can be tried by hand.
    // The half unit added to the box's height of 200 allows for rounding.
    text_->SetFontSize(fitted + 1);
    EXPECT_GT(text_->layout().height, 200.5f);
    text_->SetFontSize(fitted);
    EXPECT_LE(text_->layout().height, 200.5f);
}

TEST_F(TextDraw, ATextFadesWithItsAlphaEvenWhereATagColoursIt) {
    text_->SetAlignment(TextAnchor::MiddleCenter);
    text_->SetText("<color=#00FF00>GG</color>");
    EXPECT_GT(InkOf(Capture(app_), &Greenish).count, 0);
    // The label's alpha must also apply to the tag's green. At 0.02 it lifts the background's
    // green from 20 to only about 25, far below the 150 that Greenish asks for; if the tag's own
    // alpha replaced it, the letters would stay bright.
    text_->SetColor(kRedColor.WithAlpha(0.02f));
    EXPECT_EQ(InkOf(Capture(app_), &Greenish).count, 0);
}

}  // namespace
}  // namespace crumble
