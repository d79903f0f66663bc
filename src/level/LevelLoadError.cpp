/*
 * Builds the message of a load error from its reason and the context known so far. Each setter
 * stores its part and composes the text anew, so what() is current at every stage of the
 * exception's way up.
 */
#include "level/LevelLoadError.h"

#include "platform/core/Log.h"

namespace crumble {

LevelLoadError::LevelLoadError(std::string why, int line, int cell)
    : why_(std::move(why)), line_(line), cell_(cell) {
    Compose();
}

std::string LevelLoadError::Quoted(std::string_view input) {
    return Log::Quote(input, '"');
}

void LevelLoadError::SetLevel(int level) {
    level_ = level;
    hasLevel_ = true;
    Compose();
}

void LevelLoadError::SetSection(std::string_view section) {
    // The innermost InSection catches first, so its more precise name wins over the outer ones.
    if (!section_.empty()) return;
    section_ = section;
    Compose();
}

void LevelLoadError::SetCell(int cell, int columns) {
    cell_ = cell;
    // Without a usable width the row stays -1 and Compose leaves out the bracketed position; the
    // test also prevents a division by zero.
    if (cell >= 0 && columns > 0) {
        cellRow_ = cell / columns;
        cellColumn_ = cell % columns;
    }
    Compose();
}

// "level 7, section screen/symbol, line 3, cell 12 (row 1, column 3): why"
void LevelLoadError::Compose() {
    std::string where;
    const auto add = [&where](const std::string& part) {
        where += where.empty() ? part : ", " + part;
    };
    if (hasLevel_) add("level " + std::to_string(level_));
    if (!section_.empty()) add("section " + section_);
    if (line_ > 0) add("line " + std::to_string(line_));
    if (cell_ >= 0) {
        std::string cell = "cell " + std::to_string(cell_);
        if (cellRow_ >= 0) {
            cell += " (row " + std::to_string(cellRow_) + ", column " +
                    std::to_string(cellColumn_) + ")";
        }
        add(cell);
    }
    message_ = where.empty() ? why_ : where + ": " + why_;
}

}  // namespace crumble
