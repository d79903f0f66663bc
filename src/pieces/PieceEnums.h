#pragma once

namespace crumble {

// The effect a piece fires when destroyed, set on it explicitly; it takes
// precedence over what the piece's kind implies.
enum class BreakerEffect {
    None = 0,  // the kind decides
    Column = 1,
    Row = 2,
    Cross = 3,
    BigColumn = 4,  // columns j - 1, j and j + 1
    BigRow = 5,     // rows i - 1, i and i + 1
    BigCross = 6,   // three rows and three columns, run by the board
};

// Which runs a cell's run search looks at.
enum class FindDirection {
    None = 0,  // the row run when it is long enough, else the column run
    Row = 1,
    Colum = 2,
};

// Why a piece went; nothing reads it.
enum class ItemDestroyReason { None = 0, ByColRow = 1, ByBomb = 2, ByRainbow = 3, Other = 4 };

}  // namespace crumble
