/*
 * Looks over a settled board and writes each mismatch as a line of text instead of stopping at the
 * first. Check passes one list through the three groups of checks, so findings come in a fixed
 * order: counters, then links, then targets. The first two read the board they are given, the last
 * reads the current LevelLoader instance. An empty list means that nothing was found.
 */
#include "autoplay/BoardAudit.h"

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

std::string At(const Node& cell) {
    return "cell " + std::to_string(cell.i) + "," + std::to_string(cell.j);
}

// Reports a value on either side of 0, so a counter taken down once too often shows up as well: 2
// flights give "flyingItem is 2", and 0 adds nothing.
void Expect(std::vector<std::string>& findings, int count, const char* what) {
    if (count != 0) findings.push_back(std::string(what) + " is " + std::to_string(count));
}

}  // namespace

std::vector<std::string> BoardAudit::Check(Board& board) {
    std::vector<std::string> findings;
    Counters(board, findings);
    Links(board, findings);
    Targets(findings);
    return findings;
}

void BoardAudit::Counters(Board& board, std::vector<std::string>& findings) {
    Expect(findings, board.FlyingItem(), "flyingItem");
    Expect(findings, board.matchCount, "matchCount");
    Expect(findings, board.DestroyingItem(), "the destroying list");
    Expect(findings, board.DroppingItem(), "the dropping list");
    Expect(findings, board.resolvePasses, "the resolve passes");
    Expect(findings, board.rescans, "the rescans");
    Expect(findings, board.sweepsAndBlasts, "the sweeps and blasts");
}

// Cell to piece and piece to cell, both ways: a piece on the board whose cell
// holds another, or a cell whose piece stands elsewhere.
void BoardAudit::Links(Board& board, std::vector<std::string>& findings) {
    for (const Ref<Node>& cell : board.nodes) {
        if (!cell || !cell->item) continue;
        const Item& piece = *cell->item;
        if (piece.node.get() != cell.get())
            findings.push_back(At(*cell) + " holds a piece that stands elsewhere");
    }
    // Starts from the pieces because a piece that no cell holds is never met in the loop above.
    // Pieces without a cell, or on another board, are passed over. One broken link can give two
    // findings: if cell A holds a piece whose node is B, and B does not hold it, both A and B are
    // named.
    for (const Item* piece : GameObject::FindObjectsOfType<Item>()) {
        const Node* cell = piece->node.get();
        if (cell && cell->board.get() == &board && cell->item.get() != piece)
            findings.push_back(At(*cell) + " does not hold the piece that stands on it");
    }
}

void BoardAudit::Targets(std::vector<std::string>& findings) {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return;
    for (const auto& target : level->gameTargetData) {
        if (target->amount < 0)
            findings.push_back("a target of kind " +
                               std::to_string(static_cast<int>(target->type)) +
                               " counted down to " + std::to_string(target->amount));
    }
}

}  // namespace crumble
