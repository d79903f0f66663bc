/*
 * Walks the matrix of countdown texts and checks each entry other than "0" as a time bomb. Bomb
 * tests the countdown first and the cell second, and stops at the first failure, so a bomb gets at
 * most one error.
 */
#include "tools/levelcheck/TimebombCheck.h"

#include "level/LevelCodeWriter.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "timebomb";

}  // namespace

void TimebombCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const auto& matrix = level.model().timebommValueMatrix;
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        for (std::size_t j = 0; j < matrix[i].size(); ++j) {
            if (matrix[i][j] == "0") continue;
            // Cells are numbered row by row: with 9 columns, row 2 and column 5 give 2 * 9 + 5 =
            // 23.
            const int index = static_cast<int>(i) * level.columns() + static_cast<int>(j);
            Bomb(level, index, matrix[i][j], problems);
        }
    }
}

void TimebombCheck::Bomb(const CheckedLevel& level, int index, const std::string& text,
                         ProblemList& problems) {
    const auto report = [&](const std::string& why) {
        problems.Error(std::string(kCategory), level.Where(index), why);
    };
    // The loader has refused a countdown that is no integer.
    const int count = LevelText::ParseInt(text).value_or(0);
    const int moves = level.model().moves;
    if (count < 1) {
        return report("a countdown of " + std::to_string(count) +
                      " ends the level at the first move");
    }
    // The countdown must run out while moves remain: with 20 moves, 19 is the highest accepted and
    // 20 is reported.
    if (count >= moves) {
        return report("the countdown of " + std::to_string(count) + " is not below the level's " +
                      std::to_string(moves) + " moves: the bomb never goes off");
    }
    if (!level.Playable(index)) return report("there is no cell here; the bomb is never made");
    if (level.KindAt(index) != ItemType::Timebomb) {
        report("the cell's " + LevelCodeWriter::KindName(level.KindAt(index)) +
               " keeps the time bomb off");
    }
}

}  // namespace crumble
