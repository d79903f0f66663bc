#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace crumble {

class Font;

// Spans of styled text broken into lines. Units are the font's pixels at each
// span's size, which on a canvas are canvas units. Lines break at "\n" and,
// with a width, between words (a word wider than the line stands alone on
// its own line). Words on a line share a baseline.
struct TextLayout {
    struct Piece {
        std::string text;
        RichText::Style style;
        float x = 0;  // from the line's left
        float width = 0;
        std::size_t begin = 0;  // byte offset in the source
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;  // without trailing spaces
        float ascent = 0;
        float height = 0;                // ascent + descent, times the line spacing
        float top = 0;                   // from the top of the block, downwards
        std::size_t begin = 0, end = 0;  // source bytes on the line
    };

    std::vector<Line> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines

    // baseSize sets the height of empty lines; sizeScale resizes every span
    // (best fit), and sizes stay whole pixels.
    static TextLayout Build(Font& font, const std::vector<RichText::Span>& spans,
                            std::optional<float> wrapWidth, float lineSpacing, int baseSize,
                            float sizeScale = 1);
    // Extra width that bold text takes (it is drawn twice, this far apart).
    static float BoldOffset(int size);
};

}  // namespace crumble
