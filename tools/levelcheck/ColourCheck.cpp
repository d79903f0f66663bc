/*
 * Holds each coloured thing in a level against its colour count. Run checks the count itself and
 * then goes through the board's pieces, the targets, the ratios and the hidden layer, each part
 * adding its own reports. Colours are counted from 1 in the comparisons, so sources that count
 * from 0 are shifted first. A piece whose colour is left to chance is judged by how it was made,
 * not by the colour the model happens to hold.
 */
#include "tools/levelcheck/ColourCheck.h"

#include "level/ConfigReader.h"
#include "level/LevelLoadError.h"
#include "level/LevelText.h"
#include "level/PieceCodes.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "colour";

// The colour in a kind's name: plain pieces, breakers, bombs, fish and eggs.
std::optional<int> ColourOfKind(ItemType kind) {
    if (ItemTypes::IsFruit(kind)) return ItemTypes::FruitColor(kind);
    if (ItemTypes::IsButterfly(kind)) {
        // The first butterfly gives 1 and a kind two values above it gives 3; this relies on the
        // kinds standing in colour order without gaps, as does the egg case below.
        return ItemTypes::Value(kind) - ItemTypes::Value(ItemType::Butterfly1) + 1;
    }
    if (ItemTypes::IsEgg(kind))
        return ItemTypes::Value(kind) - ItemTypes::Value(ItemType::Egg1) + 1;
    return std::nullopt;
}

// Tools that give a random piece a colour of their own choosing, from all six.
bool DrawsAnyColour(std::string_view tool) {
    // Whole texts are compared, so "11" does not match here; Hidden tests for it separately.
    return tool == "1" || tool == "2" || tool == "6";
}

std::string NotInPlay(int colour, int colours) {
    return "colour " + std::to_string(colour) + " is not in play; the level has " +
           std::to_string(colours) + " colours";
}

}  // namespace

void ColourCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const int colours = level.model().ColorCount;
    // A count out of range is reported, but the other checks still run with it.
    if (colours < 2 || colours > 6) {
        problems.Error(std::string(kCategory), "config/color_count",
                       std::to_string(colours) + " colours; the pieces come in 2 to 6");
    }
    Pieces(level, problems);
    Targets(level, problems);
    Ratios(level, problems);
    Hidden(level, problems);
}

void ColourCheck::Pieces(const CheckedLevel& level, ProblemList& problems) {
    for (int k = 0; k < level.cells(); ++k) {
        if (level.Playable(k)) Piece(level, k, problems);
    }
}

// Reports at most one problem per cell. Time bombs and factories come first because their colour
// is in the item record and not in the kind.
void ColourCheck::Piece(const CheckedLevel& level, int index, ProblemList& problems) {
    const int colours = level.model().ColorCount;
    const ItemType kind = level.KindAt(index);
    const ItemData& record =
        level.model().itemDetailedInfomation.at(static_cast<std::size_t>(index));
    const auto report = [&](const std::string& why) {
        problems.Error(std::string(kCategory), level.Where(index), why);
    };
    if (kind == ItemType::Timebomb) {
        // Here -1 stands for a colour not fixed by the level, which is an error even with a full
        // set of colours in play.
        if (record.color == -1) {
            return report(
                "a time bomb on a random piece takes any of the six colours; give the "
                "cell a colour");
        }
        if (record.color > colours) report("the time bomb's " + NotInPlay(record.color, colours));
        return;
    }
    if (kind == ItemType::Factory) {
        // The record counts baskets from 0: a stored 3 is colour 4, which fails in a level with 3
        // colours.
        const int basket = record.color + 1;
        if (basket > colours) report("the factory's basket " + NotInPlay(basket, colours));
        return;
    }
    const std::optional<int> colour = ColourOfKind(kind);
    if (!colour) return;
    const bool drawn = ItemTypes::IsColOrRowBreaker(kind) || ItemTypes::IsButterfly(kind);
    // This comes before the range test because the colour in the model is only one draw; it may be
    // in play now and out of play the next time.
    if (record.isOriginalRandom && drawn) {
        return report(
            "a line breaker or fish made from a random piece takes any of the six "
            "colours; give the cell a colour");
    }
    // A bomb from a random piece has a known colour, 4, so it passes with 4 or more colours and
    // fails with 3.
    if (*colour > colours)
        report(ItemTypes::IsBombBreaker(kind) && record.isOriginalRandom
                   ? "the bomb tool makes a colour-4 bomb of a random piece: " +
                         NotInPlay(*colour, colours)
                   : NotInPlay(*colour, colours));
}

