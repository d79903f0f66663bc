/*
 * Turns one level description into section texts, checking values on the way. Write builds a
 * short-lived Writer, which checks the board size first, then joins the sections of the screen
 * text and, when hidden pieces are given, builds the second text. The layer methods share only the
 * read-only description and a grid helper made for its rows and columns; an optional layer that is
 * empty comes back as an empty string. A value that cannot be written throws, so no half-built
 * text gets out, and Write turns the error into a logged failure.
 */
#include "level/LevelWriter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "level/LevelBoardReader.h"
#include "level/LevelCodeWriter.h"
#include "level/LevelGridWriter.h"
#include "level/LevelNames.h"
#include "level/LevelRatioReader.h"
#include "level/LevelTargetReader.h"
#include "level/LevelText.h"
#include "platform/core/Log.h"

namespace crumble {
namespace {

using Error = LevelGridWriter::Error;
using Piece = LevelDescription::Piece;
using Tool = LevelDescription::Tool;

const std::string kEnd(LevelText::kLineEnd);

// The automatic target keys, in the order the loader tests them.
constexpr std::array<std::pair<GameTargetType, std::string_view>, 7> kAutoKeys = {{
    {GameTargetType::Firefly, "target_firefly_auto"},
    {GameTargetType::Stone, "target_stone_0_auto"},
    {GameTargetType::Coconut, "target_movestone_auto"},
    {GameTargetType::HardStone, "target_hardstone1_auto"},
    {GameTargetType::Oil, "target_oil_auto"},
    {GameTargetType::Lock, "target_lock_auto"},
    {GameTargetType::MoveStaticStone, "target_move_static_stone_auto"},
}};

// The index is the booster number: 0 line, 1 bomb, 2 colour piece. MagicSelect takes its upper
// bound from the size, but its message names the three by hand.
constexpr std::array<std::string_view, 3> kBoosterWords = {"beforelineline", "beforebombbomb",
                                                           "beforesame"};

// Gives one field per value, in order. The index is passed along so that a code function can name
// the cell in its error.
template <class T, class Code>
std::vector<std::string> Codes(const std::vector<T>& values, Code code) {
    std::vector<std::string> fields;
    fields.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) fields.push_back(code(values[k], k));
    return fields;
}

// Turns strength enums into plain numbers so that Optional can check and write them like the other
// digit layers.
template <class Strength>
std::vector<int> Strengths(const std::vector<Strength>& values) {
    std::vector<int> digits;
    for (const Strength value : values) digits.push_back(static_cast<int>(value));
    return digits;
}

// Writes one description; any problem is thrown as a LevelGridWriter::Error.
class Writer {
public:
    // Keeps a reference, so the description must outlive the Writer. The texts it returns own
    // their strings.
    explicit Writer(const LevelDescription& level)
        : level_(level), grid_(level.rows, level.columns) {}

    LevelTexts Write() const {
        // Runs before any layer, since the layers place their cells by these two sides.
        CheckSize();
        LevelTexts texts;
        // The joins fix the order of the sections in the text. C++ does not fix the order in which
        // the operands of + are evaluated, so with problems in two sections either may be the one
        // reported.
        texts.screen =
            Screen() + Config() +
            LevelGridWriter::Section("magic_charge_need", std::to_string(level_.magicChargeNeed)) +
            Help() + Targets() + Ratios() + MagicSelect();
        if (level_.hidden) texts.hide = Hidden(*level_.hidden);
        return texts;
    }

private:
    void CheckSize() const {
        const auto side = [](int value) {
            return value >= 1 && value <= LevelBoardReader::kMaxSide;
        };
        if (side(level_.rows) && side(level_.columns)) return;
        throw Error("config: a board of " + std::to_string(level_.rows) + " x " +
                    std::to_string(level_.columns) + " cells; each side is 1 to " +
                    std::to_string(LevelBoardReader::kMaxSide));
    }

