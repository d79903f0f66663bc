/*
 * Cuts a source text into spans of one style each. With markup on, a parser scans for '<', hands
 * the text before it to Add, and lets ParseTag and Apply judge what stands between the brackets.
 * An accepted tag changes the open sizes, colours or bold count, from which Current works out the
 * style of the text that follows. A rejected one goes back into the output as text, so bad markup
 * loses no characters.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace crumble {
namespace {

enum class TagKind { Bold, Size, Colour };

struct Tag {
    TagKind kind;
    bool closing = false;
    int size = 0;
    Color colour;
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColour(std::string_view text) {
    // Seven or nine characters keep text[i + 2] in range for each pair below. The short form
    // leaves alpha at 255, so "#FF8800" gives 255, 136, 0, 255.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto high = HexDigit(text[i + 1]);
        const auto low = HexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        channels[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<int> ParseSize(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared too: "40px" is refused, as are an empty text, an overflow, zero and negatives.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// The tag between the brackets, or nullopt when it is not one we know.
std::optional<Tag> ParseTag(std::string_view inside) {
    if (inside == "b") return Tag{TagKind::Bold, false, 0, {}};
    if (inside == "/b") return Tag{TagKind::Bold, true, 0, {}};
    if (inside == "/size") return Tag{TagKind::Size, true, 0, {}};
    if (inside == "/color") return Tag{TagKind::Colour, true, 0, {}};
    if (inside.starts_with("size=")) {
        const auto size = ParseSize(inside.substr(5));
        if (size) return Tag{TagKind::Size, false, *size, {}};
    } else if (inside.starts_with("color=")) {
        const auto colour = ParseHexColour(inside.substr(6));
        if (colour) return Tag{TagKind::Colour, false, 0, *colour};
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(RichText::Style base) : base_(base) {}

    std::vector<RichText::Span> Run(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t open = text.find('<', at);
            if (open == std::string_view::npos) {
                Add(text.substr(at), at);
                break;
            }
            Add(text.substr(at, open - at), at);
            const std::size_t close = text.find('>', open + 1);
            const std::size_t nextOpen = text.find('<', open + 1);
            // npos is the largest value, so a missing later '<' passes the middle test. In "a < b
            // <b>c" the second '<' comes before the first '>', so the first one is plain text.
            // Apply stands last because it changes the open tags.
            if (close == std::string_view::npos || nextOpen < close ||
                !Apply(text.substr(open + 1, close - open - 1))) {
                // One character is given up, and scanning resumes right after it, so a real tag
                // further along is still found. Add joins the pieces again.
                Add(text.substr(open, 1), open);  // a plain '<'
                at = open + 1;
                continue;
            }
            at = close + 1;
        }
        // The spans are moved out and the open tags are not reset, so a Parser serves a single
        // Run.
        return std::move(spans_);
    }

private:
    RichText::Style Current() const {
        RichText::Style style = base_;
        // The innermost open tag wins; closing it brings back the one around it, or the base style
        // when none is left.
        if (!sizes_.empty()) style.size = sizes_.back();
        if (!colours_.empty()) {
            style.color = colours_.back();
            style.coloured = true;
        }
        style.bold = bold_ > 0;
        return style;
    }

    // False when the tag is not ours or closes nothing: it stays as text.
    bool Apply(std::string_view inside) {
        const std::optional<Tag> tag = ParseTag(inside);
        if (!tag) return false;
        switch (tag->kind) {
            case TagKind::Bold:
                // Refusing a closing tag with nothing open keeps the count from going below zero.
                if (tag->closing && bold_ == 0) return false;
                bold_ += tag->closing ? -1 : 1;
                return true;
            case TagKind::Size:
                return Push(sizes_, tag->closing, tag->size);
            case TagKind::Colour:
                return Push(colours_, tag->closing, tag->colour);
        }
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, bool closing, T value) {
        if (!closing) {
            stack.push_back(value);
            return true;
        }
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    void Add(std::string_view text, std::size_t begin) {
        if (text.empty()) return;
        const RichText::Style style = Current();
        // Joining needs the same style and no gap in the source. "a<b></b>c" stays two spans,
        // beginning at 0 and 8, so begin plus an offset inside a span is still the right byte in
        // the source.
        if (!spans_.empty() && spans_.back().style == style &&
            spans_.back().begin + spans_.back().text.size() == begin) {
            spans_.back().text += text;
            return;
        }
        spans_.push_back({std::string(text), style, begin});
    }

    RichText::Style base_;
    std::vector<int> sizes_;
    std::vector<Color> colours_;
    // A count, not a flag, so that in nested bold the inner closing tag leaves the outer one in
    // force.
    int bold_ = 0;
    std::vector<RichText::Span> spans_;
};

}  // namespace

std::vector<RichText::Span> RichText::Parse(std::string_view text, Style base, bool markup) {
    if (!markup) {
        // Empty text gives no spans, the same as the parser's answer.
        if (text.empty()) return {};
        return {Span{std::string(text), base, 0}};
    }
    return Parser(base).Run(text);
}

}  // namespace crumble
