/*
 * Searches the fall graph for ways that bring cats to the exits. Run collects the cat targets, the
 * cats on playable cells and the usable exits, then tests each cat from its own cell and, for
 * targets the board cannot fill, the spawners as a group. Exits reports unusable exit cells
 * itself, so Run keeps quiet about routes when it returns none.
 */
#include "tools/levelcheck/CatExitCheck.h"

#include <algorithm>

#include "tools/levelcheck/FallGraph.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "cat";

// Every kind but Cat1 gives 2, so callers must pass only collectable kinds.
int CatColour(ItemType kind) {
    return kind == ItemType::Cat1 ? 1 : 2;
}

bool AnyReached(const std::vector<bool>& reached, const std::vector<int>& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](int k) { return reached[static_cast<std::size_t>(k)]; });
}

}  // namespace

void CatExitCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    // These pointers are borrowed from the model, which owns the targets.
    std::vector<const GameTarget*> targets;
    for (const auto& target : level.model().gameTargetData) {
        if (target->type == GameTargetType::Cat) targets.push_back(target.get());
    }
    std::vector<int> cats;
    for (int k = 0; k < level.cells(); ++k) {
        if (level.Playable(k) && ItemTypes::IsCollectable(level.KindAt(k))) cats.push_back(k);
    }
    if (targets.empty() && !level.model().mapExitData.empty()) {
        problems.Error(std::string(kCategory), "screen/exit",
                       "exits, but no cat target: the board never shows them");
    }
    // Without a cat target the exits are not examined, and the list stays empty.
    const std::vector<int> exits = targets.empty() ? std::vector<int>{} : Exits(level, problems);
    const FallGraph graph(level);
    for (const int cat : cats) {
        const int colour = CatColour(level.KindAt(cat));
        const bool wanted = std::any_of(targets.begin(), targets.end(),
                                        [&](const GameTarget* t) { return t->color == colour; });
        if (!wanted) {
            // An unwanted cat gets this report only; its way to an exit no longer matters.
            problems.Error(std::string(kCategory), level.Where(cat),
                           "no target collects this cat; it stays on the board for good");
        } else if (!exits.empty() && !AnyReached(graph.Reach({cat}), exits)) {
            problems.Error(std::string(kCategory), level.Where(cat),
                           "no fall leads the cat from here to an exit");
        }
    }
    if (exits.empty()) return;
    const std::vector<bool> fromSpawners = graph.Reach(level.model().spawnerTileData);
    for (const GameTarget* target : targets) {
        const auto onBoard = std::count_if(cats.begin(), cats.end(), [&](int k) {
            return CatColour(level.KindAt(k)) == target->color;
        });
        // Spawners matter only for the shortfall: a target of 3 cats with 2 of its colour on the
        // board needs one more from above, while with 3 there it is skipped.
        if (onBoard >= target->amount || AnyReached(fromSpawners, exits)) continue;
        problems.Error(std::string(kCategory), "target",
                       "the cat target needs cats from the spawners, and no fall leads from a "
                       "spawner to an exit");
    }
}

std::vector<int> CatExitCheck::Exits(const CheckedLevel& level, ProblemList& problems) {
    std::vector<int> exits;
    const auto& listed = level.model().mapExitData;
    for (const Vector2 cell : listed) {
        const GridPoint point = CheckedLevel::ToPoint(cell);
        if (level.Playable(point)) {
            exits.push_back(level.Index(point));
            continue;
        }
        problems.Error(std::string(kCategory), CheckedLevel::Where(point),
                       "the exit cannot hold a piece; no cat leaves here");
    }
    // The bottom row stands in only when no exit is listed. A list whose cells are all unusable
    // does not fall back to it and ends in the error below.
    if (listed.empty()) {
        for (int j = 0; j < level.columns(); ++j) {
            const GridPoint bottom{level.rows() - 1, j};
            if (level.Playable(bottom)) exits.push_back(level.Index(bottom));
        }
    }
    if (exits.empty()) {
        problems.Error(std::string(kCategory), listed.empty() ? "screen/map" : "screen/exit",
                       "no exit cell can hold a piece: no cat ever leaves the board");
    }
    return exits;
}

}  // namespace crumble
