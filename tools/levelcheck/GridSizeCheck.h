#pragma once

#include <string_view>

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Every grid holds exactly one line per board row and one cell per column, in
// the form its reader takes; the loader pads, cuts or shifts anything else
// without a word. Lines end in CR LF, or the readers see stray cells.
class GridSizeCheck {
public:
    // How a grid's reader counts the cells of a line.
    enum class Form {
        Digits,      // one per character; blanks and "]" are skipped
        Fitted,      // one per character, blanks included
        Characters,  // one per character; commas, blanks and tabs separate
        Fields,      // comma fields; a trailing comma adds nothing
        ToolFields,  // comma fields over all rows: a trailing comma shifts every later cell
        Rows,        // characters, or comma fields that end with a comma
    };

    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void LineEnds(std::string_view text, std::string_view file, ProblemList& problems);
    static void Grid(const CheckedLevel& level, const std::optional<std::string>& text,
                     std::string_view section, Form form, ProblemList& problems);
    static void Line(const CheckedLevel& level, std::string_view line, std::string_view where,
                     Form form, ProblemList& problems);
};

}  // namespace crumble
