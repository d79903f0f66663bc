/*
 * Reduces a loaded level to one colour number per cell, row after row, and searches that grid for
 * straight runs. Of fills the grid through ColourAt; Lines and InLine then need only the vector
 * and the board size, not the level. Nothing is kept between calls.
 */
#include "tools/levelcheck/FixedColours.h"

namespace crumble {

std::vector<int> FixedColours::Of(const CheckedLevel& level) {
    std::vector<int> colours;
    for (int k = 0; k < level.cells(); ++k) colours.push_back(ColourAt(level, k));
    return colours;
}

int FixedColours::ColourAt(const CheckedLevel& level, int index) {
    if (!level.Playable(index)) return 0;
    const ItemType kind = level.KindAt(index);
    const ItemData& record =
        level.model().itemDetailedInfomation.at(static_cast<std::size_t>(index));
    // Tested before the random flag, so a bomb's own colour counts even when its record is marked
    // random; a negative colour becomes 0.
    if (kind == ItemType::Timebomb) return record.color > 0 ? record.color : 0;
    if (record.isOriginalRandom) return 0;
    if (ItemTypes::IsFruit(kind)) return ItemTypes::FruitColor(kind).value();
    if (ItemTypes::IsButterfly(kind)) {
        // Relies on the butterfly kinds having consecutive values: the kind two after Butterfly1
        // gives 3.
        return ItemTypes::Value(kind) - ItemTypes::Value(ItemType::Butterfly1) + 1;
    }
    if (ItemTypes::IsEgg(kind))
        return ItemTypes::Value(kind) - ItemTypes::Value(ItemType::Egg1) + 1;
    return 0;
}

std::vector<FixedColours::Line> FixedColours::Lines(const std::vector<int>& colours, int rows,
                                                    int columns) {
    std::vector<Line> lines;
    const auto at = [&](int i, int j) {
        return colours[static_cast<std::size_t>(i * columns + j)];
    };
    // One pass along rows (step 0, 1) and one along columns (step 1, 0).
    for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const bool alongRows = di == 0;  // clang 14 cannot capture a structured binding
        const int lanes = alongRows ? rows : columns;
        const int length = alongRows ? columns : rows;
        for (int lane = 0; lane < lanes; ++lane) {
            int start = 0;
            // p goes one past the end so that a run touching the edge is closed too; there the
            // length test stops at() from reading outside the lane. In 2 2 2 5, p = 3 closes the
            // run 0 to 2 and p = 4 drops the single 5.
            for (int p = 1; p <= length; ++p) {
                const auto cell = [&](int q) {
                    return alongRows ? GridPoint{lane, q} : GridPoint{q, lane};
                };
                const GridPoint s = cell(start);
                const bool same = p < length && at(cell(p).x, cell(p).y) == at(s.x, s.y);
                if (same) continue;
                if (p - start >= 3 && at(s.x, s.y) != 0) {
                    lines.push_back({s, cell(p - 1), at(s.x, s.y)});
                }
                start = p;
            }
        }
    }
    return lines;
}

bool FixedColours::InLine(const std::vector<int>& colours, int rows, int columns, GridPoint cell) {
    for (const Line& line : Lines(colours, rows, columns)) {
        // x is the row index. A line spans at least three cells, so equal x at both ends can only
        // mean a row.
        const bool row = line.first.x == line.last.x;
        if (row && cell.x == line.first.x && cell.y >= line.first.y && cell.y <= line.last.y)
            return true;
        if (!row && cell.y == line.first.y && cell.x >= line.first.x && cell.x <= line.last.x)
            return true;
    }
    return false;
}

}  // namespace crumble
