/*
 * Turns bytes into Base64 text and back. Encode packs three bytes at a time into a 24-bit group
 * and reads it out as four 6-bit digits. Decode looks each character up in a reverse table built
 * at compile time and collects bits until a byte is full, stopping with an error at the first
 * character it cannot accept.
 */
#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace crumble {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

// The table has an entry for each of the 256 byte values, so a lookup by unsigned char needs no
// range check.
constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = MakeValues();

Result<std::string> Failure(const std::string& why) {
    return Result<std::string>::Failure("Base64: " + why);
}

std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Anything but visible ASCII is shown as hex, so a line break reads as byte 0x0a and cannot
    // split the message.
    if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// How many '=' close the text; -1 when padding stands anywhere else.
int Padding(std::string_view text) {
    // Reads from the end without a length check, so the text must not be empty. Counting stops at
    // two: in "A===" the first '=' stays in the data, where Decode refuses it.
    int count = 0;
    while (count < 2 && text[text.size() - 1 - count] == '=') ++count;
    return count;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // Bytes missing from a short last group count as zero, which gives the zero spare bits
            // that Decode insists on.
            const auto byte = i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u;
            group = group << 8 | byte;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // A group of count bytes fills count + 1 digits. The single byte 0x4d makes the group
            // 0x4d0000, whose digits 19 and 16 give "TQ==".
            text += i <= count ? kAlphabet[group >> (18 - 6 * i) & 63] : '=';
        }
    }
    return text;
}

Result<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Failure("the length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    if (text.empty()) return std::string();
    const int padding = Padding(text);
    const std::size_t dataLength = text.size() - static_cast<std::size_t>(padding);
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = 0; i < dataLength; ++i) {
        const std::int8_t value = kValues[static_cast<unsigned char>(text[i])];
        if (value == kNotInAlphabet) {
            return Failure(Shown(text[i]) + " at position " + std::to_string(i + 1) +
                           " is not a Base64 character");
        }
        // At most 6 bits are left over from earlier characters, so the mask drops only bits
        // already written out.
        bits = (bits << 6 | static_cast<std::uint32_t>(value)) & 0xffffff;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount & 0xff);
        }
    }
    // "TQ==" leaves four zero bits and passes; "TR==" leaves 0001 and is refused, so two texts
    // cannot stand for the same bytes.
    if ((bits & ((1u << bitCount) - 1)) != 0) {
        return Failure("the last group has bits set beyond its data (damaged text)");
    }
    return bytes;
}

}  // namespace crumble
