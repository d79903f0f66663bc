/*
 * Checks that pieces can get to the cells that must hold them. Run first reports frame bars and
 * portals that touch unusable cells, then gathers the usable spawners and lets FallGraph work out
 * which cells they reach; a playable cell left out is an error unless a factory stands on it. The
 * helpers add to one shared ProblemList, so their order is the order of the report.
 */
#include "tools/levelcheck/ReachCheck.h"

#include <cstdlib>

#include "tools/levelcheck/FallGraph.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "reach";

}  // namespace

void ReachCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    Bars(level, problems);
    Portals(level, problems);
    const std::vector<int> spawners = Spawners(level, problems);
    if (spawners.empty()) {
        problems.Error(std::string(kCategory), "screen/new",
                       "no spawner stands on a cell that can hold a piece: nothing refills the "
                       "board");
        // Without a starting cell the search reaches nothing, and going on would repeat this one
        // fault for cell after cell.
        return;
    }
    const std::vector<bool> reached = FallGraph(level).Reach(spawners);
    for (int k = 0; k < level.cells(); ++k) {
        if (!level.Playable(k) || reached[static_cast<std::size_t>(k)]) continue;
        if (level.KindAt(k) == ItemType::Factory) continue;  // it never leaves its cell
        problems.Error(std::string(kCategory), level.Where(k),
                       "no fall or portal from a spawner reaches the cell: once emptied, it "
                       "stays empty");
    }
}

// Returns only the spawners on playable cells and reports the others. If none is left, Run adds
// its own error to those reported here.
std::vector<int> ReachCheck::Spawners(const CheckedLevel& level, ProblemList& problems) {
    std::vector<int> playable;
    for (const int k : level.model().spawnerTileData) {
        if (level.Playable(k)) {
            playable.push_back(k);
            continue;
        }
        problems.Error(std::string(kCategory), level.Where(k),
                       "the spawner stands where there is no cell; it never spawns");
    }
    return playable;
}

void ReachCheck::Bars(const CheckedLevel& level, ProblemList& problems) {
    for (const auto& pair : level.model().barData) {
        const GridPoint a = CheckedLevel::ToPoint(pair[0]);
        const GridPoint b = CheckedLevel::ToPoint(pair[1]);
        const std::string where = CheckedLevel::Where(a) + " and " + CheckedLevel::Where(b);
        // The steps in x and y must add up to 1. Cells (2, 5) and (3, 5) pass; the diagonal (2, 5)
        // and (3, 6) gives 2, and a cell paired with itself gives 0.
        if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) {
            problems.Error(std::string(kCategory), where,
                           "a frame bar stands between two neighbouring cells; these are not");
        } else if (!level.Playable(a) || !level.Playable(b)) {
            problems.Error(std::string(kCategory), where,
                           "the frame bar touches a cell that cannot hold a piece; the board "
                           "never draws it");
        }
    }
}

void ReachCheck::Portals(const CheckedLevel& level, ProblemList& problems) {
    const auto check = [&](GridPoint entrance, GridPoint exit) {
        if (level.Playable(entrance) && level.Playable(exit)) return;
        problems.Error(std::string(kCategory),
                       CheckedLevel::Where(entrance) + " to " + CheckedLevel::Where(exit),
                       "the portal joins a cell that cannot hold a piece; the board skips it");
    };
    const LevelLoader& model = level.model();
    // The flag decides which portal map counts, and the other is not looked at. With several
    // exits, each pair of entrance and exit is judged alone, so one bad exit does not hide the
    // next.
    if (model.fromOneToMulti) {
        for (const auto& [entrance, exits] : model.dictMultipleFromTo) {
            for (const GridPoint exit : exits) check(entrance, exit);
        }
        return;
    }
    for (const auto& [entrance, exit] : model.fromToDict) {
        check(CheckedLevel::ToPoint(entrance), CheckedLevel::ToPoint(exit));
    }
}

}  // namespace crumble
