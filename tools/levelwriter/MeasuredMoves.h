#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace crumble {

// The moves (on a timed level, the seconds) each generated level allows, as
// the calibration measured them: a text table, one "level allowance" a line,
// with '#' comment lines naming the command that made it. The committed
// table (measured_moves.txt beside this file) is built into the generator.
class MeasuredMoves {
public:
    struct Entry {
        int level = 0;
        int allowance = 0;
        bool operator==(const Entry&) const = default;
    };

    // The table's text: each comment line after "# ", then the entries by level.
    static std::string Write(const std::vector<Entry>& entries,
                             const std::vector<std::string>& comments);
    // The entries of a table's text, by level; a malformed line, a level
    // given twice or an allowance under one is an error.
    static Result<std::vector<Entry>> Read(std::string_view text);
    // The committed table's allowance for a level, when it has one.
    static std::optional<int> Of(int level);
};

}  // namespace crumble
