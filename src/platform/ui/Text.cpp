/*
 * Turns a string and its settings into laid-out lines, and draws them one textured quad at a time.
 * The string is parsed into styled spans, TextLayout breaks these into lines, and the result is
 * kept with a key of everything it was built from, so it is rebuilt when that key no longer
 * matches. Alignment and vertical overflow stay out of the key because they are applied
 * afterwards, when lines are placed. Preferred sizes have caches of their own, as they ignore best
 * fit. Layout y runs down from the block's top while local y runs up, so placement subtracts.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

namespace crumble {

Text::Text() {
    SetColor(Color::FromRgba8(0x32, 0x32, 0x32));
}

const std::shared_ptr<Font>& Text::font() {
    // The flag is set before loading, so a failed load is not tried again on the next call. The
    // const methods read font_ directly, so font() has to run before them.
    if (!font_ && !fontLookedUp_) {
        fontLookedUp_ = true;
        font_ = Resources::Load<Font>(kDefaultFontPath);
    }
    return font_;
}

std::vector<RichText::Span> Text::Spans() const {
    // Draw takes a piece's colour from its style just where the style is marked coloured; other
    // pieces use the graphic's own colour.
    const RichText::Style base{fontSize_, Color::white(), false, false};
    return RichText::Parse(text_, base, richText_);
}

TextLayout Text::BuildLayout(std::optional<float> wrap, float scale) {
    // Dereferences the font, so callers check font() for null first. The font size goes in
    // unscaled, since Build applies the scale to it and to the spans alike.
    return TextLayout::Build(*font(), Spans(), wrap, lineSpacing_, fontSize_, scale);
}

// The largest size within the limits at which the lines fit the box; the
// smallest when none does.
float Text::BestFitScale(Vector2 box) {
    const std::optional<float> wrap = horizontalOverflow_ == HorizontalOverflow::Wrap
                                          ? std::optional<float>(box.x)
                                          : std::nullopt;
    // Binary search over whole sizes, which relies on larger text not fitting once a smaller size
    // fails. With limits 10 and 40 the first trial is 25; if it fits the next is 33, otherwise 17.
    // A minimum below 1 counts as 1, and a maximum below the minimum is raised to it.
    int low = std::max(1, bestFitMin_);
    int high = std::max(low, bestFitMax_);
    int best = low;
    while (low <= high) {
        const int size = (low + high) / 2;
        // The scale is relative to fontSize_, so spans with a size of their own grow in
        // proportion: at font size 14 and trial 25, a span of 28 becomes 50.
        const float scale = static_cast<float>(size) / static_cast<float>(fontSize_);
        const TextLayout trial = BuildLayout(wrap, scale);
        if (trial.width <= box.x + 0.5f && trial.height <= box.y + 0.5f) {
            best = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return static_cast<float>(best) / static_cast<float>(fontSize_);
}

bool Text::KeyMatches(const LayoutKey& key, std::optional<float> wrap,
                      std::optional<Vector2> fitBox) const {
    // Compares field by field instead of building a key, which would copy the text on each call. A
    // setting that changes the lines must be added here and in KeyFor, or stale lines are
    // returned.
    return key.font == font_.get() && key.size == fontSize_ && key.spacing == lineSpacing_ &&
           key.rich == richText_ && key.wrap == wrap && key.fitBox == fitBox &&
           key.fitMin == bestFitMin_ && key.fitMax == bestFitMax_ && key.text == text_;
}

Text::LayoutKey Text::KeyFor(std::optional<float> wrap, std::optional<Vector2> fitBox) const {
    // The values follow the member order of LayoutKey.
    return {text_, font_.get(), fontSize_,   lineSpacing_, richText_,
            wrap,  fitBox,      bestFitMin_, bestFitMax_};
}

const TextLayout& Text::layout() {
    if (!font()) {
        layout_ = TextLayout{};
        layoutValid_ = false;
        return layout_;
    }
    // The rectangle is read on each call, so a resize is noticed without anyone reporting it. The
    // returned reference is to the member, which the next rebuild overwrites.
    const Rect r = rectTransform().rect();
    const std::optional<float> wrap = horizontalOverflow_ == HorizontalOverflow::Wrap
                                          ? std::optional<float>(r.width)
                                          : std::nullopt;
    const std::optional<Vector2> fitBox =
        bestFit_ ? std::optional<Vector2>(Vector2{r.width, r.height}) : std::nullopt;
    if (layoutValid_ && KeyMatches(layoutKey_, wrap, fitBox)) return layout_;
    layoutScale_ = bestFit_ ? BestFitScale({r.width, r.height}) : 1.0f;
    layout_ = BuildLayout(wrap, layoutScale_);
    layoutKey_ = KeyFor(wrap, fitBox);
    layoutValid_ = true;
    return layout_;
}

// Layouts ask for preferred sizes every frame; the lines are measured again
// only when what they depend on changes.
float Text::CachedMeasure(CachedSize& cache, std::optional<float> wrap, bool width) {
    if (!font()) return 0;
    // The key has no fit box and the scale below is 1, so preferred sizes are those at fontSize_
    // even with best fit on. Each cache must be used with the same `width` flag, because the key
    // does not record which measure was stored.
    if (cache.valid && KeyMatches(cache.key, wrap, std::nullopt)) return cache.value;
    const TextLayout lines = BuildLayout(wrap, 1);
    cache = {KeyFor(wrap, std::nullopt), width ? lines.width : lines.height, true};
    return cache.value;
}

int Text::fontSizeUsed() {
    // Called for its effect: it brings layoutScale_ up to date before it is read.
    layout();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * layoutScale_)));
}

float Text::preferredWidth() {
    return CachedMeasure(preferredWidth_, std::nullopt, true);
}

float Text::preferredHeight() {
    // Depends on the current width, so the height is right once the width has been settled.
    const std::optional<float> wrap = horizontalOverflow_ == HorizontalOverflow::Wrap
                                          ? std::optional<float>(rectTransform().rect().width)
                                          : std::nullopt;
    return CachedMeasure(preferredHeight_, wrap, false);
}

// ---------------------------------------------------------------------------
// Placement

float Text::LineLeft(const TextLayout::Line& line, Rect rect) const {
    // The remainder by 3 is the column and the quotient the row: MiddleRight is 5, giving column 2
    // and row 1. In a rectangle 200 wide a line of 150 starts 0, 25 or 50 from the left.
    switch (static_cast<int>(alignment_) % 3) {
        case 0:
            return rect.x;
        case 1:
            return rect.x + (rect.width - line.width) / 2;
        default:
            return rect.x + rect.width - line.width;
    }
}

float Text::BlockTop(float blockHeight, Rect rect) const {
    switch (static_cast<int>(alignment_) / 3) {
        case 0:
            return rect.y + rect.height;
        case 1:
            return rect.y + rect.height / 2 + blockHeight / 2;
        default:
            return rect.y + blockHeight;
    }
}

// Counts whole lines from the top. With height 50 and lines of 20 the bottoms are 20, 40 and 60,
// so two fit; half a unit of slack absorbs rounding.
int Text::LinesThatFit(const TextLayout& lines, Rect rect) const {
    const int all = static_cast<int>(lines.lines.size());
    if (verticalOverflow_ == VerticalOverflow::Overflow) return all;
    int count = 0;
    while (count < all) {
        const TextLayout::Line& line = lines.lines[static_cast<std::size_t>(count)];
        if (line.top + line.height > rect.height + 0.5f) break;
        ++count;
    }
    return count;
}

Text::Caret Text::CaretAt(std::size_t index) {
    const TextLayout& lines = layout();
    if (lines.lines.empty()) return {};
    const Rect rect = rectTransform().rect();
    const TextLayout::Line* line = &lines.lines.front();
    for (const TextLayout::Line& candidate : lines.lines) {
        // The last line that begins at or before the index wins, so an index at a wrap point
        // belongs to the start of the new line.
        if (candidate.begin <= index) line = &candidate;
    }
    // Used when no piece holds the index, as on an empty line.
    float x = index >= line->end ? line->width : 0;
    for (const TextLayout::Piece& piece : line->pieces) {
        if (index < piece.begin || index > piece.begin + piece.text.size()) continue;
        x = piece.x + TextRenderer::Measure(*font_, piece.text.substr(0, index - piece.begin),
                                            piece.style.size)
                          .x;
        break;
    }
    // At least one line counts, so a box too low for text still gives the caret a block to stand
    // in.
    const int fit = std::max(1, LinesThatFit(lines, rect));
    float blockHeight = 0;
    for (int i = 0; i < fit && i < static_cast<int>(lines.lines.size()); ++i) {
        blockHeight += lines.lines[static_cast<std::size_t>(i)].height;
    }
    const float top = BlockTop(blockHeight, rect) - line->top;
    return {{LineLeft(*line, rect) + x, top - line->height}, line->height};
}

// ---------------------------------------------------------------------------
// Drawing

void Text::Draw(UIDrawContext& context) {
    if (!font()) return;
    const Color base = vertexColor();
    if (base.a <= 0) return;
    const TextLayout& lines = layout();
    const Rect rect = rectTransform().rect();
    const int count = LinesThatFit(lines, rect);
    float blockHeight = 0;
    for (int i = 0; i < count; ++i) blockHeight += lines.lines[static_cast<std::size_t>(i)].height;
    const float top = BlockTop(blockHeight, rect);
    for (int i = 0; i < count; ++i) {
        const TextLayout::Line& line = lines.lines[static_cast<std::size_t>(i)];
        const float baseline = top - line.top - line.ascent;
        const float left = LineLeft(line, rect);
        for (const TextLayout::Piece& piece : line.pieces) {
            Color color = base;
            if (piece.style.coloured) {
                // A tagged colour replaces the base colour but is still multiplied by the tint,
                // and its alpha by the base alpha, so fades reach it too.
                const Color tint = this->tint();
                color = {piece.style.color.r * tint.r, piece.style.color.g * tint.g,
                         piece.style.color.b * tint.b, piece.style.color.a * base.a};
            }
            DrawPiece(context, piece, {left + piece.x, baseline}, color);
        }
    }
}

// `origin` is the left end of the piece on its baseline.
void Text::DrawPiece(UIDrawContext& context, const TextLayout::Piece& piece, Vector2 origin,
                     Color color) {
    const float scale = context.rasterScale();
    if (scale <= 0) return;
    // Rasterised at the final pixel size, then divided back to local units: size 14 at scale 1.5
    // gives 21 pixels, drawn 14 units large.
    const int pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(piece.style.size) * scale)));
    const Texture* texture =
        TextRenderer::LineTexture(context.renderer(), *font_, piece.text, pixels);
    if (!texture) return;
    const float w = static_cast<float>(texture->width()) / scale;
    const float h = static_cast<float>(texture->height()) / scale;
    const float top = origin.y + static_cast<float>(font_->Ascent(pixels)) / scale;
    const int passes = piece.style.bold ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const float x = origin.x + (pass == 1 ? TextLayout::BoldOffset(piece.style.size) : 0);
        const UIVertex corners[4] = {{{x, top - h}, color, {0, 1}},
                                     {{x, top}, color, {0, 0}},
                                     {{x + w, top}, color, {1, 0}},
                                     {{x + w, top - h}, color, {1, 1}}};
        context.DrawQuad(texture, corners);
    }
}

}  // namespace crumble
