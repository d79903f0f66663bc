/*
 * Checks text drawing with two real fonts: splitting a line into runs by font, measuring and
 * rasterising it, drawing it on screen and caching its texture. The fallback font is global to
 * TextRenderer, so the fixture sets it before each test and clears it afterwards. Tests that also
 * switch the resource folder restore it themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/assets/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/SceneFixture.h"
#include "platform/render/TextRenderer.h"

namespace crumble {
namespace {

using namespace test;

// The environment variable wins over the path compiled in, so the same binary can run against
// another resource folder.
std::filesystem::path FontFolder() {
    const char* env = std::getenv("CRUMBLE_RESOURCES");
    return std::filesystem::path(env ? env : CRUMBLE_TEST_RESOURCES) / "Fonts";
}

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        auto text = Font::Load(FontFolder() / "Quicksand-Bold.ttf");
        auto fallback = Font::Load(FontFolder() / "DejaVuSans-Bold.ttf");
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a null
        // font.
        ASSERT_TRUE(text.ok()) << text.error();
        ASSERT_TRUE(fallback.ok()) << fallback.error();
        quicksand = text.value();
        dejavu = fallback.value();
        TextRenderer::SetFallbackFont(dejavu);
    }
    void TearDown() override { TextRenderer::SetFallbackFont(nullptr); }

    // Pixels of the line that are at least half covered.
    static int Inked(const PixelBuffer& line) {
        int count = 0;
        for (int y = 0; y < line.height(); ++y) {
            for (int x = 0; x < line.width(); ++x) count += line.At(x, y).a >= 128;
        }
        return count;
    }

    App app;
    std::shared_ptr<Font> quicksand;
    std::shared_ptr<Font> dejavu;
};

TEST_F(Text, GlyphsTheFontLacksComeFromTheFallback) {
    ASSERT_FALSE(quicksand->HasGlyph(U'★', 32))
        << "the text font now has the star; pick another glyph";
    ASSERT_TRUE(dejavu->HasGlyph(U'★', 32));
    const std::string line = "Stars ★ 3";
    // Runs hold byte offsets, not character counts. The star takes 3 bytes in UTF-8, so the runs
    // are 0 to 6, 6 to 9 and 9 to 11, and the text after the star returns to the main font.
    const auto runs = TextRenderer::SplitRuns(*quicksand, line, 32);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, quicksand.get());
    EXPECT_EQ(line.substr(runs[0].begin, runs[0].end - runs[0].begin), "Stars ");
    EXPECT_EQ(runs[1].font, dejavu.get());
    EXPECT_EQ(line.substr(runs[1].begin, runs[1].end - runs[1].begin), "★");
    EXPECT_EQ(runs[2].font, quicksand.get());
    EXPECT_EQ(line.substr(runs[2].begin), " 3");

    auto drawn = TextRenderer::Rasterize(*quicksand, "★", 48);
    // No fallback set and none in the resource folder.
    TextRenderer::SetFallbackFont(nullptr);
    Resources::SetFolder("/nonexistent-resources");
    auto boxed = TextRenderer::Rasterize(*quicksand, "★", 48);
    // Restored before the ASSERT below, which would leave the test early on failure and keep the
    // bad folder for later tests.
    Resources::SetFolder(Resources::DefaultFolder());
    ASSERT_TRUE(drawn.ok() && boxed.ok());
    // Without the fallback the main font can only draw its missing-glyph mark.
    EXPECT_GT(Inked(*drawn), 2 * Inked(*boxed));
}

TEST_F(Text, TheGamesFallbackFontComesFromTheResourceFolder) {
    TextRenderer::SetFallbackFont(nullptr);
    Resources::SetFolder(FontFolder().parent_path());
    // The lookup happens in this call, so the folder may be switched back right after it; the
    // shared pointer keeps the font alive.
    const std::shared_ptr<Font> fallback = TextRenderer::FallbackFont();
    Resources::SetFolder(Resources::DefaultFolder());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name(), "DejaVuSans-Bold");
    EXPECT_TRUE(fallback->HasGlyph(U'★', 20));
}

TEST_F(Text, TheInfinitySignDraws) {
    const auto runs = TextRenderer::SplitRuns(*quicksand, "∞", 48);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].font->HasGlyph(U'∞', 48));
    auto line = TextRenderer::Rasterize(*quicksand, "∞", 48);
    ASSERT_TRUE(line.ok()) << line.error();
    EXPECT_GT(Inked(*line), 100);
}

TEST_F(Text, BrokenUtf8StillDrawsTheRest) {
    // 0xC3 announces a two-byte character, but 'c' cannot continue it, so decoding has to resume
    // at 'c'. The byte is appended on its own because "\xC3cd" would be read as one long hex
    // escape, c and d being hex digits.
    const std::string broken = std::string("ab") + '\xC3' + "cd";
    const auto runs = TextRenderer::SplitRuns(*quicksand, broken, 32);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().end, broken.size());
    // Losing "cd" would leave roughly half the width of "abcd", well under the 0.9 limit, which
    // still allows for small spacing differences.
    EXPECT_GT(TextRenderer::Measure(*quicksand, broken, 32).x,
              TextRenderer::Measure(*quicksand, "abcd", 32).x * 0.9f);
}

TEST_F(Text, MeasureMatchesTheDrawnLine) {
    for (const char* text : {"1", "Level 12", "Lives ∞ 5"}) {
        const Vector2 size = TextRenderer::Measure(*quicksand, text, 40);
        auto line = TextRenderer::Rasterize(*quicksand, text, 40);
        ASSERT_TRUE(line.ok());
        // The measured size must be exactly the bitmap's size, since callers place text by
        // measuring it without drawing.
        EXPECT_EQ(static_cast<int>(size.x), line->width()) << text;
        EXPECT_EQ(static_cast<int>(size.y), line->height()) << text;
        EXPECT_GE(size.y, 40 * 0.9f) << text;
    }
    EXPECT_LT(TextRenderer::Measure(*quicksand, "12", 40).x,
              TextRenderer::Measure(*quicksand, "1234", 40).x);
    EXPECT_EQ(TextRenderer::Measure(*quicksand, "", 40).x, 0);
}

TEST_F(Text, DrawsInItsColourAtThePlaceGiven) {
    MakeCamera();
    // The scene is drawn first so that the text lands on top of it, and the pixels are read only
    // after both.
    app.Draw();
    TextRenderer::Draw(app.renderer(), *quicksand, "∞ 88", 64, Color(1, 1, 0, 1), {100, 200});
    auto picture = app.renderer().ReadPixels();
    ASSERT_TRUE(picture.ok());
    const Vector2 size = TextRenderer::Measure(*quicksand, "∞ 88", 64);
    int yellow = 0, outside = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const Rgba8 p = picture->At(x, y);
            // Only nearly pure yellow counts. A half covered edge pixel over the (10, 20, 30)
            // background has red near 132 and is skipped.
            if (p.r > 200 && p.g > 200 && p.b < 60) {
                // The given place is the top left corner in pixels, with y growing downwards; the
                // far edges are excluded.
                const bool inside = x >= 100 && x < 100 + size.x && y >= 200 && y < 200 + size.y;
                (inside ? yellow : outside) += 1;
            }
        }
    }
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(Text, LineTexturesAreKeptPerSizeAndText) {
    // The same address means the cached texture was reused. Changing either the size or the text
    // must give another one.
    const Texture* a = TextRenderer::LineTexture(app.renderer(), *quicksand, "Score", 30);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TextRenderer::LineTexture(app.renderer(), *quicksand, "Score", 30), a);
    EXPECT_NE(TextRenderer::LineTexture(app.renderer(), *quicksand, "Score", 31), a);
    EXPECT_NE(TextRenderer::LineTexture(app.renderer(), *quicksand, "Score!", 30), a);
}

TEST(FontFile, ANonFontIsRefusedWithItsPath) {
    // These bytes match no font format, so refusal has to come from reading the content and not
    // from a missing file.
    auto font = Font::FromBytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "x");
    EXPECT_FALSE(font.ok());
    auto missing = Font::Load("/nonexistent/Font.ttf");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/Font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace crumble