    // --- screen ------------------------------------------------------------------------
    std::string Screen() const {
        std::string body = kEnd + Map() + Spawners() + Symbol(level_.pieces, false);
        // The last argument is the largest number a cell may hold: 5 here, 2 for the strength
        // layers, 9 where any single digit will do.
        body += Optional("move_static_stone", level_.moveStaticStone, 5);
        body += ToolGrid(level_.tools, "tool") + Roads();
        body += Optional("jelly", Strengths(level_.jelly), 2);
        body += Optional("oil", Strengths(level_.oil), 2);
        body += Optional("lock", Strengths(level_.locks), 2);
        body += Portals() + Exits() + Bars() + Timers() + Factories();
        body += Optional("hardstone", level_.hardStones, 9);
        body += Optional("firefly", level_.fireflies, 9);
        body += Optional("moveoil", level_.movableOil, 9);
        body += Optional("footcloth", level_.carpet, 9);
        body += Bears();
        return LevelGridWriter::Section("screen", body);
    }

    std::string Map() const {
        for (std::size_t k = 0; k < level_.map.size(); ++k) {
            if (level_.map[k] == 0 || level_.map[k] == 1) continue;
            throw Error("map, cell " + LevelGridWriter::Where(grid_.CellAt(k)) + ": " +
                        std::to_string(level_.map[k]) + " is neither 0 (no cell) nor 1 (a cell)");
        }
        return grid_.Digits("map", level_.map);
    }

    // The separator goes in front of each token but the first, so nothing trails. Roads, help
    // points and booster words are joined the same way.
    std::string Spawners() const {
        if (level_.spawners.empty()) return {};
        std::string tokens;
        for (const GridPoint cell : level_.spawners) {
            tokens += (tokens.empty() ? "" : " ") + grid_.Coordinate(cell, "new");
        }
        return LevelGridWriter::Section("new", tokens);
    }

    // Serves both texts. The flag goes to SymbolCode and picks the name used in errors, while the
    // section key stays the same.
    std::string Symbol(const std::vector<Piece>& pieces, bool hidden) const {
        const std::string what = hidden ? "hidden symbol" : "symbol";
        return grid_.Fields("symbol",
                            Codes(pieces,
                                  [&](const Piece& piece, std::size_t k) {
                                      // A piece without a code ends the whole write, with the cell
                                      // taken from k; skipping it would shift the cells after it.
                                      if (auto code = LevelCodeWriter::SymbolCode(piece, hidden))
                                          return *code;
                                      throw Error(what + ", cell " +
                                                  LevelGridWriter::Where(grid_.CellAt(k)) + ": " +
                                                  NoCode(piece));
                                  }),
                            false);
    }

    // Chocolate has its own message because there the layer count is at fault, not the kind.
    static std::string NoCode(const Piece& piece) {
        if (piece.kind == ItemType::Chocolate) {
            return "chocolate of " + std::to_string(piece.layers) + " layers; it has 1 or 2";
        }
        return LevelCodeWriter::KindName(piece.kind) +
               " has no symbol code; write the piece it is made from with a tool or its own grid";
    }

    std::string ToolGrid(const std::vector<Tool>& tools, std::string_view key) const {
        if (tools.empty()) return {};
        return grid_.Fields(
            key,
            Codes(tools, [](Tool tool,
                            std::size_t) { return std::string(LevelCodeWriter::ToolCode(tool)); }),
            false);
    }

    // Writes a layer with one digit per cell. An empty list is left out, but a list of zeros is
    // written. The bound keeps each value to one character: a 10 would take two and push the later
    // cells along, so it throws.
    std::string Optional(std::string_view key, const std::vector<int>& values, int most) const {
        if (values.empty()) return {};
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (values[k] >= 0 && values[k] <= most) continue;
            throw Error(std::string(key) + ", cell " + LevelGridWriter::Where(grid_.CellAt(k)) +
                        ": " + std::to_string(values[k]) + " is not 0 to " + std::to_string(most));
        }
        return grid_.Digits(key, values);
    }

