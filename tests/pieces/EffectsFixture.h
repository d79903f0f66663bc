#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "pieces/BoardFixture.h"

namespace crumble::test {

// Board tests of the special-piece effects: which cells an effect hits, and
// in which frame.
class EffectsFixture : public BoardFixture {
protected:
    static constexpr int kNever = -1;

    // Runs `frames` frames and gives, per cell index, the first frame (counted
    // from the call, 0 for a piece already under removal) in which the piece
    // that stood there at the call was under removal or gone; kNever for one
    // left alone and for empty cells.
    std::vector<int> HitFrames(int frames) {
        std::vector<Ref<Item>> pieces;
        std::vector<int> hit;
        for (const Ref<Node>& cell : board().nodes) {
            pieces.emplace_back(cell->item);
            hit.push_back(cell->item && cell->item->destroying ? 0 : kNever);
        }
        std::vector<bool> present;
        for (const Ref<Item>& piece : pieces) present.push_back(static_cast<bool>(piece));
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const bool taken = !pieces[k] || pieces[k]->destroying;
                if (present[k] && hit[k] == kNever && taken) hit[k] = frame;
            }
        }
        return hit;
    }

    // A picture of hit frames, one token per cell: a number, or "." for a
    // cell left alone (or empty), or "*" for a cell not checked.
    static std::vector<int> Expected(const std::vector<std::string>& rows) {
        std::vector<int> frames;
        for (const std::string& row : rows) {
            std::istringstream words(row);
            for (std::string token; words >> token;)
                frames.push_back(token == "."   ? kNever
                                 : token == "*" ? kUnchecked
                                                : std::stoi(token));
        }
        return frames;
    }

    // Compares hit frames with a picture, naming every cell that differs.
    void ExpectHits(const std::vector<int>& hit, const std::vector<std::string>& rows) {
        const std::vector<int> expected = Expected(rows);
        ASSERT_EQ(hit.size(), expected.size());
        const int columns = board().Column();
        for (std::size_t k = 0; k < hit.size(); ++k) {
            if (expected[k] == kUnchecked) continue;
            EXPECT_EQ(hit[k], expected[k]) << "cell (" << k / columns << ", " << k % columns << ")";
        }
    }

    // Marks the piece as under removal, as it is when its removal fires its effect.
    Item& Launching(int i, int j) {
        Item& piece = *Piece(i, j);
        piece.destroying = true;
        return piece;
    }

private:
    static constexpr int kUnchecked = -2;
};

}  // namespace crumble::test
