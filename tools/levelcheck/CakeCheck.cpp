/*
 * Checks the cakes the loader built against the codes as written, in two passes over the board.
 * The first finds each cake by its bottom-left part and has Cake examine its four cells; the
 * second looks for a written G that did not end up as a cake. Both need the item records, the
 * kinds and the codes to share one cell index.
 */
#include "tools/levelcheck/CakeCheck.h"

#include "level/LevelCodeWriter.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "cake";

}  // namespace

void CakeCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const std::vector<std::string> codes = level.SymbolCodes();
    const auto& records = level.model().itemDetailedInfomation;
    for (int k = 0; k < level.cells(); ++k) {
        const ItemData& record = records[static_cast<std::size_t>(k)];
        // Only the bottom-left part starts a check, so a cake is examined once and not four times.
        if (record.type == ItemType::Cake && record.cakePart == ItemData::BottomLeft) {
            Cake(level, k, codes, problems);
        }
    }
    for (int k = 0; k < level.cells(); ++k) {
        if (codes[static_cast<std::size_t>(k)] != "G" || level.KindAt(k) == ItemType::Cake)
            continue;
        problems.Error(std::string(kCategory), level.Where(k),
                       "this G belongs to no 2 x 2 cake on cells that are there; the loader makes "
                       "it a random piece");
    }
}

void CakeCheck::Cake(const CheckedLevel& level, int anchor, const std::vector<std::string>& codes,
                     ProblemList& problems) {
    const int columns = level.columns();
    const int cakeIndex =
        level.model().itemDetailedInfomation[static_cast<std::size_t>(anchor)].cakeIndex;
    const std::string cake = "the cake anchored at " + level.Where(anchor);
    // Subtracting the column count goes one row up: with 9 columns and anchor 40 the cells are 40,
    // 41, 31 and 32. The anchor therefore needs a row above it and a column to its right.
    for (const int cell : {anchor, anchor + 1, anchor - columns, anchor - columns + 1}) {
        const ItemData& record =
            level.model().itemDetailedInfomation[static_cast<std::size_t>(cell)];
        const std::string where = level.Where(cell);
        // Comparing the index as well as the kind tells a part of this cake from a part of another
        // one beside it.
        if (level.KindAt(cell) != ItemType::Cake || record.cakeIndex != cakeIndex) {
            problems.Error(std::string(kCategory), where,
                           cake + " loses this part to " +
                               LevelCodeWriter::KindName(level.KindAt(cell)) +
                               " from a later grid");
        } else if (!level.Playable(cell)) {
            problems.Error(std::string(kCategory), where,
                           cake + " covers a cell that cannot hold a piece");
        } else if (codes[static_cast<std::size_t>(cell)] != "G") {
            problems.Error(std::string(kCategory), where,
                           cake + " takes over this cell, written \"" +
                               codes[static_cast<std::size_t>(cell)] +
                               "\"; write G in all four cells of a cake");
        }
    }
}

}  // namespace crumble
