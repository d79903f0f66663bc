#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// The small text operations the level readers are written in. Level files are
// UTF-8: a grid cell is one character, however many bytes it takes, and Trim
// knows every white-space character, not only the ASCII ones. Separators and
// digits are ASCII, so splitting and digit tests work on bytes.
class LevelText {
public:
    static constexpr std::string_view kLineEnd = "\r\n";

    // Blank, tab, CR, LF, vertical tab and form feed.
    static bool IsSpace(char c);
    // Any white-space character: the ASCII ones, U+0085, the no-break space
    // U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
    static bool IsSpace(std::string_view character);
    // White space removed at both ends.
    static std::string_view Trim(std::string_view text);

    // The bytes of the character that starts at `at`: a whole UTF-8 sequence,
    // or a single byte where no valid sequence starts.
    static std::size_t CharacterLength(std::string_view text, std::size_t at);
    // Every character in order, each as the bytes it takes.
    static std::vector<std::string_view> Characters(std::string_view text);
    static std::size_t CharacterCount(std::string_view text);
    // The offset of the first byte that is not part of valid UTF-8 (overlong
    // forms, surrogates and values past U+10FFFF included); nothing when valid.
    static std::optional<std::size_t> FirstBadByte(std::string_view text);
    // A file that is not UTF-8 is a LevelLoadError naming the line (1-based,
    // counted at LF) and the offending byte.
    static void RequireUtf8(std::string_view text, std::string_view file);
    static std::string ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);
    // Every field between separators, empty ones included: "a,,b," gives a, "", b, "".
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // Trim, CR LF to LF, split at LF: the lines of a section, empty ones included.
    static std::vector<std::string> Lines(std::string_view text);

    // A decimal integer with an optional sign, ASCII white space around it allowed;
    // nothing for anything else, an overflow included.
    static std::optional<int> ParseInt(std::string_view text);
    // The value of '0' to '9'; nothing for any other character.
    static std::optional<int> Digit(char c);

    // A character as an error message shows it: 'x', or CR, LF, tab, 0x07.
    static std::string Shown(char c);
    // The same for a whole character: 'é' for valid UTF-8, each byte in hex otherwise.
    static std::string Shown(std::string_view character);

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    // Occurrences that do not overlap, from the left.
    static int Count(std::string_view text, std::string_view part);
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
};

}  // namespace crumble
