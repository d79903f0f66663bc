#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// Base64 with the standard alphabet and '=' padding, on one line.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict: the length must be a multiple of 4, every character must be of the alphabet,
    // '=' may only close the text, and the unused bits of the last group must be zero.
    // Whitespace and line breaks are errors too.
    static Result<std::string> Decode(std::string_view text);
};

}  // namespace crumble
