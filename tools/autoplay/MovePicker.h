#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "autoplay/AutoMove.h"

namespace crumble {

class Board;

// Chooses the autoplayer's next move with a fast rule of thumb: what serves
// an open target first (pieces of a colour still wanted, jelly and blockers
// beside the lines), then special pieces and combinations, then long lines
// and lines low on the board, which start more cascades. Ties and near-ties
// are broken by the run's own random stream, so runs on different seeds
// differ and a run on the same seed is the same.
class MovePicker {
public:
    explicit MovePicker(std::uint64_t seed) : state_(seed) {}

    std::optional<AutoMove> Pick(Board& board, const std::vector<AutoMove>& moves);
    // Every move, best first, by the same worth and the same draw from the
    // stream as Pick: the first is the move Pick would make.
    std::vector<AutoMove> Ranked(Board& board, const std::vector<AutoMove>& moves);
    // The worth the rule of thumb gives a move, without the random part.
    static double Worth(Board& board, const AutoMove& move);

private:
    // A number in [0, 1) from the run's stream.
    double Noise();
    std::uint64_t state_;
};

}  // namespace crumble
