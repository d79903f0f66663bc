#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/PixelBuffer.h"

namespace crumble {

class Font;
class Renderer;
class Texture;

// Single lines of UTF-8 text: measured, drawn into a picture, or drawn on the
// screen. Each glyph comes from the font if it has it, else from its fallback
// (the font's own, or the game's fallback font, which has "∞"); a line is cut
// into runs of glyphs from the same font and the runs share one baseline.
// Sizes are in pixels: the line is `pixelSize` tall give or take the font's
// own spacing.
class TextRenderer {
public:
    static constexpr std::string_view kFallbackFontPath = "Fonts/DejaVuSans-Bold";

    struct Run {
        Font* font;
        std::size_t begin;  // byte range in the text
        std::size_t end;
    };
    static std::vector<Run> SplitRuns(Font& font, std::string_view utf8, int pixelSize);

    // Width of the line and the height of one line, in pixels.
    static Vector2 Measure(Font& font, std::string_view utf8, int pixelSize);
    // The line in white on transparent (tint it when drawing).
    static Result<PixelBuffer> Rasterize(Font& font, std::string_view utf8, int pixelSize);
    // A texture of the rasterised line, kept per font, size and text.
    static const Texture* LineTexture(Renderer& renderer, Font& font, std::string_view utf8,
                                      int pixelSize);
    // Draws the line with its top-left corner at `topLeft` (renderer pixels).
    static void Draw(Renderer& renderer, Font& font, std::string_view utf8, int pixelSize,
                     Color color, Vector2 topLeft);

    // The game's fallback font (kFallbackFontPath), loaded on first use; null
    // if it cannot be loaded.
    static std::shared_ptr<Font> FallbackFont();
    // Tests and tools without a resource folder set it directly.
    static void SetFallbackFont(std::shared_ptr<Font> font);
};

}  // namespace crumble
