#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "pieces/DestroyFixture.h"
#include "pieces/Item.h"
#include "pieces/Node.h"

namespace crumble::test {

// Boards for the move search and the reshuffle: the hint read back as cells,
// and the frame counts of the hint check's waits.
class HintFixture : public DestroyFixture {
public:
    using Cells = std::vector<std::pair<int, int>>;

    // A board of stones (neither movable nor matchable) with `pieces` given as
    // (row, column, token) over them.
    static std::vector<std::string> OnStones(
        int rows, int columns, const std::vector<std::tuple<int, int, std::string>>& pieces) {
        std::vector<std::vector<std::string>> grid(
            static_cast<std::size_t>(rows),
            std::vector<std::string>(static_cast<std::size_t>(columns), "s1"));
        for (const auto& [i, j, token] : pieces)
            grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = token;
        std::vector<std::string> picture;
        for (const auto& row : grid) {
            std::string line;
            for (const std::string& token : row) line += (line.empty() ? "" : " ") + token;
            picture.push_back(line);
        }
        return picture;
    }

protected:
    static constexpr int kFramesPerSecond = App::kFramesPerSecond;
    // The hint check's first wait (3 s) and its wait before the search (0.2 s).
    static constexpr int kCheckFrames = 3 * kFramesPerSecond + kFramesPerSecond / 5;
    // The reshuffle, from the gate to its end (1.2 s).
    static constexpr int kReshuffleFrames = kFramesPerSecond * 6 / 5;

    // The cells of the pieces of the last search's move, in the list's order.
    Cells Hinted() {
        Cells cells;
        for (const Ref<Item>& piece : board().hintItems)
            cells.emplace_back(piece && piece->node ? piece->node->i : -1,
                               piece && piece->node ? piece->node->j : -1);
        return cells;
    }

private:
    Board& KeptOpen(Board& built) {
        level().gameTargetData.push_back(
            std::make_unique<GameTarget>(GameTargetType::Bear, 0, 1, std::string()));
        return built;
    }
};

}  // namespace crumble::test
