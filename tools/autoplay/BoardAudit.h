#pragma once

#include <string>
#include <vector>

namespace crumble {

class Board;

// The board's consistency after a turn has settled: every counter a turn's
// sequences wait on is back at rest (flights, passes in their end of turn,
// the destroying and falling lists), every piece and its cell point at each
// other, and no target has been counted below 0. Each finding says what and
// where; none means the board is sound.
class BoardAudit {
public:
    static std::vector<std::string> Check(Board& board);

private:
    static void Counters(Board& board, std::vector<std::string>& findings);
    static void Links(Board& board, std::vector<std::string>& findings);
    static void Targets(std::vector<std::string>& findings);
};

}  // namespace crumble
