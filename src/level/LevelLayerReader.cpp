/*
 * Lays a level's extra sections over the pieces already read, writing straight into the model's
 * per-cell lists and coordinate lists. An absent section leaves its lists alone, and errors raised
 * while applying a layer get their section name from InSection. The per-cell layers are appended
 * in grid order, so an entry's position is its cell index and the lists must be empty beforehand.
 * Data also passes between steps: ReadTimer stores the texts LoadMatrixTimebomb later places, and
 * LoadRoad sets the flags ClearJellyOnRoads tests. Tiles, map values and pieces must be in place
 * before the jelly, lock and time bomb steps look at them.
 */
#include "level/LevelLayerReader.h"

#include <string>
#include <vector>

#include "level/LevelCells.h"
#include "level/LevelCoordinates.h"
#include "level/LevelDocument.h"
#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

// A section that is absent and one that is present but empty both mean nothing to read; testing
// the optional first keeps the dereference valid.
bool PresentAndFilled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Jelly, oil and locks come in two strengths; any other digit is a mistake.
void CheckStrengths(const std::vector<int>& values, std::string_view layer, int columns) {
    // The position doubles as the cell index, so on a board 9 columns wide a 3 at position 12 is
    // reported as cell 12, row 1, column 3. The first bad value ends the load.
    for (std::size_t p = 0; p < values.size(); ++p) {
        if (values[p] >= 0 && values[p] <= 2) continue;
        LevelLoadError error(std::string(layer) + " value " + std::to_string(values[p]) +
                             " is not 0 (none), 1 or 2");
        error.SetCell(static_cast<int>(p), columns);
        throw error;
    }
}

bool IsStone(ItemType kind) {
    return ItemTypes::IsStone(kind);
}  // StoneOil included

// Kinds a lock cannot hold.
bool RefusesLock(ItemType kind) {
    // A lock written over one of these is dropped without an error; LoadLock then stores None for
    // the cell.
    return kind == ItemType::Factory || IsStone(kind) || ItemTypes::IsMoveStaticStone(kind) ||
           kind == ItemType::Cake || kind == ItemType::Chocolate || kind == ItemType::FireflyBox;
}

template <class Strength>
Strength StrengthOf(int value) {
    // The cast tests nothing, so the value must have passed CheckStrengths first: LoadOil and
    // LoadLock call it themselves, while jelly is checked in ClearJellyOnRoads.
    return static_cast<Strength>(value);  // 0 none, 1 and 2 the two strengths
}

}  // namespace

// Keeps the countdowns as texts; whether they are integers is tested only when LoadMatrixTimebomb
// places them. Without a timer grid both lists stay as they are, which is empty after ClearDatas.
void LevelLayerReader::ReadTimer() {
    const ConfigReader::TextRows rows =
        ConfigReader::ParseMatrixStringV3(doc_.timer, model_.column);
    if (!rows) return;
    model_.timebommValueMatrix = *rows;
    // Rows are joined end to end: with three texts a row, row 1, column 2 lands at index 5.
    // Clearing first keeps a second call from appending the same grid again.
    model_.timebombValue.clear();
    for (const std::vector<std::string>& row : *rows) {
        model_.timebombValue.insert(model_.timebombValue.end(), row.begin(), row.end());
    }
}

// --- roads -------------------------------------------------------------------------

// One road a line, pairs of (row from the bottom, column); a line with an odd
// number of fields (an empty one too) ends the section.
void LevelLayerReader::LoadRoad() {
    if (!PresentAndFilled(doc_.road)) return;
    const LevelCoordinates coordinates(model_.row, model_.column);
    LevelLoadError::InSection("screen/road", [&] {
        const std::vector<std::string> lines = LevelText::Lines(*doc_.road);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int line = static_cast<int>(i + 1);
            const std::vector<std::string_view> fields = LevelText::Split(lines[i], ',');
            // This return leaves the whole section, not just the line: "3,0,3,1,3" has five
            // fields, so roads read before it stay, later lines are never looked at and no error
            // is raised.
            if (fields.size() % 2 != 0) return;
            std::vector<LevelLoader::Cell> road;
            for (std::size_t k = 0; k + 1 < fields.size(); k += 2) {
                const std::optional<int> r = LevelText::ParseInt(fields[k]);
                const std::optional<int> c = LevelText::ParseInt(fields[k + 1]);
                if (!r || !c) {
                    // Names the field that failed: the column if the row parsed, otherwise the
                    // row, also when both are bad.
                    throw LevelLoadError(
                        "\"" + std::string(fields[r ? k + 1 : k]) + "\" is not an integer", line);
                }
                const GridPoint cell = coordinates.FromBottom(*r, *c, line);
                road.push_back(LevelCoordinates::ToCell(cell));
                // The flag is set at the converted index, counted from the top, so it matches the
                // per-cell grids. Indexing does not grow the list, so ReadLevelFiles must have
                // sized it to the board first.
                model_.bRoadData_[static_cast<std::size_t>(coordinates.Index(cell))] = true;
            }
            model_.roadData.push_back(std::move(road));
        }
    });
}

