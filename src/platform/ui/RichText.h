#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace crumble {

// Markup in texts: <b>bold</b>, <size=40>bigger</size>, <color=#FF8800>orange</color>
// (or #RRGGBBAA). Tags nest and each kind closes its own latest opening; an
// opening left unclosed runs to the end. Anything else in angle brackets (an
// unknown tag, a malformed one, a closing tag with nothing open) is shown as
// it is written, as is the whole text with markup switched off.
class RichText {
public:
    struct Style {
        int size = 14;
        Color color = Color::black();
        bool coloured = false;  // a colour tag set the colour
        bool bold = false;
        constexpr bool operator==(const Style&) const = default;
    };
    // A stretch of text in one style; `begin` is its byte offset in the source.
    struct Span {
        std::string text;
        Style style;
        std::size_t begin = 0;
        bool operator==(const Span&) const = default;
    };

    static std::vector<Span> Parse(std::string_view text, Style base, bool markup = true);
};

}  // namespace crumble
