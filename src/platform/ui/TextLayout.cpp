/*
 * Breaks styled spans into measured lines. Build scales the sizes, Tokenize cuts the spans into
 * words and forced breaks, and Builder places these one by one, closing a line at a break or when
 * the next word would pass the wrap width. Byte offsets into the source travel with tokens, pieces
 * and lines, so a position in the text can be found again in the layout. Builder works in a fixed
 * order: Add for the tokens in sequence, then Finish once, which moves the layout out.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/TextRenderer.h"

namespace crumble {
namespace {

// A word and the spaces after it, or a forced break.
struct Token {
    std::string text;
    std::size_t begin;
    RichText::Style style;
    bool lineBreak = false;
};

// "ab  cd\nef" gives "ab  ", "cd", a break and "ef". Spaces at the start of a span form a token of
// their own.
std::vector<Token> Tokenize(const std::vector<RichText::Span>& spans) {
    std::vector<Token> tokens;
    for (const RichText::Span& span : spans) {
        const std::string& s = span.text;
        std::size_t at = 0;
        while (at < s.size()) {
            if (s[at] == '\n') {
                tokens.push_back({"", span.begin + at, span.style, true});
                ++at;
                continue;
            }
            // At least one byte is taken here, as s[at] is either a space or part of a word, so
            // the outer loop moves on.
            std::size_t end = at;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
            while (end < s.size() && s[end] == ' ') ++end;
            tokens.push_back({s.substr(at, end - at), span.begin + at, span.style});
            at = end;
        }
    }
    return tokens;
}

class Builder {
public:
    Builder(Font& font, std::optional<float> wrapWidth, float lineSpacing, int baseSize)
        : font_(font), wrapWidth_(wrapWidth), lineSpacing_(lineSpacing), baseSize_(baseSize) {}

    void Add(const Token& token) {
        if (token.lineBreak) {
            // The break's own byte belongs to neither line: this one ends before it and the next
            // begins after it.
            line_.end = token.begin;
            EndLine(token.begin + 1);
            endedWithBreak_ = true;
            return;
        }
        endedWithBreak_ = false;
        // For a token of spaces alone find_last_not_of gives npos, and adding 1 wraps it to 0, so
        // the word is empty and has no width.
        const std::string word = token.text.substr(0, token.text.find_last_not_of(' ') + 1);
        const float wordWidth = Width(word, token.style);
        const float fullWidth =
            word.size() == token.text.size() ? wordWidth : Width(token.text, token.style);
        // Trailing spaces are left out of the test, so they may hang past the edge. With width 100
        // and the cursor at 70, a word of 32 moves down, one of 30 stays. An empty line takes any
        // word, or one wider than the line would never be placed.
        if (wrapWidth_ && !line_.pieces.empty() && cursor_ + wordWidth > *wrapWidth_ + 0.01f) {
            line_.end = token.begin;
            EndLine(token.begin);
        }
        line_.pieces.push_back({token.text, token.style, cursor_, fullWidth, token.begin});
        // The width stops at the word while the cursor passes its spaces, so centred and
        // right-aligned lines ignore trailing spaces.
        line_.width = cursor_ + wordWidth;
        line_.end = token.begin + token.text.size();
        cursor_ += fullWidth;
    }

    TextLayout Finish(std::size_t sourceEnd) {
        // Text ending in a break gets an empty last line, and empty text gets one line, which
        // gives a caret somewhere to stand.
        if (!line_.pieces.empty() || layout_.lines.empty() || endedWithBreak_) {
            line_.end = std::max(line_.end, sourceEnd);
            EndLine(sourceEnd);
        }
        return std::move(layout_);
    }

private:
    float Width(const std::string& text, const RichText::Style& style) const {
        if (text.empty()) return 0;
        const float bold = style.bold ? TextLayout::BoldOffset(style.size) : 0;
        return TextRenderer::Measure(font_, text, style.size).x + bold;
    }

    void EndLine(std::size_t nextBegin) {
        int ascent = 0, descent = 0;
        for (const TextLayout::Piece& piece : line_.pieces) {
            // The largest ascent and descent on the line count, so mixed sizes fit around one
            // baseline.
            ascent = std::max(ascent, font_.Ascent(piece.style.size));
            descent = std::max(descent, font_.Descent(piece.style.size));
        }
        if (line_.pieces.empty()) {
            ascent = font_.Ascent(baseSize_);
            descent = font_.Descent(baseSize_);
        }
        line_.ascent = static_cast<float>(ascent);
        // With ascent 15, descent 5 and spacing 1.5 the line is 30 high. The baseline stays 15
        // below its top, so the extra 10 falls underneath.
        line_.height = static_cast<float>(ascent + descent) * lineSpacing_;
        line_.top = layout_.height;
        MergePieces();
        layout_.height += line_.height;
        layout_.width = std::max(layout_.width, line_.width);
        layout_.lines.push_back(std::move(line_));
        // The moved-from line is replaced before the next token uses it.
        line_ = TextLayout::Line{};
        line_.begin = line_.end = nextBegin;
        cursor_ = 0;
    }

    // Neighbouring words of one style draw as one run.
    void MergePieces() {
        std::vector<TextLayout::Piece> merged;
        for (TextLayout::Piece& piece : line_.pieces) {
            // Bytes must also adjoin: a gap in the source, such as a tag, would make offsets
            // inside a joined piece wrong.
            if (!merged.empty() && merged.back().style == piece.style &&
                merged.back().begin + merged.back().text.size() == piece.begin) {
                merged.back().text += piece.text;
                merged.back().width += piece.width;
                continue;
            }
            merged.push_back(std::move(piece));
        }
        line_.pieces = std::move(merged);
    }

    Font& font_;
    std::optional<float> wrapWidth_;
    float lineSpacing_;
    int baseSize_;
    TextLayout layout_;
    TextLayout::Line line_;
    float cursor_ = 0;
    bool endedWithBreak_ = false;
};

}  // namespace

float TextLayout::BoldOffset(int size) {
    // Size 14 gives 1 and size 50 gives 2; below 25 the minimum applies.
    return std::max(1.0f, static_cast<float>(size) * 0.04f);
}

TextLayout TextLayout::Build(Font& font, const std::vector<RichText::Span>& spans,
                             std::optional<float> wrapWidth, float lineSpacing, int baseSize,
                             float sizeScale) {
    auto scale = [sizeScale](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * sizeScale)));
    };
    // Sizes are scaled in a copy before tokenizing, so measuring and drawing use the same whole
    // sizes.
    std::vector<RichText::Span> scaled = spans;
    for (RichText::Span& span : scaled) span.style.size = scale(span.style.size);
    Builder builder(font, wrapWidth, lineSpacing, scale(baseSize));
    std::size_t end = 0;
    for (const Token& token : Tokenize(scaled)) {
        builder.Add(token);
        // A break has no text but takes one source byte, so "a\n" ends at 2.
        end = token.begin + std::max<std::size_t>(token.text.size(), token.lineBreak ? 1 : 0);
    }
    return builder.Finish(end);
}

}  // namespace crumble
