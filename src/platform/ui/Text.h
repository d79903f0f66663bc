#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace crumble {

// Lines of text in the object's rectangle, in one of nine alignments. Sizes
// are in canvas units (pixels of the reference screen). Text wraps at the
// rectangle's width unless it may overflow sideways, and lines that do not fit
// below are dropped unless it may overflow downwards; best fit picks the
// largest size between the two limits at which everything fits.
//
// Rich text (RichText.h) is on by default; switch it off for text from outside
// (player names), which then shows exactly as it is. A colour tag sets the
// colour of its words, and the text's own alpha still fades them. Glyphs the
// font lacks ("∞") come from the fallback font.
class Text : public Graphic {
public:
    using Anchor = TextAnchor;
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    static constexpr std::string_view kDefaultFontPath = "Fonts/Quicksand-Bold";

    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;  // a label refreshed every frame stays laid out
        text_ = std::move(text);
        MarkLayoutChanged();
    }
    // The font, loading the game's text font on first use when none was set.
    const std::shared_ptr<Font>& font();
    void SetFont(std::shared_ptr<Font> font) {
        font_ = std::move(font);
        MarkLayoutChanged();
    }

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) {
        fontSize_ = size > 0 ? size : 1;
        MarkLayoutChanged();
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) {
        lineSpacing_ = spacing;
        MarkLayoutChanged();
    }
    Anchor alignment() const { return alignment_; }
    void SetAlignment(Anchor anchor) {
        alignment_ = anchor;
        MarkLayoutChanged();
    }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on) {
        richText_ = on;
        MarkLayoutChanged();
    }
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow mode) {
        horizontalOverflow_ = mode;
        MarkLayoutChanged();
    }
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow mode) {
        verticalOverflow_ = mode;
        MarkLayoutChanged();
    }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) {
        bestFit_ = on;
        MarkLayoutChanged();
    }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size) {
        bestFitMin_ = size;
        MarkLayoutChanged();
    }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size) {
        bestFitMax_ = size;
        MarkLayoutChanged();
    }

    // The size the lines are drawn at: fontSize, or what best fit chose.
    int fontSizeUsed();
    // The lines as they are drawn in the current rectangle.
    const TextLayout& layout();
    // Width of the longest line unwrapped; height of the lines wrapped at the
    // current width.
    float preferredWidth();
    float preferredHeight();
    Vector2 PreferredSize() override { return {preferredWidth(), preferredHeight()}; }

    // Where a caret before the byte `index` of the text stands, in local
    // space: the bottom of its line, and the line's height. For plain text.
    struct Caret {
        Vector2 bottom;
        float height = 0;
    };
    Caret CaretAt(std::size_t index);

    bool HasContent() const override { return !text_.empty(); }
    void Draw(UIDrawContext& context) override;

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        float spacing = 0;
        bool rich = false;
        std::optional<float> wrap;
        std::optional<Vector2> fitBox;  // with best fit: the rectangle to fit
        int fitMin = 0, fitMax = 0;
        bool operator==(const LayoutKey&) const = default;
    };

    struct CachedSize {
        LayoutKey key;
        float value = 0;
        bool valid = false;
    };

    // What the lines depend on now, for the given wrap width and fit box.
    bool KeyMatches(const LayoutKey& key, std::optional<float> wrap,
                    std::optional<Vector2> fitBox) const;
    LayoutKey KeyFor(std::optional<float> wrap, std::optional<Vector2> fitBox) const;
    float CachedMeasure(CachedSize& cache, std::optional<float> wrap, bool width);
    std::vector<RichText::Span> Spans() const;
    TextLayout BuildLayout(std::optional<float> wrap, float scale);
    float BestFitScale(Vector2 box);
    // Local x of a line's left end and y of the block's top.
    float LineLeft(const TextLayout::Line& line, Rect rect) const;
    float BlockTop(float blockHeight, Rect rect) const;
    int LinesThatFit(const TextLayout& layout, Rect rect) const;
    void DrawPiece(UIDrawContext& context, const TextLayout::Piece& piece, Vector2 topLeft,
                   Color color);

    std::string text_;
    std::shared_ptr<Font> font_;
    bool fontLookedUp_ = false;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    Anchor alignment_ = Anchor::UpperLeft;
    bool richText_ = true;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;

    LayoutKey layoutKey_;
    TextLayout layout_;
    CachedSize preferredWidth_;
    CachedSize preferredHeight_;
    float layoutScale_ = 1;
    bool layoutValid_ = false;
};

}  // namespace crumble
