/*
 * Provides the text primitives for level files: trimming, splitting, counting, number parsing and
 * the display of characters in errors. Functions that go by character step through the text with
 * CharacterLength, which counts a byte that starts no valid sequence as one character, so their
 * loops move forward on damaged text too. FirstBadByte asks Utf8CharacterLength directly, because
 * it needs the 0 that CharacterLength hides. Functions returning string_view point into the
 * caller's text, which must outlive the result.
 */
#include "level/LevelText.h"

#include <array>
#include <charconv>
#include <limits>

#include "level/LevelLoadError.h"
#include "platform/core/Utf8.h"

namespace crumble {
namespace {

// In UTF-8 these byte values occur only after the first byte of a character.
constexpr bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xbf;
}

// The start of the character that ends just before `end`.
std::size_t PreviousCharacter(std::string_view text, std::size_t end) {
    // Needs end to be at least 1; Trim calls it only while last is greater than first.
    std::size_t start = end - 1;
    // Steps back over continuation bytes, at most to the fourth byte from the end, the longest a
    // UTF-8 character can be. For the ideographic space, bytes e3 80 80, start moves from end - 1
    // to end - 3.
    while (start > 0 && end - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    // The sequence found must end exactly at end. If it does not, the last byte is taken alone,
    // which matches how a forward walk treats a stray byte.
    return LevelText::CharacterLength(text, start) == end - start ? start : end - 1;
}

// White space beyond ASCII, as UTF-8.
constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
    "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

}  // namespace

bool LevelText::IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool LevelText::IsSpace(std::string_view character) {
    // Single bytes go to the ASCII test; the table holds only characters of two or three bytes.
    if (character.size() == 1) return IsSpace(character.front());
    for (const std::string_view space : kWideSpaces) {
        if (character == space) return true;
    }
    return false;
}

std::string_view LevelText::Trim(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size()) {
        const std::size_t length = CharacterLength(text, first);
        if (!IsSpace(text.substr(first, length))) break;
        first += length;
    }
    std::size_t last = text.size();
    // The bound is first, not 0, so text made of white space alone ends with both equal and gives
    // an empty view.
    while (last > first) {
        const std::size_t start = PreviousCharacter(text, last);
        if (!IsSpace(text.substr(start, last - start))) break;
        last = start;
    }
    return text.substr(first, last - first);
}

std::size_t LevelText::CharacterLength(std::string_view text, std::size_t at) {
    const std::size_t length = Utf8CharacterLength(text, at);
    // The fallback of 1 keeps callers from standing still on a bad byte.
    return length == 0 ? 1 : length;
}

std::vector<std::string_view> LevelText::Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    // The byte count is an upper bound, since each character takes at least one byte.
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::size_t LevelText::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
    return count;
}

std::optional<std::size_t> LevelText::FirstBadByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

void LevelText::RequireUtf8(std::string_view text, std::string_view file) {
    const std::optional<std::size_t> bad = FirstBadByte(text);
    if (!bad) return;
    // For "a", LF, "b" and then a bad byte, one LF lies before the offset, so the line is 2.
    const int line = 1 + Count(text.substr(0, *bad), "\n");
    throw LevelLoadError(std::string(file) + " is not UTF-8 text: the byte " + Shown(text[*bad]) +
                             " starts no character",
                         line);
}

std::string LevelText::ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search goes on after the match, so inserted text is not searched again. Replacing
        // "aa" by "b" in "aaa" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::vector<std::string_view> LevelText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a field even when empty, so empty text gives
            // one empty field and the result has at least one entry.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> LevelText::Lines(std::string_view text) {
    // Trimming first keeps blank lines at the ends out of the result, while those in the middle
    // stay. The text needs a variable of its own because Split returns views into it, which the
    // loop copies into strings.
    const std::string joined = ReplaceAll(Trim(text), kLineEnd, "\n");
    std::vector<std::string> lines;
    for (const std::string_view line : Split(joined, '\n')) lines.emplace_back(line);
    return lines;
}

std::optional<int> LevelText::ParseInt(std::string_view text) {
    // A number may stand between ASCII blanks only; a no-break space makes it no number.
    std::size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && IsSpace(text[last - 1])) --last;
    std::string_view body = text.substr(first, last - first);
    bool negative = false;
    // One sign is taken off here, so "+5" gives 5 and "-" alone leaves an empty body, which is no
    // number.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // from_chars would take a second sign; digits only from here.
    if (body.empty() || !Digit(body.front())) return std::nullopt;
    // A wider type is needed because the magnitude of the smallest int, 2147483648, does not fit
    // an int before the sign is applied.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    // Parsing has to use up the whole body: "12a" stops at the "a" and gives nothing. A number too
    // long even for long long is reported through error.
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> LevelText::Digit(char c) {
    if (c < '0' || c > '9') return std::nullopt;
    return c - '0';
}

std::string LevelText::Shown(char c) {
    if (c == '\r') return "CR";
    if (c == '\n') return "LF";
    if (c == '\t') return "tab";
    // Where char is signed, bytes from 0x80 up would be negative; the cast makes the comparison
    // and the shift work on 0 to 255.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
        constexpr std::string_view kHex = "0123456789abcdef";
        // The high four bits pick the first digit and the low four the second: 0xff gives "0xff".
        return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xf];
    }
    return std::string("'") + c + "'";
}

std::string LevelText::Shown(std::string_view character) {
    if (character.size() == 1) return Shown(character.front());
    // Quoted as it stands only if the view is exactly one valid character.
    if (!character.empty() && Utf8CharacterLength(character, 0) == character.size()) {
        return "'" + std::string(character) + "'";
    }
    std::string bytes;
    // Each byte takes the form of the single-character overload, parted by blanks. The bytes c3 28
    // give 0xc3 '(', as the second is printable.
    for (const char c : character) bytes += (bytes.empty() ? "" : " ") + Shown(c);
    return bytes;
}

std::string LevelText::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Changes ASCII letters only and ignores the locale. Bytes of longer UTF-8 characters are
        // 0x80 or more, so they pass through whole.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string LevelText::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

int LevelText::Count(std::string_view text, std::string_view part) {
    // An empty part would be found again at the same place without end.
    if (part.empty()) return 0;
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

}  // namespace crumble
