/*
 * Turns text into a JSON value, or into a short reason why it cannot be one. Parse first has Depth
 * scan the raw characters, and only text within the nesting limit reaches the nlohmann parser,
 * whose exceptions become error results here. KindOf supplies wording for messages about a value's
 * type.
 */
#include "platform/storage/JsonDocument.h"

#include <algorithm>
#include <string>

namespace crumble {

using Json = nlohmann::json;

// Counts open brackets without checking that they pair up; malformed text is left for the parser
// to reject. For [{"a":"]"}] it returns 2, since the bracket inside the string is skipped.
std::size_t JsonDocument::Depth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first bracket past the limit, so the result is then limit + 1, not the
            // true depth.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; the unsigned count would otherwise
            // wrap round.
            --depth;
        }
    }
    return deepest;
}

Result<Json> JsonDocument::Parse(std::string_view text) {
    // The scan builds nothing, so text nested too deeply is turned away before a value tree
    // exists.
    if (Depth(text) > kMaxDepth) {
        return Result<Json>::Failure("it is nested more than " + std::to_string(kMaxDepth) +
                                     " levels deep");
    }
    // The specific exceptions come before their base class, which would otherwise catch them and
    // lose the byte position or the number message.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Result<Json>::Failure("it is not JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::out_of_range&) {
        return Result<Json>::Failure("it holds a number too large to read");
    } catch (const Json::exception&) {
        return Result<Json>::Failure("it is not JSON");
    }
}

const char* JsonDocument::KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a fraction";
        case Json::value_t::null:
            return "null";
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "an unknown value";
}

}  // namespace crumble
