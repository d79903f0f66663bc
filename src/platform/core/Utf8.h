#pragma once

#include <cstddef>
#include <string_view>

namespace crumble {

// The length in bytes of the well-formed UTF-8 character that starts at `at`, or 0 when
// none does: a stray continuation byte, a cut-short sequence, an overlong form, a
// surrogate, or a value past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at = 0);

}  // namespace crumble
