#pragma once

#include <vector>

#include "tools/levelcheck/CheckedLevel.h"

namespace crumble {

// Where a piece can go next by falling: straight down, down-left or
// down-right past the frame bars the way the falling rule lets it, and from
// a portal entrance to its exits. Only cells that can hold a piece take part;
// a factory never moves, so nothing falls out of its cell.
class FallGraph {
public:
    explicit FallGraph(const CheckedLevel& level);

    // The cells a piece standing in one of `from` can reach, itself included.
    std::vector<bool> Reach(const std::vector<int>& from) const;
    const std::vector<int>& Next(int index) const { return next_[static_cast<std::size_t>(index)]; }

private:
    struct Bars {
        bool left = false, right = false, top = false, bottom = false;
    };

    void ReadBars();
    void Link(int index);
    bool Diagonal(GridPoint from, GridPoint to) const;
    const Bars& BarsAt(GridPoint cell) const {
        return bars_[static_cast<std::size_t>(level_.Index(cell))];
    }

    const CheckedLevel& level_;
    std::vector<Bars> bars_;
    std::vector<std::vector<int>> next_;
};

}  // namespace crumble
