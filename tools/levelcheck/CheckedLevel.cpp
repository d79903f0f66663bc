/*
 * Gives the checks one way to address cells, whether by index, by grid point or by the model's
 * vectors, and to read the model's layers by them. Indices run row by row from the top, with x as
 * the row and y as the column.
 */
#include "tools/levelcheck/CheckedLevel.h"

#include <cmath>

#include "level/LevelText.h"

namespace crumble {

// The model is held by reference and must outlive this object; the hide text is copied.
CheckedLevel::CheckedLevel(int number, const LevelLoader& model, const std::string& screenText,
                           const std::optional<std::string>& hideText)
    : number_(number),
      model_(model),
      document_(LevelDocument::Read(screenText)),
      hideText_(hideText) {}

bool CheckedLevel::OnBoard(GridPoint cell) const {
    return cell.x >= 0 && cell.x < rows() && cell.y >= 0 && cell.y < columns();
}

// An index outside the tile layer is simply not playable, so callers may pass one unchecked.
bool CheckedLevel::Playable(int index) const {
    const auto& tiles = model_.tileLayerData;
    if (index < 0 || static_cast<std::size_t>(index) >= tiles.size()) return false;
    const TileType tile = tiles[static_cast<std::size_t>(index)];
    return tile == TileType::LightTile || tile == TileType::DarkTile;
}

ItemType CheckedLevel::KindAt(int index) const {
    const auto& kinds = model_.itemLayerData;
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size()) return ItemType::None;
    return kinds[static_cast<std::size_t>(index)];
}

std::string CheckedLevel::Where(GridPoint cell) {
    return "cell (row " + std::to_string(cell.x) + ", column " + std::to_string(cell.y) + ")";
}

// Rounds to the nearest integer, so 2.9999 becomes 3 where a plain cast would give 2.
GridPoint CheckedLevel::ToPoint(Vector2 cell) {
    return {static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y))};
}

std::vector<std::string> CheckedLevel::SymbolCodes() const {
    std::vector<std::string> codes(static_cast<std::size_t>(cells()));
    if (!document_.symbol) return codes;
    std::vector<std::string> lines = LevelText::Lines(*document_.symbol);
    // Fitted to the board from the bottom, as the loader reads it.
    if (lines.size() > static_cast<std::size_t>(rows())) {
        // With 11 lines for 9 rows the first 2 go, and the third line becomes row 0.
        lines.erase(lines.begin(), lines.end() - rows());
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = LevelText::Split(lines[i], ',');
        for (std::size_t j = 0; j < fields.size() && j < static_cast<std::size_t>(columns()); ++j) {
            codes[i * static_cast<std::size_t>(columns()) + j] = LevelText::ToUpper(fields[j]);
        }
    }
    return codes;
}

}  // namespace crumble
