/*
 * Gives the level checker's tests a level that passes and small edits that spoil it. A test starts
 * from GoodLevel, changes cells in the description, turns it into file text with Written, and may
 * then damage that text with Replace. The checker answers with a list of problems, which Errors
 * narrows to the errors and Lines joins into a failure message.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/LevelWriter.h"
#include "platform/app/App.h"
#include "tools/levelcheck/LevelChecker.h"

namespace crumble::test {

// A small level every check passes: 6 x 6 cells of random pieces, four
// colours, 20 moves, ten blue pieces to collect.
inline LevelDescription GoodLevel() {
    LevelDescription level;
    level.rows = 6;
    level.columns = 6;
    level.colorCount = 4;
    level.moves = 20;
    level.map.assign(36, 1);
    level.pieces.assign(36, LevelDescription::Piece{});
    level.targets = {{GameTargetType::Cookie, 1, 10}};
    return level;
}

template <class T>
void Put(LevelDescription& level, std::vector<T>& layer, GridPoint cell, T value) {
    // An empty layer is one the level does not use, so the first Put gives it a default value for
    // each cell before writing.
    if (layer.empty()) layer.assign(static_cast<std::size_t>(level.CellCount()), T{});
    layer[static_cast<std::size_t>(level.Index(cell))] = value;
}

inline void PutPiece(LevelDescription& level, GridPoint cell, ItemType kind) {
    level.pieces[static_cast<std::size_t>(level.Index(cell))] = LevelDescription::Piece{kind};
}

inline void Hole(LevelDescription& level, GridPoint cell) {
    // The piece has to go with the cell, since clearing the map alone would leave a piece where no
    // cell is.
    level.map[static_cast<std::size_t>(level.Index(cell))] = 0;
    PutPiece(level, cell, ItemType::None);
}

inline LevelTexts Written(const LevelDescription& level) {
    const Result<LevelTexts> texts = LevelWriter::Write(level);
    EXPECT_TRUE(texts.ok()) << texts.error();
    return texts.ok() ? texts.value() : LevelTexts{};
}

// Replaces the first `from` after `after`; fails the test when there is none.
inline void Replace(std::string& text, const std::string& from, const std::string& to,
                    const std::string& after = "") {
    // The search starts at the marker, so an equal row in an earlier section stays untouched.
    const std::size_t start = after.empty() ? 0 : text.find(after);
    ASSERT_NE(start, std::string::npos) << after;
    const std::size_t at = text.find(from, start);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

inline std::vector<LevelProblem> Errors(const std::vector<LevelProblem>& problems) {
    std::vector<LevelProblem> errors;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(errors),
                 [](const LevelProblem& p) { return p.error(); });
    return errors;
}

inline std::string Lines(const std::vector<LevelProblem>& problems) {
    std::string lines;
    for (const LevelProblem& problem : problems) lines += problem.Line() + "\n";
    return lines;
}

}  // namespace crumble::test
