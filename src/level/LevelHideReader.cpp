/*
 * Fills the model's list of pieces hidden in the cells, one kind per cell, from a hide text. The
 * symbol grid lays down the first kinds, movable stones then overwrite some of them, and tools
 * change what stands there last, so the order of these steps decides the result. The model's row,
 * column and map must be set beforehand. Without a hide text or a symbol grid the list holds None
 * throughout.
 */
#include "level/LevelHideReader.h"

#include <algorithm>

#include "level/LevelCells.h"
#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"
#include "level/PieceCodes.h"
#include "platform/sys/Random.h"

namespace crumble {
namespace {

constexpr int kMaxStoneLayers = 5;  // MoveStaticStone1 to MoveStaticStone5
constexpr int kEggColours = 6;      // a hidden random egg may take any colour

bool IsStoneLayer(ItemType kind) {
    // A range test, which relies on the stone kinds having neighbouring enum values.
    return ItemTypes::Value(kind) >= ItemTypes::Value(ItemType::Stone1Layer) &&
           ItemTypes::Value(kind) <= ItemTypes::Value(ItemType::Stone5Layer);
}

}  // namespace

void LevelHideReader::LoadHideConfig(LevelLoader& model,
                                     const std::optional<std::string>& hideText) {
    const std::size_t cells = static_cast<std::size_t>(model.row * model.column);
    // Done first so that each early return leaves a full-size list with nothing left from an
    // earlier load.
    model.hideConfigItemLayerData.assign(cells, ItemType::None);
    if (!hideText || hideText->empty()) return;
    const std::optional<std::string> screen = ConfigReader::ReadKey(*hideText, "screen");
    const std::optional<std::string> symbolText = ConfigReader::ReadKey(screen, "symbol");
    if (!symbolText || symbolText->empty()) return;

    // All three grids are parsed before the list is cleared, so a parse error leaves it filled
    // with None.
    const ConfigReader::Texts symbol = LevelLoadError::InSection("hide/screen/symbol", [&] {
        return ConfigReader::ParseMatrixString(symbolText, model.row, model.column);
    });
    const ConfigReader::Ints stones = ConfigReader::ParseIntMatrix(
        ConfigReader::ReadKey(screen, "move_static_stone"), model.row, model.column);
    const ConfigReader::Texts tools = LevelLoadError::InSection("hide/screen/tool", [&] {
        return ConfigReader::ParseMatrixString(ConfigReader::ReadKey(screen, "tool"), model.row,
                                               model.column);
    });

    // LoadHideItems appends, so the None entries must go first; otherwise the kinds would land
    // behind them, at the wrong cells.
    model.hideConfigItemLayerData.clear();
    LevelLoadError::InSection("hide/screen/symbol", [&] { LoadHideItems(model, *symbol); });
    // A grid with fewer lines than the board hides nothing in the cells it lacks.
    model.hideConfigItemLayerData.resize(std::max(model.hideConfigItemLayerData.size(), cells),
                                         ItemType::None);
    LevelLoadError::InSection("hide/screen/move_static_stone",
                              [&] { LoadHideMoveStaticStone(model, stones); });
    // Tools come last because they work on the kind already in the cell, be it from the symbol
    // grid or a movable stone.
    LevelLoadError::InSection("hide/screen/tool", [&] { LoadHideTools(model, tools); });
}

// Unlike the level screen file: "G" is always a cake, "H" and "I" plain chocolate.
void LevelHideReader::LoadHideItems(LevelLoader& model, const std::vector<std::string>& symbol) {
    for (std::size_t k = 0; k < symbol.size(); ++k) {
        // Codes are matched in upper case, so "a" and "A" name the same piece.
        ItemType kind = PieceCodes::SymbolKind(LevelText::ToUpper(symbol[k])).kind;
        // Only layered stones are checked against the map: on a cell the map leaves out they
        // become None, and beyond the map grid they are a load error. Other kinds skip the lookup.
        if (IsStoneLayer(kind) &&
            LevelCells::At(model.mapValue, static_cast<int>(k), "map grid", model.column) == 0) {
            kind = ItemType::None;
        }
        // None is appended as well, which keeps position k in the list equal to cell k.
        model.hideConfigItemLayerData.push_back(kind);
    }
}

void LevelHideReader::LoadHideMoveStaticStone(LevelLoader& model, const ConfigReader::Ints& grid) {
    if (!grid) return;
    for (std::size_t k = 0; k < grid->size(); ++k) {
        const int layers = (*grid)[k];
        const int cell = static_cast<int>(k);
        // Zero or less means no stone, and the kind from the symbol grid stays.
        if (layers <= 0) continue;
        // Tested before the map, so 6 layers is an error even on a cell the map leaves out.
        if (layers > kMaxStoneLayers) {
            LevelLoadError error(std::to_string(layers) +
                                 " names no movable stone (1 to 5 layers)");
            error.SetCell(cell, model.column);
            throw error;
        }
        // A valid stone on a cell the map leaves out is dropped without an error.
        if (LevelCells::At(model.mapValue, cell, "map grid", model.column) <= 0) continue;
        model.hideConfigItemLayerData[k] = ItemTypes::MoveStaticStone(layers).value();
    }
}

void LevelHideReader::LoadHideTools(LevelLoader& model, const ConfigReader::Texts& grid) {
    if (!grid) return;
    for (std::size_t k = 0; k < grid->size(); ++k) {
        const std::string& code = (*grid)[k];
        // Skipped before the cell lookup, so a field without a tool cannot fail for lying beyond
        // the hidden grid.
        if (!PieceCodes::IsTool(code)) continue;
        // A reference, so the assignment below changes the list itself.
        ItemType& kind = LevelCells::At(model.hideConfigItemLayerData, static_cast<int>(k),
                                        "hidden symbol grid", model.column);
        // An empty result leaves the piece as it was.
        if (const auto made = PieceCodes::ApplyTool(code, kind, kEggColours, Random::Global())) {
            kind = *made;
        }
    }
}

}  // namespace crumble
