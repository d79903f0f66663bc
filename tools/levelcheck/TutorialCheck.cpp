/*
 * Checks that a level's lesson can be shown and followed. Run does nothing for a level without
 * help; otherwise it looks for the picture and then takes one of two paths, a swap lesson when no
 * tool is named and a booster lesson when one is. The swap path proves step by step that there are
 * two neighbouring cells with pieces free to move, and only then asks SwapMakesLine to try the
 * swap on the fixed colours.
 */
#include "tools/levelcheck/TutorialCheck.h"

#include <algorithm>
#include <cstdlib>

#include "level/ConfigReader.h"
#include "tools/levelcheck/FixedColours.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "tutorial";

// A key that is present but has an empty value counts as not written.
bool Written(const std::optional<std::string>& help, std::string_view key) {
    const std::optional<std::string> value = ConfigReader::ReadKey(help, key);
    return value && !value->empty();
}

}  // namespace

std::optional<int> TutorialCheck::UnlockLevel(std::string_view magic) {
    if (magic == "hammer") return 7;
    if (magic == "bomb") return 8;
    if (magic == "same") return 16;
    return std::nullopt;
}

void TutorialCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    if (!level.model().hasHelp) return;
    if (!Written(level.document().help, "help_png_begin")) {
        problems.Error(std::string(kCategory), "help/help_png_begin",
                       "the lesson has no picture; both kinds of lesson show one");
    }
    if (level.model().helpMagic.empty()) {
        SwapLesson(level, problems);
    } else {
        BoosterLesson(level, problems);
    }
}

void TutorialCheck::SwapLesson(const CheckedLevel& level, ProblemList& problems) {
    const LevelLoader& model = level.model();
    const auto report = [&](std::string where, const std::string& why) {
        problems.Error(std::string(kCategory), std::move(where), why);
    };
    const auto& screen = model.helpScreen;
    // A cell past the end of the help grid counts as not lifted. A negative index also fails the
    // bounds test, as the cast turns it into a huge number.
    const auto lifted = [&](int k) {
        return static_cast<std::size_t>(k) < screen.size() &&
               screen[static_cast<std::size_t>(k)] > 0;
    };
    if (std::none_of(screen.begin(), screen.end(), [](int v) { return v > 0; })) {
        report("help/help_screen", "the help grid lifts no cell above the dimmer");
    }
    // The steps below read entries 0 and 1, so any other count has to end the check here.
    if (model.helpPointsList.size() != 2) {
        return report("help/help_points",
                      "a swap lesson names the two cells of its swap; the file gives " +
                          std::to_string(model.helpPointsList.size()));
    }
    const GridPoint a = CheckedLevel::ToPoint(model.helpPointsList[0]);
    const GridPoint b = CheckedLevel::ToPoint(model.helpPointsList[1]);
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) {
        return report("help/help_points", CheckedLevel::Where(a) + " and " +
                                              CheckedLevel::Where(b) +
                                              " are not neighbours; a swap moves a piece one cell");
    }
    for (const GridPoint cell : {a, b}) {
        const int k = level.Index(cell);
        const std::size_t at = static_cast<std::size_t>(k);
        // A lock or oil layer shorter than the board means nothing holds the cell.
        const bool locked =
            at < model.lockLayerData.size() && model.lockLayerData[at] != LockType::None;
        const bool oiled =
            at < model.oilLayerData.size() && model.oilLayerData[at] != OilType::None;
        const bool held = locked || oiled;
        // The piece must be able to leave its cell: a movable kind, with neither lock nor oil on
        // it. None is tested by itself, so an empty cell fails whatever IsMovableKind says of it.
        if (!level.Playable(cell) || !ItemTypes::IsMovableKind(level.KindAt(k)) ||
            level.KindAt(k) == ItemType::None || held) {
            return report(CheckedLevel::Where(cell), "the lesson's cell holds no piece to swap");
        }
        // An unlifted cell is reported without returning, since the swap itself is still possible
        // and its line is worth checking.
        if (!lifted(k)) {
            report(CheckedLevel::Where(cell),
                   "the help grid does not lift the lesson's cell; the player cannot see it");
        }
    }
    SwapMakesLine(level, a, b, problems);
}

void TutorialCheck::SwapMakesLine(const CheckedLevel& level, GridPoint a, GridPoint b,
                                  ProblemList& problems) {
    // Works on a local list of colours, so trying the swap leaves the level as it was. A 0 marks a
    // cell whose colour is not fixed.
    std::vector<int> colours = FixedColours::Of(level);
    for (const GridPoint cell : {a, b}) {
        if (colours[static_cast<std::size_t>(level.Index(cell))] != 0) continue;
        problems.Error(std::string(kCategory), CheckedLevel::Where(cell),
                       "the lesson's cell has no fixed colour, so its swap may make no line");
        return;
    }
    std::swap(colours[static_cast<std::size_t>(level.Index(a))],
              colours[static_cast<std::size_t>(level.Index(b))]);
    // Either moved piece may complete the line, so both cells are tested. In a row of colours 1 1
    // 2 1, swapping the last two gives 1 1 1 2, and the line runs through the first of the swapped
    // cells only.
    if (FixedColours::InLine(colours, level.rows(), level.columns(), a) ||
        FixedColours::InLine(colours, level.rows(), level.columns(), b)) {
        return;
    }
    problems.Error(std::string(kCategory), "help/help_points",
                   "swapping " + CheckedLevel::Where(a) + " and " + CheckedLevel::Where(b) +
                       " makes no line of three of the fixed colours; the swap slides back");
}

void TutorialCheck::BoosterLesson(const CheckedLevel& level, ProblemList& problems) {
    const LevelLoader& model = level.model();
    const std::optional<int> unlock = UnlockLevel(model.helpMagic);
    // An unknown word ends the check, as there is no unlock level to compare with.
    if (!unlock) {
        problems.Error(
            std::string(kCategory), "help/helping_magic_gaming",
            "\"" + model.helpMagic + "\" is no lesson; the tools are hammer, bomb, same");
        return;
    }
    // The hammer unlocks at 7, so its lesson is reported on level 6 and accepted on level 7. The
    // check goes on, because the cell can be judged whatever the level number.
    if (level.number() < *unlock) {
        problems.Error(std::string(kCategory), "help/helping_magic_gaming",
                       "the " + model.helpMagic + " unlocks at level " + std::to_string(*unlock) +
                           "; its lesson cannot run on level " + std::to_string(level.number()));
    }
    // This must come before helpMagicPoint is read, so that a point this level did not write is
    // not judged as its own.
    if (!Written(level.document().help, "helping_magic_gaming_points")) {
        problems.Error(std::string(kCategory), "help/helping_magic_gaming_points",
                       "no cell is written for the tool; the lesson would point at the last "
                       "lesson's cell");
        return;
    }
    const GridPoint point = CheckedLevel::ToPoint(model.helpMagicPoint);
    // Playable is tested first, so KindAt is asked only about a cell that can hold a piece.
    if (!level.Playable(point) || level.KindAt(level.Index(point)) == ItemType::None) {
        problems.Error(std::string(kCategory), CheckedLevel::Where(point),
                       "the cell the lesson's tool is used on holds no piece");
    }
}

}  // namespace crumble
