/*
 * Compares the bear letters in a level's text with those the loader kept, then walks over the
 * cells of each kept bear. Run lets Letters report the dropped ones, hands the rest to Bear one by
 * one, and last asks for a bear target if it met a bear. The calls to Bear share one owner table,
 * which is how overlaps are found.
 */
#include "tools/levelcheck/BearCheck.h"

#include <algorithm>

#include "level/ConfigReader.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "bear";

// A cell past the end of the jelly layer counts as having no jelly.
bool HasJelly(const CheckedLevel& level, int cell) {
    const auto& jelly = level.model().jellyLayerData;
    return static_cast<std::size_t>(cell) < jelly.size() &&
           jelly[static_cast<std::size_t>(cell)] != JellyType::None;
}

}  // namespace

// The pair is rows first, then columns: "c" or "C" gives 3 rows and 6 columns. Texts that are
// empty or longer than one character name no bear.
std::optional<std::pair<int, int>> BearCheck::Size(std::string_view letter) {
    static const std::pair<char, std::pair<int, int>> kSizes[] = {
        {'a', {1, 2}}, {'b', {2, 4}}, {'c', {3, 6}}, {'d', {4, 8}},
        {'h', {2, 1}}, {'i', {4, 2}}, {'j', {6, 3}}, {'k', {8, 4}},
    };
    if (letter.size() != 1) return std::nullopt;
    const std::string lower = LevelText::ToLower(letter);
    for (const auto& [code, size] : kSizes) {
        if (lower[0] == code) return size;
    }
    return std::nullopt;
}

void BearCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    Letters(level, problems);
    const std::vector<std::string>& bears = level.model().bearTypes();
    // For each cell, the anchor of the first bear that covers it, or -1 while it is free.
    std::vector<int> owner(static_cast<std::size_t>(level.cells()), -1);
    bool any = false;
    for (std::size_t k = 0; k < bears.size() && k < owner.size(); ++k) {
        const auto size = Size(bears[k]);
        if (!size) continue;
        any = true;
        Bear(level, static_cast<int>(k), *size, owner, problems);
    }
    const auto& targets = level.model().gameTargetData;
    const bool target = std::any_of(targets.begin(), targets.end(),
                                    [](const auto& t) { return t->type == GameTargetType::Bear; });
    // A bear with errors of its own still counts here, since only its letter matters.
    if (any && !target) {
        problems.Error(std::string(kCategory), "screen/jelly_bear",
                       "bears without a bear target: it needs a jelly grid, and clean_jelly "
                       "when the level has other targets");
    }
}

// Letters the loader drops: off the grid's cells, or on a cell that is not there.
void BearCheck::Letters(const CheckedLevel& level, ProblemList& problems) {
    const ConfigReader::Texts raw = ConfigReader::ParseMatrixString(
        ConfigReader::ReadKey(level.document().screen, "jelly_bear"));
    if (!raw) return;
    const std::vector<std::string>& kept = level.model().bearTypes();
    for (std::size_t k = 0; k < raw->size(); ++k) {
        if (!Size((*raw)[k])) continue;
        const bool onBoard = k < static_cast<std::size_t>(level.cells());
        // A letter is fine when the model still holds one at the same index; "0" there means it
        // was not kept.
        if (onBoard && k < kept.size() && kept[k] != "0") continue;
        problems.Error(std::string(kCategory),
                       onBoard ? level.Where(static_cast<int>(k)) : "screen/jelly_bear",
                       "the bear " + (*raw)[k] +
                           " stands where there is no cell; the loader "
                           "drops it");
    }
}

// Rows run upwards from the anchor and columns to the right: a 2 by 4 bear anchored at row 5,
// column 1 covers rows 5 and 4, columns 1 to 4.
void BearCheck::Bear(const CheckedLevel& level, int anchor, std::pair<int, int> size,
                     std::vector<int>& owner, ProblemList& problems) {
    const GridPoint base = level.CellAt(anchor);
    const std::string bear = "the bear at " + level.Where(anchor);
    for (int di = 0; di < size.first; ++di) {
        for (int dj = 0; dj < size.second; ++dj) {
            const GridPoint cell{base.x - di, base.y + dj};
            if (!level.OnBoard(cell)) {
                problems.Error(std::string(kCategory), level.Where(anchor),
                               bear + " reaches off the board; the board drops it");
                // One report is enough for a bear that sticks out, so its remaining cells are not
                // looked at.
                return;
            }
            const int index = level.Index(cell);
            int& holder = owner[static_cast<std::size_t>(index)];
            std::string why;
            // Each cell gets at most one reason, tested in this order, so an overlap is named only
            // on a cell that is playable and has jelly.
            if (!level.Playable(index)) {
                why = " covers a cell that cannot hold a piece; the board drops it";
            } else if (!HasJelly(level, index)) {
                why = " covers a cell without jelly; the jelly over a bear is what frees it";
            } else if (holder >= 0) {
                why = " lies over the bear at " + level.Where(holder);
            }
            // The first bear keeps the cell, so a third one on it is also reported against the
            // first.
            if (holder < 0) holder = anchor;
            if (!why.empty())
                problems.Error(std::string(kCategory), level.Where(index), bear + why);
        }
    }
}

}  // namespace crumble
