#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// Reads a JSON text that comes from outside the program (a file the player can edit), so that
// no text can crash the reader: nesting deeper than kMaxDepth is refused before the text is
// parsed (writing out or walking such a value recurses once per level), and every way the
// parser can fail, a number too large for a double included, comes back as an error value.
// Errors say where and why, never quote the text itself.
class JsonDocument {
public:
    // The files the game keeps are records of a few levels; 64 leaves room to spare.
    static constexpr std::size_t kMaxDepth = 64;

    static Result<nlohmann::json> Parse(std::string_view text);
    // The deepest nesting of arrays and objects in the text, counting no further than `limit`
    // + 1; brackets inside strings do not count.
    static std::size_t Depth(std::string_view text, std::size_t limit = kMaxDepth);
    // What a value is, for an error line, without writing the value out: "an object", "a text".
    static const char* KindOf(const nlohmann::json& value);
};

}  // namespace crumble
