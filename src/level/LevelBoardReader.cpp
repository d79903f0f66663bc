/*
 * Builds the board from the sections of a level document: config numbers, tutorial, map, tiles,
 * spawners and pieces. A cell is a flat index, row times column count plus column, and the map,
 * tile, piece and record lists share it. Order matters: the sizes come first, the tile step
 * settles how the map lines up with the board before pieces look cells up in it, and movable
 * stones and tools change pieces already laid. Those lists are appended to, so they must be empty
 * when a load begins. Bad input ends in a LevelLoadError that names its section.
 */
#include "level/LevelBoardReader.h"

#include <vector>

#include "level/LevelCells.h"
#include "level/LevelCoordinates.h"
#include "level/LevelDocument.h"
#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"
#include "level/PieceCodes.h"
#include "platform/sys/Random.h"

namespace crumble {
namespace {

constexpr int kMaxStoneLayers = 5;  // MoveStaticStone1 to MoveStaticStone5

// A section can be there with nothing in it; both cases mean there is nothing to parse.
bool PresentAndFilled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Works only while the kinds from Stone1Layer to Stone5Layer have neighbouring values. A new kind
// numbered between them would be taken for a stone.
bool IsStoneLayer(ItemType kind) {
    return ItemTypes::Value(kind) >= ItemTypes::Value(ItemType::Stone1Layer) &&
           ItemTypes::Value(kind) <= ItemTypes::Value(ItemType::Stone5Layer);
}

LevelLoadError CellError(std::string why, int cell, int columns) {
    LevelLoadError error(std::move(why));
    error.SetCell(cell, columns);
    return error;
}

}  // namespace

// Meaningful only after ReadConfig has set both sides.
int LevelBoardReader::CellCount() const {
    return model_.row * model_.column;
}

// --- config ------------------------------------------------------------------------

int LevelBoardReader::RequiredConfigInt(std::string_view key) const {
    // There is no default: a missing key and a value that is not an integer both throw, with the
    // section named after the key, as in "config/row_count".
    return LevelLoadError::InSection("config/" + std::string(key), [&] {
        const std::optional<std::string> value = ConfigReader::ReadKey(doc_.config, key);
        if (!value) throw LevelLoadError("the value is missing");
        const std::optional<int> number = LevelText::ParseInt(*value);
        if (!number) throw LevelLoadError(LevelLoadError::Quoted(*value) + " is not an integer");
        return *number;
    });
}

void LevelBoardReader::ReadConfig() {
    model_.row = RequiredConfigInt("row_count");
    model_.column = RequiredConfigInt("column_count");
    model_.ColorCount = RequiredConfigInt("color_count");
    const auto checkSide = [](int side, std::string_view key) {
        // A side of 0 is accepted, so later steps must cope with a board that has no cells.
        if (side >= 0 && side <= kMaxSide) return;
        LevelLoadError error(std::to_string(side) + " is not a board size from 0 to " +
                             std::to_string(kMaxSide));
        // The section is set by hand because this check runs outside InSection.
        error.SetSection("config/" + std::string(key));
        throw error;
    };
    checkSide(model_.row, "row_count");
    checkSide(model_.column, "column_count");
}

void LevelBoardReader::ReadMagicCharge() {
    // Only a file that gives the charge changes it: otherwise the last level's value stays.
    const std::optional<std::string> value = ConfigReader::ReadKey(doc_.all, "magic_charge_need");
    if (!value) return;
    const std::optional<int> number = LevelText::ParseInt(*value);
    if (!number) {
        LevelLoadError error(LevelLoadError::Quoted(*value) + " is not an integer");
        error.SetSection("magic_charge_need");
        throw error;
    }
    // Assigned only once the text has parsed, so a bad value throws with the old charge still in
    // place.
    model_.magicChargePoint = *number;
}

void LevelBoardReader::ReadTime() {
    // Both are reset first, so a level without a time does not inherit the limit of the one
    // before.
    model_.timeTotal = 0;
    model_.timeMode = false;
    // The word's mere presence in the config makes the value required; a config that mentions it
    // without a readable number is refused.
    if (!doc_.config || !LevelText::Contains(*doc_.config, "time_total")) return;
    model_.timeTotal = RequiredConfigInt("time_total");
    // A total of 0 or less leaves the level untimed.
    model_.timeMode = model_.timeTotal > 0;
}

void LevelBoardReader::ReadMoves() {
    // Required for timed levels too; timeMode is not consulted.
    model_.moves = RequiredConfigInt("moves_total");
}

// The score that fills the score bar, so a level's star marks sit where its
// scores fall; a file without one leaves the board's own.
void LevelBoardReader::ReadTargetScore() {
    model_.targetScore = 0;
    if (!doc_.config || !LevelText::Contains(*doc_.config, "target_score")) return;
    model_.targetScore = RequiredConfigInt("target_score");
    // A written score of 0 or less is refused, so a targetScore of 0 after loading means only that
    // the file gave none.
    if (model_.targetScore > 0) return;
    LevelLoadError error("a target score of " + std::to_string(model_.targetScore) +
                         " fills no score bar");
    error.SetSection("config/target_score");
    throw error;
}

// --- tutorial ------------------------------------------------------------------------

void LevelBoardReader::LoadHelp() {
    model_.hasHelp = PresentAndFilled(doc_.help);
    // Without help text the other help fields are left untouched, so they mean something only when
    // hasHelp is true.
    if (!model_.hasHelp) return;
    // Coordinates are read against the board's size, so the config must have been read before.
    const LevelCoordinates coordinates(model_.row, model_.column);
    model_.helpImage = ConfigReader::ReadKey(doc_.help, "help_png_begin");
    model_.helpScreen = ConfigReader::ParseMatrix(ConfigReader::ReadKey(doc_.help, "help_screen"))
                            .value_or(std::vector<int>{});

    const std::optional<std::string> points = ConfigReader::ReadKey(doc_.help, "help_points");
    if (PresentAndFilled(points)) {
        LevelLoadError::InSection("help/help_points", [&] {
            for (const GridPoint cell : coordinates.ReadTokens(*points)) {
                model_.helpPointsList.push_back(LevelCoordinates::ToCell(cell));
            }
        });
    }

    // This plain search also matches inside "helping_magic_gaming_points". When only that longer
    // key is present, ReadKey finds no name, helpMagic becomes empty and the test below ends the
    // function.
    if (!LevelText::Contains(*doc_.help, "helping_magic_gaming")) return;
    model_.helpMagic = LevelText::Trim(
        ConfigReader::ReadKey(doc_.help, "helping_magic_gaming").value_or(std::string()));
    const std::optional<std::string> magicPoint =
        ConfigReader::ReadKey(doc_.help, "helping_magic_gaming_points");
    if (model_.helpMagic.empty() || !PresentAndFilled(magicPoint)) return;
    // Line ends are removed first, so a point written on a line of its own between the tags is
    // read like one on the tag's line.
    const std::string joined = LevelText::ReplaceAll(*magicPoint, LevelText::kLineEnd, "");
    LevelLoadError::InSection("help/helping_magic_gaming_points", [&] {
        model_.helpMagicPoint =
            LevelCoordinates::ToCell(coordinates.ReadPair(LevelText::Trim(joined), 0, 0));
    });
}

// --- tiles ---------------------------------------------------------------------------

// Each map cell is an integer, and a cell is there (1) or not (0).
void LevelBoardReader::ReadMap() {
    LevelLoadError::InSection("screen/map", [&] {
        // The parser fills a short line with "0", so cells missing at the right end are simply not
        // there. It needs the column count from the config.
        const ConfigReader::TextRows rows =
            ConfigReader::ParseMatrixStringV3(doc_.map, model_.column);
        if (!rows) throw LevelLoadError("the board has no [map] grid");
        for (std::size_t i = 0; i < rows->size(); ++i) {
            // In the messages lines count from 1 and columns from 0.
            const int line = static_cast<int>(i + 1);
            for (std::size_t j = 0; j < (*rows)[i].size(); ++j) {
                const std::string& cell = (*rows)[i][j];
                const std::optional<int> value = LevelText::ParseInt(cell);
                const std::string where = "column " + std::to_string(j) + ": ";
                if (!value)
                    throw LevelLoadError(
                        where + LevelLoadError::Quoted(cell) + " is not an integer", line);
                if (*value != 0 && *value != 1) {
                    throw LevelLoadError(where + "map value " + std::to_string(*value) +
                                             " is neither 0 (no cell) nor 1 (a cell)",
                                         line);
                }
                // Rows run together into the flat list. The number of rows is not compared with
                // the board here; LoadTiles deals with a surplus or a shortage.
                model_.mapValue.push_back(*value);
            }
        }
    });
}

// The shade follows the parity of the cell index itself: a checkerboard with an
// odd column count, whole columns of one shade with an even one.
void LevelBoardReader::LoadTiles() {
    const std::size_t cells = static_cast<std::size_t>(CellCount());
    std::vector<int>& map = model_.mapValue;
    // A map written with one line too many loses its first line.
    if (map.size() > cells && model_.column > 0) {
        // Dropping from the front keeps the bottom lines in place. On a 9 x 9 board a map of 90
        // values shrinks to 81, and the old index 9 becomes cell 0. This must happen before the
        // map is looked up by cell.
        map.erase(map.begin(), map.begin() + model_.column);
    }
    for (std::size_t n = 0; n < map.size(); ++n) {
        if (map[n] == 1) {
            // With 9 columns, cell 0 is dark and cell 9 below it light; with 8 columns, cell 8
            // below cell 0 is dark as well.
            model_.tileLayerData.push_back(n % 2 == 0 ? TileType::DarkTile : TileType::LightTile);
        } else {
            model_.tileLayerData.push_back(TileType::None);
        }
    }
    // Missing bottom rows have no cells.
    for (std::size_t n = map.size(); n < cells; ++n) model_.tileLayerData.push_back(TileType::None);
}

void LevelBoardReader::ConfigureTiles() {
    if (PresentAndFilled(doc_.spawners)) {
        const LevelCoordinates coordinates(model_.row, model_.column);
        LevelLoadError::InSection("screen/new", [&] {
            for (const GridPoint cell : coordinates.ReadTokens(*doc_.spawners)) {
                model_.spawnerTileData.push_back(coordinates.Index(cell));
            }
        });
    }
    // A single listed spawner switches off the default for the whole board.
    if (!model_.spawnerTileData.empty() || model_.row <= 0) return;
    // By default pieces enter along the topmost row that holds a playable tile.
    for (int i = 0; i < model_.row; ++i) {
        bool playable = false;
        for (int j = 0; j < model_.column; ++j) {
            // The direct index relies on LoadTiles having run, since it fills the tile list up to
            // the full cell count.
            const TileType tile =
                model_.tileLayerData[static_cast<std::size_t>(i * model_.column + j)];
            playable = playable || tile == TileType::LightTile || tile == TileType::DarkTile;
        }
        if (!playable) continue;
        // Each column with a tile in this row gets a spawner, and columns whose first tile lies
        // lower get none. With 9 columns, an empty top row and tiles at columns 2 to 4 of the
        // next, the spawners are 11, 12 and 13.
        for (int j = 0; j < model_.column; ++j) {
            const int cell = i * model_.column + j;
            if (model_.tileLayerData[static_cast<std::size_t>(cell)] != TileType::None) {
                model_.spawnerTileData.push_back(cell);
            }
        }
        // Only the first playable row counts. A board without one ends the loop with no spawners.
        return;
    }
}

// --- pieces --------------------------------------------------------------------------

void LevelBoardReader::LoadItems(const ConfigReader::Texts& symbol) {
    LevelLoadError::InSection("screen/symbol", [&] {
        if (!symbol) throw LevelLoadError("the board has no [symbol] grid");
        for (std::size_t n = 0; n < symbol->size(); ++n) {
            const int cell = static_cast<int>(n);
            const PieceCodes::Symbol code =
                PieceCodes::SymbolKind(LevelText::ToUpper((*symbol)[n]));
            // The record's type stays None for ordinary pieces; the kind is in itemLayerData, and
            // only kinds that need details fill the record.
            ItemData record;
            ItemType kind = code.kind;
            bool random = code.random;
            // A stone where the map has no cell is dropped, so it leaves nothing to clear.
            if (IsStoneLayer(kind) &&
                LevelCells::At(model_.mapValue, cell, "map grid", model_.column) == 0) {
                kind = ItemType::None;
            } else if (kind == ItemType::Cake &&
                       !(LevelCells::Has(model_.mapValue, cell) && model_.mapValue[n] == 1)) {
                // A "G" off the map turns into a random cookie, so the cake search below does not
                // count it as a quarter.
                kind = ItemType::CookieRandom;
                random = true;
            } else if (kind == ItemType::Chocolate) {
                record = ItemData(ItemType::Chocolate, ItemData::kColourless, code.chocolateLayers,
                                  false);
            }
            record.isOriginalRandom = random;
            // One kind and one record are added per symbol, which keeps the two lists the same
            // length and in step.
            model_.itemLayerData.push_back(kind);
            model_.itemDetailedInfomation.push_back(record);
        }
        // Cakes wait until the whole grid is laid, because finding an anchor means looking at the
        // row below.
        SetCakeItem();
    });
}

bool LevelBoardReader::IsCakeAt(int row, int column) const {
    // Positions off the board count as no cake, so callers may probe past the edges. The column
    // test matters most: without it, the cell left of column 0 would be the last cell of the row
    // above.
    if (row < 0 || row >= model_.row || column < 0 || column >= model_.column) return false;
    return model_.itemLayerData[static_cast<std::size_t>(row * model_.column + column)] ==
           ItemType::Cake;
}

// A cake is written as "G" in its 2 x 2 cells; its bottom-left cell anchors it.
void LevelBoardReader::SetCakeItem() {
    const int cells = CellCount();
    // The cake steps index the piece list without further checks, so a symbol grid shorter than
    // the board has to fail here, cakes or not.
    if (model_.itemLayerData.size() < static_cast<std::size_t>(cells)) {
        throw LevelLoadError("the grid covers " + std::to_string(model_.itemLayerData.size()) +
                             " cells, the board has " + std::to_string(cells));
    }
    std::vector<int> anchors;
    // All anchors are collected before any cake is laid, since LayCake writes Cake into cells that
    // the neighbour test reads.
    MarkCakeAnchors(anchors);
    for (std::size_t k = 0; k < anchors.size(); ++k) LayCake(anchors[k], static_cast<int>(k));
}

void LevelBoardReader::MarkCakeAnchors(std::vector<int>& anchors) {
    for (int i = 0; i < model_.row; ++i) {
        for (int j = 0; j < model_.column; ++j) {
            const std::size_t cell = static_cast<std::size_t>(i * model_.column + j);
            if (model_.itemLayerData[cell] != ItemType::Cake) continue;
            // The scan runs downwards and to the right, so the row below is still as written while
            // the left neighbour is still a cake only if it is an anchor. With 9 columns and "G"
            // at 0, 1, 9 and 10, cells 0 and 1 see a cake below, 9 becomes the anchor and 10 is
            // covered by 9. Two cakes side by side, with bottom cells 9 to 12, give anchors 9 and
            // 11.
            const bool covered = IsCakeAt(i, j - 1) || IsCakeAt(i + 1, j - 1) ||
                                 IsCakeAt(i + 1, j) || IsCakeAt(i + 1, j + 1);
            if (!covered) {
                anchors.push_back(static_cast<int>(cell));
                continue;
            }
            // Covered cells become random cookies for now; LayCake turns those that belong to its
            // cake back, and a stray "G" stays a cookie.
            model_.itemLayerData[cell] = ItemType::CookieRandom;
            model_.itemDetailedInfomation[cell].type = ItemType::CookieRandom;
        }
    }
}

void LevelBoardReader::LayCake(int anchor, int cakeIndex) {
    const int columns = model_.column;
    // These two tests keep the other three quarters on the board: the row above must exist, and
    // the cell to the right must not wrap into the next row.
    if (anchor / columns == 0) {
        throw CellError("a cake anchored in the top row has no row above it", anchor, columns);
    }
    if (anchor % columns == columns - 1) {
        throw CellError("a cake anchored in the rightmost column has no column right of it", anchor,
                        columns);
    }
    // With 9 columns, anchor 40 gives bottom cells 40 and 41 and top cells 31 and 32.
    const std::pair<int, int> quarters[] = {{anchor, ItemData::BottomLeft},
                                            {anchor + 1, ItemData::BottomRight},
                                            {anchor - columns, ItemData::TopLeft},
                                            {anchor - columns + 1, ItemData::TopRight}};
    // The four cells become cake whatever they held, so a lone "G" grows into a full one. The
    // shared cakeIndex ties the quarters together.
    for (const auto& [cell, part] : quarters) {
        ItemData record(ItemType::Cake, ItemData::kColourless, 3, false);
        record.cakePart = part;
        record.cakeIndex = cakeIndex;
        model_.itemLayerData[static_cast<std::size_t>(cell)] = ItemType::Cake;
        model_.itemDetailedInfomation[static_cast<std::size_t>(cell)] = record;
    }
}

void LevelBoardReader::LoadMoveStaticStone(const ConfigReader::Ints& grid) {
    if (!grid) return;
    LevelLoadError::InSection("screen/move_static_stone", [&] {
        for (std::size_t p = 0; p < grid->size(); ++p) {
            const int layers = (*grid)[p];
            const int cell = static_cast<int>(p);
            if (layers <= 0) continue;
            // Checked before the map, so a digit above 5 is an error even where there is no cell.
            if (layers > kMaxStoneLayers) {
                throw CellError(std::to_string(layers) + " names no movable stone (1 to 5 layers)",
                                cell, model_.column);
            }
            const int map = LevelCells::At(model_.mapValue, cell, "map grid", model_.column);
            ItemType& kind =
                LevelCells::At(model_.itemLayerData, cell, "symbol grid", model_.column);
            // Cake cells are skipped because a stone there would break up the four quarters. Only
            // the kind changes; the record stays as LoadItems made it, and layers is 1 to 5 by
            // now.
            if (map > 0 && kind != ItemType::Cake)
                kind = ItemTypes::MoveStaticStone(layers).value();
        }
    });
}

void LevelBoardReader::LoadTools(const ConfigReader::Texts& grid) {
    if (!grid) return;
    LevelLoadError::InSection("screen/tool", [&] {
        for (std::size_t p = 0; p < grid->size(); ++p) {
            const std::string& code = (*grid)[p];
            // Text that is no tool code leaves the piece as it is.
            if (!PieceCodes::IsTool(code)) continue;
            const int cell = static_cast<int>(p);
            ItemType& kind =
                LevelCells::At(model_.itemLayerData, cell, "symbol grid", model_.column);
            try {
                // The tool is applied to the kind already in the cell, and an empty result keeps
                // that kind. Random draws come from the shared generator in cell order, so
                // changing the order of this loop can change the resulting board.
                if (const auto made =
                        PieceCodes::ApplyTool(code, kind, model_.ColorCount, Random::Global())) {
                    kind = *made;
                }
            } catch (LevelLoadError& error) {
                // ApplyTool is not told which cell it works on, so the position is added here. The
                // bare throw passes on the same error, with its cell, to InSection.
                error.SetCell(cell, model_.column);
                throw;
            }
        }
    });
}

}  // namespace crumble