void ColourCheck::Targets(const CheckedLevel& level, ProblemList& problems) {
    const int colours = level.model().ColorCount;
    for (const auto& target : level.model().gameTargetData) {
        // Only cookie targets are compared here; other target types are passed over.
        if (target->type != GameTargetType::Cookie || target->color <= colours) continue;
        problems.Error(std::string(kCategory), "target",
                       "the cookie target asks for pieces of " + NotInPlay(target->color, colours));
    }
}

// The board adds a ratio's pieces only when the digit that ends its name is
// below the colour count.
void ColourCheck::Ratios(const CheckedLevel& level, ProblemList& problems) {
    const int colours = level.model().ColorCount;
    for (const auto& [name, value] : level.model().ratioDict) {
        const std::optional<int> digit = LevelText::Digit(name.back());
        // The digit counts from 0: a name ending in 4 means colour 5, so it is reported with 4
        // colours and accepted with 5. Names that do not end in a digit are skipped.
        if (!digit || *digit + 1 <= colours) continue;
        problems.Error(std::string(kCategory), "radio/" + name,
                       "the board ignores this ratio with " + std::to_string(colours) +
                           " colours: its digit names colour " + std::to_string(*digit + 1));
    }
}

// Needs both the hide text and the model: the text tells whether a piece was written as random,
// the model which kind came out of it.
void ColourCheck::Hidden(const CheckedLevel& level, ProblemList& problems) {
    if (!level.hideText()) return;
    const std::optional<std::string> screen = ConfigReader::ReadKey(*level.hideText(), "screen");
    ConfigReader::Texts symbols;
    ConfigReader::Texts tools;
    try {
        // Passing the board's size makes the parsed entries line up with its cell indices.
        symbols = ConfigReader::ParseMatrixString(ConfigReader::ReadKey(screen, "symbol"),
                                                  level.rows(), level.columns());
        tools = ConfigReader::ParseMatrixString(ConfigReader::ReadKey(screen, "tool"), level.rows(),
                                                level.columns());
    } catch (const LevelLoadError&) {
        return;  // the load reported it
    }
    if (!symbols) return;
    const int colours = level.model().ColorCount;
    const auto& hidden = level.model().hideConfigItemLayerData;
    for (std::size_t k = 0; k < symbols->size() && k < hidden.size(); ++k) {
        // A missing tool grid, or one that is too short, reads as no tool.
        const std::string tool = tools && k < tools->size() ? (*tools)[k] : "0";
        const bool random = PieceCodes::SymbolKind(LevelText::ToUpper((*symbols)[k])).random;
        const std::string where = level.Where(static_cast<int>(k));
        if (random && (DrawsAnyColour(tool) || tool == "11")) {
            problems.Error(std::string(kCategory), where,
                           "the hidden piece is made from a random piece and takes any of the "
                           "six colours; give it a colour");
            // The drawn colour says nothing lasting, so it is not compared as well.
            continue;
        }
        const std::optional<int> colour = ColourOfKind(hidden[k]);
        if (colour && *colour > colours) {
            problems.Error(std::string(kCategory), where,
                           "the hidden piece's " + NotInPlay(*colour, colours));
        }
    }
}

}  // namespace crumble