    // Each road becomes one line, with its cells in the order given. Errors count roads from 1, so
    // index 0 is reported as road 1. A road without cells throws, as it would leave a blank line
    // in the block.
    std::string Roads() const {
        std::vector<std::string> lines;
        for (std::size_t r = 0; r < level_.roads.size(); ++r) {
            const std::string what = "road " + std::to_string(r + 1);
            if (level_.roads[r].empty()) throw Error(what + " has no cells");
            std::string line;
            for (const GridPoint cell : level_.roads[r]) {
                line += (line.empty() ? "" : ",") + grid_.Pair(cell, what);
            }
            lines.push_back(line);
        }
        return lines.empty() ? std::string() : LevelGridWriter::Block("road", lines);
    }

    // The exit is written first and the entrance second. Both use the same key, so only this order
    // tells the two ends apart.
    std::string Portals() const {
        std::vector<std::string> lines;
        for (const auto& portal : level_.portals) {
            lines.push_back(grid_.Coordinate(portal.exit, "from") + "," +
                            grid_.Coordinate(portal.entrance, "from"));
        }
        return lines.empty() ? std::string() : LevelGridWriter::Block("from", lines);
    }

    std::string Exits() const {
        std::vector<std::string> lines;
        for (const GridPoint cell : level_.exits) lines.push_back(grid_.Coordinate(cell, "exit"));
        return lines.empty() ? std::string() : LevelGridWriter::Block("exit", lines);
    }

    std::string Bars() const {
        std::vector<std::string> lines;
        for (const auto& bar : level_.bars) {
            lines.push_back(grid_.Coordinate(bar.a, "bar") + "," + grid_.Coordinate(bar.b, "bar"));
        }
        return lines.empty() ? std::string() : LevelGridWriter::Block("bar", lines);
    }

    // Only a negative count is refused. Commas separate the fields, so a count such as 12 may take
    // two digits. The final true asks for the trailing comma, where symbol and tool pass false.
    std::string Timers() const {
        if (level_.timers.empty()) return {};
        return grid_.Fields("timer",
                            Codes(level_.timers,
                                  [&](int count, std::size_t k) {
                                      if (count >= 0) return std::to_string(count);
                                      throw Error("timer, cell " +
                                                  LevelGridWriter::Where(grid_.CellAt(k)) +
                                                  ": a countdown of " + std::to_string(count));
                                  }),
                            true);
    }

    std::string Factories() const {
        if (level_.factories.empty()) return {};
        std::vector<char> cells;
        for (std::size_t k = 0; k < level_.factories.size(); ++k) {
            const int colour = level_.factories[k];
            if (colour < 0 || colour > 6) {
                throw Error("factory_symbol, cell " + LevelGridWriter::Where(grid_.CellAt(k)) +
                            ": colour " + std::to_string(colour) + " is not 1 to 6 (0 none)");
            }
            // Colours move down by one: colour 3 gives '0' + 3 - 1 = '2'. Since '0' already stands
            // for colour 1, a cell with no factory needs a character of its own, 'z'.
            cells.push_back(colour == 0 ? 'z' : static_cast<char>('0' + colour - 1));
        }
        return grid_.Characters("factory_symbol", cells);
    }

    std::string Bears() const {
        if (level_.bears.empty()) return {};
        // Capital and small letters both pass and are written as given, with no change of case. A
        // letter outside the set, such as E, throws.
        constexpr std::string_view kLetters = "ABCDHIJKabcdhijk0";
        for (std::size_t k = 0; k < level_.bears.size(); ++k) {
            if (kLetters.find(level_.bears[k]) != std::string_view::npos) continue;
            throw Error("jelly_bear, cell " + LevelGridWriter::Where(grid_.CellAt(k)) + ": " +
                        LevelText::Shown(level_.bears[k]) +
                        " is neither a bear letter (A B C D H I J K) nor 0");
        }
        return grid_.Characters("jelly_bear", level_.bears);
    }