// --- jelly, oil, locks ----------------------------------------------------------------

ConfigReader::Ints LevelLayerReader::ClearJellyOnRoads(ConfigReader::Ints jelly) const {
    // The grid is taken by value and edited as a copy, so the caller's parsed grid keeps its
    // jelly. An absent or empty grid passes through unchanged.
    if (!jelly || jelly->empty()) return jelly;
    // Strengths are checked before anything is zeroed, so a wrong value fails the load even under
    // a road or beyond the board.
    LevelLoadError::InSection("screen/jelly",
                              [&] { CheckStrengths(*jelly, "jelly", model_.column); });
    const std::size_t cells = static_cast<std::size_t>(model_.row * model_.column);
    for (std::size_t p = 0; p < jelly->size(); ++p) {
        const bool road = p < model_.bRoadData_.size() && model_.bRoadData_[p];
        // The list keeps its length and only values change: on a 9 x 9 board, entries from 81 on
        // become 0.
        if (road || p >= cells) (*jelly)[p] = 0;
    }
    return jelly;
}

// Expects the list returned by ClearJellyOnRoads, since the strengths are not checked again here.
void LevelLayerReader::LoadJelly(const ConfigReader::Ints& jelly) {
    if (!jelly || jelly->empty()) return;
    bool any = false;
    for (const int value : *jelly) any = any || value != 0;
    // A grid without any jelly leaves jellyLayerData empty instead of filling it with None, so
    // code indexing that list must allow for no entries.
    if (!any) return;
    LevelLoadError::InSection("screen/jelly", [&] {
        for (std::size_t p = 0; p < jelly->size(); ++p) {
            const int value = (*jelly)[p];
            // Zeroes are settled before the tile lookup, so entries beyond the board, which
            // ClearJellyOnRoads set to 0, never ask for a tile that is not there.
            if (value == 0) {
                model_.jellyLayerData.push_back(JellyType::None);
                continue;
            }
            const TileType tile = LevelCells::At(model_.tileLayerData, static_cast<int>(p),
                                                 "map grid", model_.column);
            // Jelly on any other tile is dropped without an error, but None is still pushed so
            // that later entries keep their index.
            const bool playable = tile == TileType::LightTile || tile == TileType::DarkTile;
            model_.jellyLayerData.push_back(playable ? StrengthOf<JellyType>(value)
                                                     : JellyType::None);
        }
    });
}

void LevelLayerReader::LoadOil(const ConfigReader::Ints& oil) {
    if (!oil) return;
    // The whole grid is checked before the first push, so a bad value leaves oilLayerData
    // untouched. Oil is not tested against the tile or piece beneath it.
    LevelLoadError::InSection("screen/oil", [&] { CheckStrengths(*oil, "oil", model_.column); });
    for (const int value : *oil) model_.oilLayerData.push_back(StrengthOf<OilType>(value));
}

// Factories and firefly boxes come later and take their cell's lock away themselves.
void LevelLayerReader::LoadLock(const ConfigReader::Ints& lock) {
    if (!lock) return;
    LevelLoadError::InSection("screen/lock", [&] {
        CheckStrengths(*lock, "lock", model_.column);
        for (std::size_t p = 0; p < lock->size(); ++p) {
            const int cell = static_cast<int>(p);
            const int value = (*lock)[p];
            // A map value of 0 rules out a lock before the piece is looked up. Has guards the
            // unchecked index; a cell without a map value goes on to the piece test.
            if (LevelCells::Has(model_.mapValue, cell) && model_.mapValue[p] == 0) {
                model_.lockLayerData.push_back(LockType::None);
                continue;
            }
            const ItemType kind =
                LevelCells::At(model_.itemLayerData, cell, "symbol grid", model_.column);
            // Exactly one entry is pushed per cell, whatever the outcome: a 2 over a cake gives
            // None, a 2 over a piece that accepts locks gives the second strength.
            model_.lockLayerData.push_back(
                value == 0 || RefusesLock(kind) ? LockType::None : StrengthOf<LockType>(value));
        }
    });
}

// --- portals, exits, frame bars ------------------------------------------------------------

