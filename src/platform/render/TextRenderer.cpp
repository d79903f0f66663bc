/*
 * Draws a line of text by cutting it into runs, each rendered by one font, and joining their
 * pictures on a shared baseline. Measure and Rasterize both start from SplitRuns and the same line
 * metrics, so their heights agree. LineTexture keeps finished lines in the main font's cache, and
 * Draw puts such a texture on the screen. The fallback font is shared by all callers: one set by
 * hand wins over the one loaded from resources.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace crumble {
namespace {

// Holds only a font given to SetFallbackFont. Being local to the function, it is built on first
// use, whatever the order of static initialisation.
std::shared_ptr<Font>& FallbackSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

// Decodes one UTF-8 sequence at `at` and moves past it. A broken sequence
// reads as U+FFFD and skips one byte, so bad text still draws.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length of the sequence; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // The length check also catches a sequence cut off by the end of the text, before any byte
    // past it is read.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For "∞", bytes
    // E2 88 9E, the value goes 0x2, 0x88, 0x221E.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character right after the broken one is
            // still read.
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

// The font's own fallback comes before the game's. When the game's fallback is this very font the
// answer is null, as asking it again would find nothing new.
Font* FallbackFor(Font& font) {
    if (font.fallback()) return font.fallback().get();
    const std::shared_ptr<Font> fallback = TextRenderer::FallbackFont();
    return fallback && fallback.get() != &font ? fallback.get() : nullptr;
}

std::string CacheKey(std::string_view utf8, int pixelSize) {
    std::string key = std::to_string(pixelSize);
    // The separator cannot occur in the digits, so size 12 with text "3" and size 123 with no text
    // get different keys. The font is not in the key because each font has its own cache.
    key += '\x1f';
    key += utf8;
    return key;
}

// Copies a run's picture into the line at (x, y); runs never overlap.
void Blit(const PixelBuffer& run, PixelBuffer& line, int x, int y) {
    for (int row = 0; row < run.height(); ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= line.height()) continue;
        const int first = std::max(0, -x);
        const int last = std::min(run.width(), line.width() - x);
        if (last <= first) continue;
        std::memcpy(
            line.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(line.width()) +
                static_cast<std::size_t>(x + first),
            run.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width()) +
                static_cast<std::size_t>(first),
            static_cast<std::size_t>(last - first) * sizeof(Rgba8));
    }
}

struct LineMetrics {
    int ascent = 0;
    int descent = 0;
};

LineMetrics Metrics(const std::vector<TextRenderer::Run>& runs, Font& font, int pixelSize) {
    // Starting from the main font gives an empty line, or one drawn wholly by the fallback, at
    // least the main font's height. With 20 up and 5 down for the main font and 22 and 4 for the
    // fallback, the line is 22 + 5 = 27 tall.
    LineMetrics m{font.Ascent(pixelSize), font.Descent(pixelSize)};
    for (const TextRenderer::Run& run : runs) {
        m.ascent = std::max(m.ascent, run.font->Ascent(pixelSize));
        m.descent = std::max(m.descent, run.font->Descent(pixelSize));
    }
    return m;
}

}  // namespace

// The runs cover the text in order without gaps. If the main font lacks "∞" and the fallback has
// it, "x∞2" splits into bytes 0 to 1, 1 to 4 and 4 to 5. Runs do not own their fonts, so the fonts
// must outlive them.
std::vector<TextRenderer::Run> TextRenderer::SplitRuns(Font& font, std::string_view utf8,
                                                       int pixelSize) {
    std::vector<Run> runs;
    Font* fallback = nullptr;
    bool fallbackLooked = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t begin = at;
        const char32_t cp = NextCodepoint(utf8, at);
        Font* chosen = &font;
        // Spaces and controls stay with the main font so runs do not break on them.
        if (cp > 0x20 && !font.HasGlyph(cp, pixelSize)) {
            // The fallback is looked up once per call, at the first missing glyph, so text the
            // main font covers never causes it to load.
            if (!fallbackLooked) {
                fallback = FallbackFor(font);
                fallbackLooked = true;
            }
            // A glyph that neither font has stays with the main font.
            if (fallback && fallback->HasGlyph(cp, pixelSize)) chosen = fallback;
        }
        if (!runs.empty() && runs.back().font == chosen) {
            runs.back().end = at;
        } else {
            runs.push_back({chosen, begin, at});
        }
    }
    return runs;
}

Vector2 TextRenderer::Measure(Font& font, std::string_view utf8, int pixelSize) {
    const std::vector<Run> runs = SplitRuns(font, utf8, pixelSize);
    float width = 0;
    for (const Run& run : runs) {
        width += run.font->MeasureRun(utf8.substr(run.begin, run.end - run.begin), pixelSize).x;
    }
    const LineMetrics m = Metrics(runs, font, pixelSize);
    return {width, static_cast<float>(m.ascent + m.descent)};
}

Result<PixelBuffer> TextRenderer::Rasterize(Font& font, std::string_view utf8, int pixelSize) {
    const std::vector<Run> runs = SplitRuns(font, utf8, pixelSize);
    const LineMetrics m = Metrics(runs, font, pixelSize);
    std::vector<PixelBuffer> pictures;
    int width = 0;
    for (const Run& run : runs) {
        auto picture = run.font->RenderRun(utf8.substr(run.begin, run.end - run.begin), pixelSize);
        // One run that cannot be rendered fails the whole line.
        if (!picture) return Result<PixelBuffer>::Failure(picture.error());
        width += picture->width();
        pictures.push_back(std::move(picture).value());
    }
    PixelBuffer line(width, m.ascent + m.descent);
    int x = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Lowers each picture until its baseline meets the line's: with a line ascent of 22, a
        // font whose ascent is 20 starts at row 2.
        Blit(pictures[i], line, x, m.ascent - runs[i].font->Ascent(pixelSize));
        x += pictures[i].width();
    }
    return line;
}

// The texture belongs to the font's cache, so callers must not free it. Empty text gives null
// without an error, and a failed line is not stored, so the next call tries again.
const Texture* TextRenderer::LineTexture(Renderer& renderer, Font& font, std::string_view utf8,
                                         int pixelSize) {
    if (utf8.empty()) return nullptr;
    std::string key = CacheKey(utf8, pixelSize);
    if (Font::CachedLine* hit = font.FindLine(renderer, key)) return hit->texture.get();
    auto picture = Rasterize(font, utf8, pixelSize);
    if (!picture) {
        Log::Error("text '", utf8, "' in font '", font.name(), "': ", picture.error());
        return nullptr;
    }
    std::unique_ptr<Texture> texture = renderer.CreateTexture(*picture);
    if (!texture) return nullptr;
    const Vector2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    return font.StoreLine(std::move(key), std::move(texture), size).texture.get();
}

void TextRenderer::Draw(Renderer& renderer, Font& font, std::string_view utf8, int pixelSize,
                        Color color, Vector2 topLeft) {
    const Texture* texture = LineTexture(renderer, font, utf8, pixelSize);
    if (!texture) return;
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    // Renderer pixels count downwards, so adding the height gives the bottom edge. The quad has
    // the texture's own size, which draws the line unscaled.
    const Renderer::Vertex vertices[4] = {
        {{topLeft.x, topLeft.y}, color, {0, 0}},
        {{topLeft.x + w, topLeft.y}, color, {1, 0}},
        {{topLeft.x + w, topLeft.y + h}, color, {1, 1}},
        {{topLeft.x, topLeft.y + h}, color, {0, 1}},
    };
    renderer.DrawQuad(texture, vertices);
}

std::shared_ptr<Font> TextRenderer::FallbackFont() {
    if (const std::shared_ptr<Font>& set = FallbackSlot()) return set;
    // Loaded through the resource cache; a folder without the font is
    // reported once rather than on every line of text.
    static std::filesystem::path failedIn;
    // The failure is tied to the folder, so switching to another resource folder allows a new
    // attempt.
    if (!failedIn.empty() && failedIn == Resources::folder()) return nullptr;
    std::shared_ptr<Font> font = Resources::Load<Font>(kFallbackFontPath);
    if (!font) failedIn = Resources::folder();
    // The loaded font is not put in the slot, so later calls go through the resource cache again.
    return font;
}

// Passing null empties the slot and brings back the font from resources.
void TextRenderer::SetFallbackFont(std::shared_ptr<Font> font) {
    FallbackSlot() = std::move(font);
}

}  // namespace crumble
