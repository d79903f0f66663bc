#pragma once

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace crumble {

// Small helpers shared across the game.
class Util {
  public:
    // A missing list counts as empty.
    template <class List>
    static bool IsNullOrEmpty(List* list) {
        return list == nullptr || list->empty();
    }
    template <class List>
    static bool IsNullOrEmpty(const List& list) {
        return list.empty();
    }

    // The whole text is an optional sign, digits, at most one point, digits.
    // Every part is optional, so "", "+" and "." pass: a caller that turns a
    // character into a number tests it with IsDigit instead.
    static bool IsNumeric(std::string_view text);
    // '0' to '9' and nothing else.
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The centre of a rectangle from its world corners in the order
    // bottom-left, top-left, top-right, bottom-right.
    static constexpr Vector3 GetCenterByWorldCorners(const std::array<Vector3, 4>& corners) {
        return corners[0] + (corners[1] - corners[0]) / 2 + (corners[2] - corners[1]) / 2;
    }
};

}  // namespace crumble
