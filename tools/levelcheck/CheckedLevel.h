#pragma once

#include <optional>
#include <string>

#include "level/GridPoint.h"
#include "level/LevelDocument.h"
#include "level/LevelLoader.h"

namespace crumble {

// A level as the checks see it: what the loader made of it, and the text it
// was made from, for what the model no longer shows (grid sizes, the codes
// as written, sections that are missing).
class CheckedLevel {
public:
    CheckedLevel(int number, const LevelLoader& model, const std::string& screenText,
                 const std::optional<std::string>& hideText);

    int number() const { return number_; }
    const LevelLoader& model() const { return model_; }
    const LevelDocument& document() const { return document_; }
    const std::optional<std::string>& hideText() const { return hideText_; }

    int rows() const { return model_.row; }
    int columns() const { return model_.column; }
    int cells() const { return model_.row * model_.column; }
    bool OnBoard(GridPoint cell) const;
    int Index(GridPoint cell) const { return cell.x * model_.column + cell.y; }
    GridPoint CellAt(int index) const { return {index / model_.column, index % model_.column}; }
    // The cell has a light or dark tile: it can hold a piece.
    bool Playable(int index) const;
    bool Playable(GridPoint cell) const { return OnBoard(cell) && Playable(Index(cell)); }
    ItemType KindAt(int index) const;

    // "cell (row 2, column 5)": rows counted from the top, as the model holds them.
    static std::string Where(GridPoint cell);
    std::string Where(int index) const { return Where(CellAt(index)); }
    static GridPoint ToPoint(Vector2 cell);

    // The symbol codes as written, upper-cased, one per cell (fields past the
    // grid's end read as empty).
    std::vector<std::string> SymbolCodes() const;

private:
    int number_;
    const LevelLoader& model_;
    LevelDocument document_;
    std::optional<std::string> hideText_;
};

}  // namespace crumble
