/*
 * Lays blockers over a board whose pieces are already in the model. Factories, hard stones and
 * firefly boxes go through one placing step that changes a cell's kind, its detail record and its
 * lock together. Moving oil only adds a shell to the record, so it has to come after them: a later
 * placement writes a fresh record and the shell is lost. The piece and record lists must already
 * hold an entry for each cell written, because entries are replaced here and not added. Carpet,
 * bears and boosters use the finished map and their own sections.
 */
#include "level/LevelBlockerReader.h"

#include <algorithm>
#include <string>

#include "level/LevelCells.h"
#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"
#include "services/Configure.h"
#include "services/Util.h"

namespace crumble {
namespace {

// Looked up after upper-casing, so "a" counts as "A". E, F and G are not in the set and are
// blanked like any other character.
constexpr std::string_view kBearLetters = "ABCDHIJK";

LevelLoadError CellError(std::string why, int cell, int columns) {
    LevelLoadError error(std::move(why));
    error.SetCell(cell, columns);
    return error;
}

// The booster a word of the [magic_select] section allows, compared exactly.
std::optional<int> BoosterOf(std::string_view word) {
    // The numbers go into the model's magicSelectList as they are. An unknown word gives nothing,
    // and the caller passes over it without an error.
    if (word == "beforelineline") return 0;
    if (word == "beforebombbomb") return 1;
    if (word == "beforesame") return 2;
    return std::nullopt;
}

}  // namespace

// A new record replaces whatever the earlier grids gave the cell, and no lock stays on it.
void LevelBlockerReader::Place(int cell, ItemType kind, int colour, int layers) {
    ItemType& slot = LevelCells::At(model_.itemLayerData, cell, "symbol grid", model_.column);
    slot = kind;
    // Kind and record sit at the same index in two lists and must change together, or a cake
    // quarter's part number would outlive the cake. The fresh record also clears any oil shell and
    // the random mark.
    model_.itemDetailedInfomation.at(static_cast<std::size_t>(cell)) =
        ItemData(kind, colour, layers, false);
    Unlock(cell);
}

void LevelBlockerReader::Unlock(int cell) {
    // A cell without an entry in the lock list has no lock to clear, so it is passed over.
    if (LevelCells::Has(model_.lockLayerData, cell)) {
        model_.lockLayerData[static_cast<std::size_t>(cell)] = LockType::None;
    }
}

// "z" is no factory; a digit names the basket's colour minus one.
void LevelBlockerReader::LoadFactory(const ConfigReader::Texts& grid) {
    if (!grid || grid->empty()) return;
    LevelLoadError::InSection("screen/factory_symbol", [&] {
        for (std::size_t k = 0; k < grid->size(); ++k) {
            const int cell = static_cast<int>(k);
            // Lower-casing lets "Z" stand for no factory as well.
            const std::string c = LevelText::ToLower((*grid)[k]);
            if (c == "z") continue;
            // The cell must be exactly one character: "12" and an empty cell both end in the error
            // below, as does the digit 6.
            const std::optional<int> basket =
                c.size() == 1 ? LevelText::Digit(c.front()) : std::nullopt;
            if (!basket || *basket >= kFactoryBaskets) {
                throw CellError(LevelText::Shown(c) + " is neither a basket digit 0 to 5 nor z",
                                cell, model_.column);
            }
            // The basket digit is stored unchanged as the record's colour, so "3" is kept as 3. A
            // factory has no layers, hence -1.
            Place(cell, ItemType::Factory, *basket, -1);
        }
    });
}

void LevelBlockerReader::LoadHardStone(const ConfigReader::Texts& grid) {
    if (!grid || grid->empty()) return;
    LevelLoadError::InSection("screen/hardstone", [&] {
        for (std::size_t k = 0; k < grid->size(); ++k) {
            const int cell = static_cast<int>(k);
            const std::string& text = (*grid)[k];
            if (!Util::IsNumeric(text)) continue;
            // A stone written where the map has no cell is dropped without an error.
            if (LevelCells::Has(model_.mapValue, cell) && model_.mapValue[k] == 0) continue;
            // Only the first character gives the layer count. Text that counts as numeric but
            // starts with something other than a digit is an error, not a skipped cell.
            const std::optional<int> layers = LevelText::Digit(text.front());
            if (!layers) {
                throw CellError(LevelText::Shown(text.front()) + " is not a layer count 0 to 9",
                                cell, model_.column);
            }
            // Zero means no stone here, so the earlier piece, its record and its lock all stay.
            if (*layers == 0) continue;
            Place(cell, ItemType::HardStone, ItemData::kColourless, *layers);
        }
    });
}

void LevelBlockerReader::LoadFirefly(const ConfigReader::Ints& grid) {
    if (!grid || grid->empty()) return;
    LevelLoadError::InSection("screen/firefly", [&] {
        for (std::size_t k = 0; k < grid->size(); ++k) {
            const int cell = static_cast<int>(k);
            const int layers = (*grid)[k];
            // Testing for zero first means the map is looked up only for cells that ask for a box.
            if (layers == 0) continue;
            if (LevelCells::At(model_.mapValue, cell, "map grid", model_.column) == 0) continue;
            Place(cell, ItemType::FireflyBox, ItemData::kColourless, layers);
        }
    });
}

// The shell lies over whatever piece the cell holds, even none; factories refuse it.
void LevelBlockerReader::LoadMoveOil(const ConfigReader::Ints& grid) {
    if (!grid || grid->empty()) return;
    LevelLoadError::InSection("screen/moveoil", [&] {
        for (std::size_t k = 0; k < grid->size(); ++k) {
            const int cell = static_cast<int>(k);
            const int layers = (*grid)[k];
            if (layers == 0) continue;
            const ItemType kind =
                LevelCells::At(model_.itemLayerData, cell, "symbol grid", model_.column);
            // A factory keeps its lock as well, since the step is left before the unlocking.
            if (kind == ItemType::Factory) continue;
            // Unlike Place, this leaves the kind, colour and layers as they were; only the shell
            // is added and the lock removed.
            model_.itemDetailedInfomation.at(k).movableOil = MovableOilData(layers);
            Unlock(cell);
        }
    });
}

// The target counts the cells still to cover: cells that are there, less those covered.
void LevelBlockerReader::LoadFootcloth() {
    const std::vector<int>& carpet = model_.footclothValue;
    const auto covered = std::count_if(carpet.begin(), carpet.end(), [](int v) { return v != 0; });
    // Without any starting carpet the level gets no carpet target at all, rather than one for the
    // whole board.
    if (covered == 0) return;
    const auto cells =
        std::count_if(model_.mapValue.begin(), model_.mapValue.end(), [](int v) { return v != 0; });
    // With 60 cells on the map and 4 carpeted, the target starts at 56.
    model_.AddTarget(GameTarget(GameTargetType::Footcloth, GameTarget::kColourless,
                                static_cast<int>(cells - covered),
                                std::string(Configure::FootclothPrefab)));
}

void LevelBlockerReader::LoadBear(const std::optional<std::string>& screen) {
    // The whole list is replaced, and a level without the section ends up with an empty one.
    model_.bearTypes_ = ConfigReader::ParseMatrixString(ConfigReader::ReadKey(screen, "jelly_bear"))
                            .value_or(std::vector<std::string>{});
    for (std::size_t k = 0; k < model_.bearTypes_.size(); ++k) {
        std::string& text = model_.bearTypes_[k];
        // The upper-case copy serves only the test; an accepted letter keeps the case it was
        // written in.
        const std::string upper = LevelText::ToUpper(text);
        const bool letter =
            upper.size() == 1 && kBearLetters.find(upper[0]) != std::string_view::npos;
        const bool onCell =
            LevelCells::Has(model_.mapValue, static_cast<int>(k)) && model_.mapValue[k] == 1;
        // Refused entries become "0" instead of being erased, so an entry's index still names its
        // cell.
        if (!letter || !onCell) text = "0";
    }
}

// One word alone is compared as written, line ends and all; a list is trimmed
// as a whole and split at commas, each word compared as written.
void LevelBlockerReader::LoadMagicSelect(std::string_view allText) {
    const std::optional<std::string> section = ConfigReader::ReadKey(allText, "magic_select");
    if (!section || section->empty()) return;
    if (!LevelText::Contains(*section, ",")) {
        if (const auto booster = BoosterOf(*section)) model_.magicSelectList.push_back(*booster);
        return;
    }
    // Boosters are added in the order written and repeats are kept: "beforesame,beforebombbomb"
    // adds 2, then 1.
    for (const std::string_view word : LevelText::Split(LevelText::Trim(*section), ',')) {
        if (const auto booster = BoosterOf(word)) model_.magicSelectList.push_back(*booster);
    }
}

}  // namespace crumble
