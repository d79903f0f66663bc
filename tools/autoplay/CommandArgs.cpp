/*
 * Strict parsing of numbers and level ranges, where a false return means the text was refused.
 */
#include "autoplay/CommandArgs.h"

#include <cstdlib>
#include <string>

namespace crumble {

bool CommandArgs::Number(std::string_view text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string copy(text);
    value = std::strtoll(copy.c_str(), &end, 10);
    return end && *end == '\0';
}

bool CommandArgs::LevelRange(std::string_view text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    long long a = 0;
    long long b = 0;
    if (dash == std::string_view::npos) {
        if (!Number(text, a)) return false;
        b = a;
    } else if (!Number(text.substr(0, dash), a) || !Number(text.substr(dash + 1), b)) {
        return false;
    }
    // Tested before the narrowing casts, so a huge number cannot wrap into range. "8-5" fails
    // here; "-3" already failed above, on the empty text before its dash.
    if (a < 1 || b < a || b > 9999) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

}  // namespace crumble
