#pragma once

#include <string_view>

namespace crumble {

// The numbers on the command lines of the level tools (autoplay, calibrate).
class CommandArgs {
public:
    // A whole number written in full: "12", never "", "12x" or "x".
    static bool Number(std::string_view text, long long& value);
    // "A" or "A-B": the levels A to B, within 1 to 9999.
    static bool LevelRange(std::string_view text, int& first, int& last);
};

}  // namespace crumble
