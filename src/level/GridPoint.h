#pragma once

namespace crumble {

// A cell as whole numbers: x is the row counted from the top, y the column.
struct GridPoint {
    int x = 0;
    int y = 0;

    constexpr GridPoint() = default;
    constexpr GridPoint(int row, int column) : x(row), y(column) {}
    constexpr bool operator==(const GridPoint&) const = default;
};

}  // namespace crumble
