#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// The small text operations the level readers are written in. They work on
// bytes: level files are ASCII, and anything else is just another character.
class LevelText {
public:
    static constexpr std::string_view kLineEnd = "\r\n";

    // Blank, tab, CR, LF, vertical tab and form feed.
    static bool IsSpace(char c);
    // White space removed at both ends.
    static std::string_view Trim(std::string_view text);
    static std::string ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);
    // Every field between separators, empty ones included: "a,,b," gives a, "", b, "".
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // Trim, CR LF to LF, split at LF: the lines of a section, empty ones included.
    static std::vector<std::string> Lines(std::string_view text);

    // A decimal integer with an optional sign, white space around it allowed;
    // nothing for anything else, an overflow included.
    static std::optional<int> ParseInt(std::string_view text);
    // The value of '0' to '9'; nothing for any other character.
    static std::optional<int> Digit(char c);

    // A character as an error message shows it: 'x', or CR, LF, tab, 0x07.
    static std::string Shown(char c);

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    // Occurrences that do not overlap, from the left.
    static int Count(std::string_view text, std::string_view part);
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
};

}  // namespace crumble
