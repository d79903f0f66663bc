/*
 * Turns single JSON values into typed results, checking shape and range before converting, so a
 * wrong value becomes a failure message and not a nlohmann exception. Vectors and array colours
 * share Numbers, which checks the length and each element; string colours go through HexColour.
 * Failures about a value's shape are worded by Expected, which quotes what was found.
 */
#include "platform/assets/JsonValues.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace crumble {
namespace {

using nlohmann::json;

// T is only the type of the failed Result, so each reader can return this directly.
template <class T>
Result<T> Expected(const char* what, const json& value) {
    constexpr std::size_t kShown = 60;  // enough to recognise the value
    std::string found = value.dump();
    if (found.size() > kShown) found = found.substr(0, kShown) + "...";
    return Result<T>::Failure(std::string("expected ") + what + ", found " + found);
}

// Up to four numbers of an array of exactly `min`..`max` numbers.
Result<std::array<float, 4>> Numbers(const json& value, std::size_t min, std::size_t max,
                                     const char* what) {
    // The caller's max must not exceed 4, the size of the array filled below.
    if (!value.is_array() || value.size() < min || value.size() > max) {
        return Expected<std::array<float, 4>>(what, value);
    }
    // Zero-filled, so elements the JSON leaves out read as 0; Vec3 and Colour build on that.
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return Expected<std::array<float, 4>>(what, value);
        numbers[i] = value[i].get<float>();
    }
    return numbers;
}

// Gives -1 for a character that is no hex digit, which HexColour tests before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Result<Color> HexColour(const std::string& text) {
    constexpr const char* kWhat = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return Expected<Color>(kWhat, json(text));
    }
    // Alpha starts opaque and is overwritten only when the text has a fourth pair.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Steps over the '#' two digits at a time; i / 2 maps 1, 3, 5, 7 to channels 0 to 3. "#FF8000"
    // gives 255, 128, 0 and keeps alpha 255.
    for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return Expected<Color>(kWhat, json(text));
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

Result<bool> JsonValues::Bool(const json& value) {
    if (!value.is_boolean()) return Expected<bool>("true or false", value);
    return value.get<bool>();
}

Result<int> JsonValues::Int(const json& value) {
    constexpr const char* kWhat = "a whole number that fits an int";
    if (!value.is_number()) return Expected<int>(kWhat, value);
    // 3.0 from a tool that writes every number as a float is still three.
    const double number = value.get<double>();
    // 3.5 stops here, and so would NaN, which is unequal to itself.
    if (value.is_number_float() && std::floor(number) != number) return Expected<int>(kWhat, value);
    // Must come before the conversion: casting a double outside int's range is undefined. A double
    // holds every int exactly, so the limits themselves, such as 2147483647, still pass.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return Expected<int>(kWhat, value);
    }
    return value.is_number_float() ? static_cast<int>(number) : value.get<int>();
}

Result<double> JsonValues::Number(const json& value) {
    if (!value.is_number()) return Expected<double>("a number", value);
    return value.get<double>();
}

Result<std::string> JsonValues::String(const json& value) {
    if (!value.is_string()) return Expected<std::string>("a string", value);
    return value.get<std::string>();
}

Result<Vector2> JsonValues::Vec2(const json& value) {
    const auto numbers = Numbers(value, 2, 2, "[x, y]");
    if (!numbers) return Result<Vector2>::Failure(numbers.error());
    return Vector2{(*numbers)[0], (*numbers)[1]};
}

Result<Vector3> JsonValues::Vec3(const json& value) {
    const auto numbers = Numbers(value, 2, 3, "[x, y, z]");
    if (!numbers) return Result<Vector3>::Failure(numbers.error());
    // For [x, y] the third number is still the 0 that Numbers started with.
    return Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

Result<Color> JsonValues::Colour(const json& value) {
    if (value.is_string()) return HexColour(value.get<std::string>());
    constexpr const char* kWhat = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1";
    const auto numbers = Numbers(value, 3, 4, kWhat);
    if (!numbers) return Result<Color>::Failure(numbers.error());
    std::array<float, 4> channels = *numbers;
    // Numbers left the missing alpha at 0, which would make [r, g, b] fully transparent.
    if (value.size() == 3) channels[3] = 1;
    for (const float channel : channels) {
        // Written as a negation so that NaN is refused too. [255, 0, 0] fails here: array channels
        // are fractions, not bytes.
        if (!(channel >= 0 && channel <= 1)) return Expected<Color>(kWhat, value);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace crumble