    // --- the rest of the file ---------------------------------------------------------------
    std::string Config() const {
        std::string body = kEnd;
        body += LevelGridWriter::Section("row_count", std::to_string(level_.rows));
        body += LevelGridWriter::Section("column_count", std::to_string(level_.columns));
        body += LevelGridWriter::Section("color_count", std::to_string(level_.colorCount));
        body += LevelGridWriter::Section("moves_total", std::to_string(level_.moves));
        // Time and score are written only when above zero; the four numbers before them are
        // written whatever they hold.
        if (level_.timeTotal > 0) {
            body += LevelGridWriter::Section("time_total", std::to_string(level_.timeTotal));
        }
        if (level_.targetScore > 0) {
            body += LevelGridWriter::Section("target_score", std::to_string(level_.targetScore));
        }
        return LevelGridWriter::Section("config", body);
    }

    // A tutorial that is present gives a help section even when all its parts are empty; only an
    // absent one gives nothing.
    std::string Help() const {
        if (!level_.tutorial) return {};
        const LevelDescription::Tutorial& help = *level_.tutorial;
        std::string body = kEnd;
        if (!help.image.empty()) body += LevelGridWriter::Section("help_png_begin", help.image);
        if (!help.screen.empty()) body += Optional("help_screen", help.screen, 9);
        if (!help.points.empty()) {
            std::string tokens;
            for (const GridPoint cell : help.points) {
                tokens += (tokens.empty() ? "" : " ") + grid_.Coordinate(cell, "help_points");
            }
            body += LevelGridWriter::Section("help_points", tokens);
        }
        if (!help.magic.empty()) {
            body += LevelGridWriter::Section("helping_magic_gaming", help.magic);
            if (help.magicPoint) {
                body += LevelGridWriter::Section(
                    "helping_magic_gaming_points",
                    grid_.Coordinate(*help.magicPoint, "helping_magic_gaming_points"));
            }
        }
        return LevelGridWriter::Section("help", body);
    }

    // The target section is written even when it ends up with no targets in it.
    std::string Targets() const {
        std::string body = kEnd;
        // Walking the key table instead of the level's list fixes the order and writes a type
        // listed twice just once. These keys carry no value, so the bracketed name stands alone on
        // its line.
        for (const auto& [type, key] : kAutoKeys) {
            if (std::find(level_.autoTargets.begin(), level_.autoTargets.end(), type) !=
                level_.autoTargets.end()) {
                body += "[" + std::string(key) + "]" + kEnd;
            }
        }
        // The loop above passes over a type that has no key, so this one looks for such types and
        // throws instead of dropping the target silently.
        for (const GameTargetType type : level_.autoTargets) {
            if (std::none_of(kAutoKeys.begin(), kAutoKeys.end(),
                             [&](const auto& entry) { return entry.first == type; })) {
                throw Error("target: no automatic target counts " +
                            std::string(LevelNames::Name(type)));
            }
        }
        body += ExplicitTargets();
        if (level_.cleanJelly) body += LevelGridWriter::Section("clean_jelly", "true");
        return LevelGridWriter::Section("target", body);
    }

    // Colour helps choose the key only for Cookie and Cat; for any other type the target's colour
    // is ignored.
    static bool Names(const LevelTargetReader::Kind& kind, const LevelDescription::Target& target) {
        if (kind.type != target.type) return false;
        const bool coloured =
            target.type == GameTargetType::Cookie || target.type == GameTargetType::Cat;
        return !coloured || kind.color == target.color;
    }

