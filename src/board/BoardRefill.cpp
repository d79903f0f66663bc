// The refill: new pieces in the spawner cells, drawn from the level's spawn
// pool (or a cat or a coconut the targets still ask for), and one gravity
// step for the pieces already on the board.

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/Tile.h"
#include "platform/core/Log.h"
#include "platform/sys/Random.h"
#include "services/Configure.h"

namespace crumble {
namespace {

// Every plain colour in play weighs this many entries of the pool.
constexpr int kPlainCopies = 20;
// A ratio n weighs its kind as kRatioScale / n entries.
constexpr int kRatioScale = 100;
// Tried before the coconut draw, which runs only when no cat is spawned. With both kinds wanted, a
// cell gets a cat 1 time in 2 and a coconut 1/2 * 1/5, or 1 time in 10.
constexpr int kCatChance = 2;      // one chance in two
constexpr int kCoconutChance = 5;  // one chance in five

bool IsCatRatio(const std::string& name) {
    return name == "radio_fruit_12" || name == "radio_fruit_13";
}

// Range leaves out its upper bound, so the draw is one of 0 to chances - 1 and a single value of
// these wins. The argument must be at least 2: with 1 the draw can only be 0 and never wins.
bool Draws(int chances) {
    return Random::Global().Range(0, chances) == 1;
}

}  // namespace

// Returns a reference to a list the board keeps. The bonus phase has its own list and leaves the
// cached one untouched. Otherwise the pool is built on the first call and reused while the built
// flag stands, so a later change of colours, ratios or targets does not show in it.
const std::vector<ItemType>& Board::ItemTypeGenerateRatioList() {
    if (state == GameState::BonusTime) return itemTypeGenerateRatioBounusList;
    if (itemTypeGenerateRatioListBuilt) return itemTypeGenerateRatioList;
    itemTypeGenerateRatioListBuilt = true;
    itemTypeGenerateRatioList.clear();
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return itemTypeGenerateRatioList;
    const int colours = level->ColorCount;
    for (int copy = 0; copy < kPlainCopies; ++copy)
        for (int c = 1; c <= colours; ++c)
            if (const auto cookie = ItemTypes::Cookie(c))
                itemTypeGenerateRatioList.push_back(*cookie);
    const auto& table = Configure::ratioConfigItemTypeDict();
    for (const auto& [name, ratio] : level->ratioDict) {
        // Only the last character counts: a name ending in 4 needs at least five colours in play.
        const int digit = name.empty() ? 0 : name.back() - '0';
        if (digit + 1 > colours) continue;
        if (IsCatRatio(name) && !HasTarget(static_cast<int>(GameTargetType::Cat))) continue;
        // Keeps zero out of the division below. With 5 colours the plain cookies fill 100 entries;
        // a ratio of 25 then adds 4 and a ratio of 100 adds 1.
        if (ratio <= 0 || ratio > kRatioScale) continue;
        const auto kind = table.find(name);
        for (int copy = 0; copy < kRatioScale / ratio; ++copy) {
            if (kind == table.end())
                Log::Error("Item Ratio is ERROR, ItemKey:", name);
            else if (kind->second != ItemType::None)
                itemTypeGenerateRatioList.push_back(kind->second);
        }
    }
    return itemTypeGenerateRatioList;
}

void Board::GenerateNewItem() {
    for (int column = 0; column < Column(); ++column) {
        for (int row = 0; row < Row(); ++row) {
            Node* cell = GetNode(row, column);
            if (!cell || cell->item || !cell->tile || !cell->CanStoreItem() ||
                !cell->tile->IsSpawner)
                continue;
            // Asked again for each cell, so the counts come from the board as it stands at that
            // moment.
            const std::vector<ItemType>* cats = CheckGenerateCollectable();
            if (cats && Draws(kCatChance))
                cell->SpawnItemByList(*cats);
            else if (CheckGenerateCoconut() && Draws(kCoconutChance))
                cell->SpawnItemByList(coconut1Types);
            else
                cell->SpawnItemByRatioDict();
        }
    }
}

// The result points to a member list that the next call refills, so use it before asking again.
// Null means that no collectable is wanted now.
const std::vector<ItemType>* Board::CheckGenerateCollectable() {
    if (collectableTargets.empty()) return nullptr;
    collectableGenerateTypes.clear();
    for (const GameTarget* target : collectableTargets) {
        const ItemType kind = target->itemType;
        const auto& listed = collectableGenerateTypes;
        // Two targets of one kind list it once, which keeps the kinds evenly weighted.
        if (std::find(listed.begin(), listed.end(), kind) != listed.end()) continue;
        if (target->amount > 0 && GetItemCountInBoard(kind) == 0)
            collectableGenerateTypes.push_back(kind);
    }
    return collectableGenerateTypes.empty() ? nullptr : &collectableGenerateTypes;
}

bool Board::CheckGenerateCoconut() const {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return false;
    for (const auto& target : level->gameTargetData) {
        // The first coconut target decides alone. With an amount of 3, two coconuts on the board
        // still allow another and three do not.
        if (target->type == GameTargetType::Coconut)
            return GetItemCountInBoard(coconutTypes) < target->amount;
    }
    return false;
}

void Board::Fill() {
    for (int column = 0; column < Column(); ++column) {
        // Starts at the highest row, so a piece there takes its step before the one in the row
        // below it in number is asked, and the cell it leaves can already be free.
        for (int row = Row() - 1; row >= 0; --row) {
            Node* cell = GetNode(row, column);
            Item* piece = cell ? cell->item.get() : nullptr;
            if (piece && piece->Movable()) piece->FillDown();
        }
    }
}

// Counts through the cells, so a piece that has left its cell is not included.
int Board::GetItemCountInBoard(const std::vector<ItemType>& types) const {
    return static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [&types](const Ref<Node>& cell) {
            return cell && cell->item &&
                   std::find(types.begin(), types.end(), cell->item->type) != types.end();
        }));
}

}  // namespace crumble
