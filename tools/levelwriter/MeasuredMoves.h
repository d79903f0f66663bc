#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace crumble {

// The moves (on a timed level, the seconds) each generated level allows, as
// the calibration measured them: a text table, one "level allowance" a line,
// with '#' comment lines naming the command that made it. A level whose
// targets had to grow before its moves could be measured (it was won too
// often even in the fewest moves) has a third number, its targets in percent
// of the generator's. The committed table (measured_moves.txt beside this
// file) is built into the generator.
class MeasuredMoves {
public:
    struct Entry {
        int level = 0;
        int allowance = 0;
        int targets = 100;  // percent of the generator's target amounts
        bool operator==(const Entry&) const = default;
    };

    // The table's text: each comment line after "# ", then the entries by level.
    static std::string Write(const std::vector<Entry>& entries,
                             const std::vector<std::string>& comments);
    // The entries of a table's text, by level; a malformed line, a level
    // given twice, or an allowance or targets under one is an error.
    static Result<std::vector<Entry>> Read(std::string_view text);
    // A table's comment lines, without their "# ".
    static std::vector<std::string> Comments(std::string_view text);
    // The comment lines of a table written by `commandLine`: the command
    // alone, or after the commands of `earlier`'s header, which a run over
    // some levels keeps since those made the table's other entries.
    static std::vector<std::string> Header(const std::string& commandLine,
                                           const std::optional<std::string>& earlier);
    // The committed table's allowance for a level, when it has one.
    static std::optional<int> Of(int level);
    // The committed table's targets for a level, in percent (100 when the
    // table does not grow them).
    static int Targets(int level);
};

}  // namespace crumble