// Each line: exit row, exit column, entrance row, entrance column. An entrance
// written twice switches the level (and the rest of the run) to the table that
// gives an entrance several exits.
void LevelLayerReader::LoadFromTo() {
    if (!PresentAndFilled(doc_.from)) return;
    const LevelCoordinates coordinates(model_.row, model_.column);
    LevelLoadError::InSection("screen/from", [&] {
        struct Portal {
            GridPoint exit, entrance;
        };
        const std::vector<std::string> lines = LevelText::Lines(*doc_.from);
        const auto read = [&](std::size_t i) {
            const int line = static_cast<int>(i + 1);
            return Portal{coordinates.ReadPair(lines[i], 0, line),
                          coordinates.ReadPair(lines[i], 4, line)};
        };
        // Skipped lines still advance the index, so error line numbers match the text as written.
        // A lone "\r" is what a blank line leaves when the text has Windows line ends.
        const auto skipped = [](const std::string& line) {
            return line.empty() || line == "." || line == "\r";
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (skipped(lines[i])) continue;
            const Portal portal = read(i);
            const LevelLoader::Cell entrance = LevelCoordinates::ToCell(portal.entrance);
            // The first pass assumes one exit per entrance and stops at the first repeat. For
            // entrances A, B, A it leaves A and B in fromToDict and sets the flag on the third
            // line.
            if (model_.fromToDict.Contains(entrance)) {
                model_.fromOneToMulti = true;
                break;
            }
            model_.fromToDict.Insert(entrance, LevelCoordinates::ToCell(portal.exit));
        }
        // The flag may already be set by an earlier level; then a level without repeats fills both
        // tables.
        if (!model_.fromOneToMulti) return;
        // Starts again from the first line, because the multi-exit table needs the portals read
        // before the repeat as well. For A, B, A it ends with two exits under A, in file order,
        // and one under B.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (skipped(lines[i])) continue;
            const Portal portal = read(i);
            model_.dictMultipleFromTo[portal.entrance].push_back(portal.exit);
        }
    });
}

void LevelLayerReader::LoadExit() {
    if (!PresentAndFilled(doc_.exit)) return;
    const LevelCoordinates coordinates(model_.row, model_.column);
    LevelLoadError::InSection("screen/exit", [&] {
        const std::vector<std::string> lines = LevelText::Lines(*doc_.exit);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const GridPoint cell = coordinates.ReadPair(lines[i], 0, static_cast<int>(i + 1));
            model_.mapExitData.push_back(LevelCoordinates::ToCell(cell));
        }
    });
}

// Lines starting with "/" are comments.
void LevelLayerReader::LoadBar() {
    if (!PresentAndFilled(doc_.bar)) return;
    const LevelCoordinates coordinates(model_.row, model_.column);
    LevelLoadError::InSection("screen/bar", [&] {
        const std::vector<std::string> lines = LevelText::Lines(*doc_.bar);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The empty test must come first, as front() on an empty string is undefined.
            if (lines[i].empty() || lines[i].front() == '/') continue;
            const int line = static_cast<int>(i + 1);
            model_.barData.push_back(
                {LevelCoordinates::ToCell(coordinates.ReadPair(lines[i], 0, line)),
                 LevelCoordinates::ToCell(coordinates.ReadPair(lines[i], 4, line))});
        }
    });
}

// --- time bombs -----------------------------------------------------------------------

// The grid is not fitted to the board: its first line is the top row.
void LevelLayerReader::LoadMatrixTimebomb() {
    const auto& matrix = model_.timebommValueMatrix;
    if (matrix.empty()) return;
    LevelLoadError::InSection("screen/timer", [&] {
        for (std::size_t i = 0; i < matrix.size(); ++i) {
            const int line = static_cast<int>(i + 1);
            for (std::size_t j = 0; j < matrix[i].size(); ++j) {
                const std::string& text = matrix[i][j];
                // Only the exact text "0" means no bomb.
                if (text == "0") continue;
                const std::string where = "column " + std::to_string(j) + ": ";
                // Surplus lines are tolerated while they hold nothing but "0"; a countdown there
                // has no cell and fails the load.
                if (i >= static_cast<std::size_t>(model_.row)) {
                    throw LevelLoadError(where + "the grid has more lines than the board has rows",
                                         line);
                }
                // Parsing serves only as a test here. The countdown itself stays as text in the
                // lists ReadTimer filled.
                if (!LevelText::ParseInt(text)) {
                    throw LevelLoadError(where + "the countdown " + LevelLoadError::Quoted(text) +
                                             " is not an integer",
                                         line);
                }
                const std::size_t p = i * static_cast<std::size_t>(model_.column) + j;
                const ItemType before = model_.itemLayerData.at(p);
                // Cakes and stones keep their cell, and the countdown written there is ignored.
                if (before == ItemType::Cake || IsStone(before)) continue;
                model_.itemLayerData[p] = ItemType::Timebomb;
                ItemData& record = model_.itemDetailedInfomation.at(p);
                record.type = ItemType::Timebomb;
                // The colour comes from the piece the bomb replaced, which is why it was copied
                // before the overwrite. A cookie passes its colour on; any other piece gives -1.
                record.color =
                    ItemTypes::IsCookie(before) ? ItemTypes::FruitColor(before).value() : -1;
            }
        }
    });
}

}  // namespace crumble
