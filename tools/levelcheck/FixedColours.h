#pragma once

#include <vector>

#include "tools/levelcheck/CheckedLevel.h"

namespace crumble {

// The colours of the start pieces the file fixes. The board re-rolls random
// pieces that start in a line, never fixed ones, so lines and swaps at the
// start can be told from these alone.
class FixedColours {
public:
    struct Line {
        GridPoint first;
        GridPoint last;
        int color = 0;
    };

    // Per cell the fixed colour of a matchable start piece, 0 where there is
    // none or it is drawn at random.
    static std::vector<int> Of(const CheckedLevel& level);
    // Every row or column run of three or more equal colours (0 never counts).
    static std::vector<Line> Lines(const std::vector<int>& colours, int rows, int columns);
    // True when the cell lies in such a run.
    static bool InLine(const std::vector<int>& colours, int rows, int columns, GridPoint cell);

private:
    static int ColourAt(const CheckedLevel& level, int index);
};

}  // namespace crumble