    std::string ExplicitTargets() const {
        const auto& kinds = LevelTargetReader::ExplicitKinds();
        // Runs parallel to kinds, with 0 meaning not given yet. Amounts of 0 or less are therefore
        // refused before one is stored, since the test for a repeated target relies on stored
        // amounts being above 0.
        std::vector<int> amounts(kinds.size(), 0);
        for (const LevelDescription::Target& target : level_.targets) {
            const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                           [&](const auto& k) { return Names(k, target); });
            const std::string what = std::string(LevelNames::Name(target.type)) +
                                     " target of colour " + std::to_string(target.color);
            if (kind == kinds.end()) throw Error("target: no key names a " + what);
            if (target.amount <= 0)
                throw Error("target: an amount of " + std::to_string(target.amount) + " for the " +
                            what);
            // If the level asks for 10 of a kind and later for 5 of the same, the second pass
            // finds the 10 here and throws. Two targets of an uncoloured type share this slot even
            // when their colours differ.
            int& amount = amounts[static_cast<std::size_t>(kind - kinds.begin())];
            if (amount > 0) throw Error("target: the " + what + " is given twice");
            amount = target.amount;
        }
        std::string body;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (amounts[k] > 0)
                body += LevelGridWriter::Section(kinds[k].key, std::to_string(amounts[k]));
        }
        return body;
    }

    std::string Ratios() const {
        if (level_.ratios.empty()) return {};
        const auto& names = LevelRatioReader::RatioNames();
        // Every entry is checked before any is written, as the second loop asks only for known
        // names and would pass over a misspelt one.
        for (const auto& [name, value] : level_.ratios) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                throw Error("radio: \"" + name + "\" is no spawn-ratio name");
            }
            if (value < 1) {
                throw Error("radio/" + name + ": " + std::to_string(value) +
                            " is ignored; a ratio is 1 or more");
            }
        }
        std::string body = kEnd;
        for (const std::string_view name : names) {
            if (const int* value = level_.ratios.Find(std::string(name))) {
                body += LevelGridWriter::Section(name, std::to_string(*value));
            }
        }
        return LevelGridWriter::Section("radio", body);
    }

    // Order and repeats are kept as given: boosters 1 and 0 become
    // "beforebombbomb,beforelineline".
    std::string MagicSelect() const {
        if (level_.magicSelect.empty()) return {};
        std::string words;
        for (const int booster : level_.magicSelect) {
            // Must come before the cast below, which would turn a negative number into a huge
            // index.
            if (booster < 0 || booster >= static_cast<int>(kBoosterWords.size())) {
                throw Error("magic_select: booster " + std::to_string(booster) +
                            " is not 0 (line), 1 (bomb) or 2 (colour piece)");
            }
            words += (words.empty() ? "" : ",") +
                     std::string(kBoosterWords[static_cast<std::size_t>(booster)]);
        }
        return LevelGridWriter::Section("magic_select", words);
    }

    std::string Hidden(const LevelDescription::Hidden& hidden) const {
        // Checked here first so that a wrong length is reported under the hidden layer's name. The
        // tool list may be empty, but the piece list is checked even then.
        grid_.CheckCells(hidden.pieces.size(), "hidden symbol");
        if (!hidden.tools.empty()) grid_.CheckCells(hidden.tools.size(), "hidden tool");
        std::string body = kEnd + Symbol(hidden.pieces, true);
        body += Optional("move_static_stone", hidden.moveStaticStone, 5);
        body += ToolGrid(hidden.tools, "tool");
        return LevelGridWriter::Section("screen", body);
    }

    const LevelDescription& level_;
    LevelGridWriter grid_;
};

}  // namespace

// Only the grid writer's Error becomes a failure; another exception, such as one for lack of
// memory, goes on to the caller.
Result<LevelTexts> LevelWriter::Write(const LevelDescription& level) {
    try {
        return Writer(level).Write();
    } catch (const Error& error) {
        Log::Error("LevelWriter: ", error.what());
        return Result<LevelTexts>::Failure(error.what());
    }
}

}  // namespace crumble
