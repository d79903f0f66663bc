/*
 * Sets up a level's board when play begins and answers the grid questions the rest of the board
 * code asks. Cells sit in one row-by-row list, while the row and column counts are read from the
 * current level model on each query. GetNode is the bounds-checked way into that list, and the
 * row, column, diamond and surrounding-cell queries go through it. Start builds the cells first,
 * then loads the level's counters, re-colours ready-made matches and schedules later steps by the
 * names the constructor bound.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdlib>

#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/GameDataManager.h"

namespace crumble {
namespace {

// Counts live entries by first erasing the null ones and those whose game object is waiting to be
// destroyed. The list itself changes, so a count must not be read while iterating over the same
// list.
template <class T>
int PruneDead(std::vector<Ref<T>>& list) {
    std::erase_if(
        list, [](const Ref<T>& entry) { return !entry || entry->gameObject().destroyPending(); });
    return static_cast<int>(list.size());
}

}  // namespace

Board::Board() : itemTypeGenerateRatioBounusList(Configure::cookieTypeList()) {
    // The level rules' calls by name (delayed and repeating ones).
    BindCall("StartGame", &Board::StartGame);
    // Start passes this name as a string to Invoke, so the two spellings must stay equal; the
    // compiler can't check them.
    BindCall("StartNewbieHelp", &Board::StartNewbieHelp);
    BindCall("FindMatches", &Board::FindMatches);
    BindCall("TimeModeTimer", &Board::TimeModeTimer);
}

// Dereferences without a check, so a level must exist; Start returns early when there is none.
LevelLoader& Board::Level() const {
    return *LevelLoader::Instance();
}

// Gives 0 without a level, so loops over the rows simply do nothing.
int Board::Row() const {
    const LevelLoader* level = LevelLoader::Instance();
    return level ? level->row : 0;
}

int Board::Column() const {
    const LevelLoader* level = LevelLoader::Instance();
    return level ? level->column : 0;
}

int Board::DestroyingItem() {
    return PruneDead(listDestroyingItem);
}

int Board::DroppingItem() {
    return PruneDead(DroppingItemList);
}

// --- grid geometry -------------------------------------------------------------

Vector3 Board::NodeLocalPosition(int i, int j) const {
    // Centres the grid on the origin, with y falling as the row grows. With nodeSize 2 and 9
    // columns, x runs from -8 at column 0 to 8 at column 8.
    const auto rows = static_cast<float>(Row());
    const auto columns = static_cast<float>(Column());
    return {nodeSize * static_cast<float>(j) + nodeSize * (1 - columns) / 2,
            nodeSize * (rows - 1) / 2 - nodeSize * static_cast<float>(i), 0};
}

// The most asked query of the fill and the match scans: the level is looked up once.
Node* Board::GetNode(int row, int column) const {
    const LevelLoader* level = LevelLoader::Instance();
    const int rows = level ? level->row : 0;
    const int columns = level ? level->column : 0;
    // The column needs its own test: with 9 columns, row 0 column 9 would give index 9, which is
    // row 1 column 0.
    if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
    const auto index = static_cast<std::size_t>(column + row * columns);
    // Also covers a level whose cells are not built yet, when the list is shorter than rows x
    // columns.
    return index < nodes.size() ? nodes[index].get() : nullptr;
}

// Keeps one entry per cell, null where there is no cell or piece, so positions match the cell
// index and callers must check for null.
std::vector<Item*> Board::GetListItem() const {
    std::vector<Item*> pieces;
    pieces.reserve(nodes.size());
    for (const Ref<Node>& cell : nodes) pieces.push_back(cell ? cell->item.get() : nullptr);
    return pieces;
}

std::vector<Node*> Board::GetColumnNodes(int column) const {
    std::vector<Node*> cells;
    for (int row = 0; row < Row(); ++row)
        if (Node* cell = GetNode(row, column)) cells.push_back(cell);
    return cells;
}

std::vector<Node*> Board::GetRowNodes(int row) const {
    std::vector<Node*> cells;
    for (int column = 0; column < Column(); ++column)
        if (Node* cell = GetNode(row, column)) cells.push_back(cell);
    return cells;
}

std::vector<Node*> Board::GetDiamondNodes(const Node& node, int radius) const {
    std::vector<Node*> cells;
    for (int row = node.i - radius; row <= node.i + radius; ++row) {
        // The row's half-width shrinks with distance: radius 2 gives 0, 1, 2, 1, 0, which is 13
        // cells including the centre when none is off the grid.
        const int reach = radius - std::abs(node.i - row);
        for (int column = node.j - reach; column <= node.j + reach; ++column)
            if (Node* cell = GetNode(row, column)) cells.push_back(cell);
    }
    return cells;
}

// The result includes the node itself: up to 9 cells, or 4 in a corner.
std::vector<Node*> Board::GetAroundNodes(const Node& node) const {
    std::vector<Node*> cells;
    for (int row = node.i - 1; row <= node.i + 1; ++row)
        for (int column = node.j - 1; column <= node.j + 1; ++column)
            if (Node* cell = GetNode(row, column)) cells.push_back(cell);
    return cells;
}

bool Board::CanSwap(const Item& item1, const Item& item2) const {
    const Node* a = item1.node.get();
    const Node* b = item2.node.get();
    if (!a || !b) return false;
    // Either cell's bar on the facing side blocks the swap. Only the order of the two cells is
    // compared, so callers must make sure they are neighbours.
    if (a->i == b->i) {
        if (a->j < b->j) return !a->rightBar && !b->leftBar;
        return !a->leftBar && !b->rightBar;
    }
    if (a->i < b->i) return !a->bottomBar && !b->topBar;
    return !a->topBar && !b->bottomBar;
}

std::vector<Item*> Board::GetItems(ItemType kind) const {
    std::vector<Item*> pieces;
    for (const Ref<Node>& cell : nodes)
        if (cell && cell->item && cell->item->type == kind) pieces.push_back(cell->item.get());
    return pieces;
}

// The pointers lead into lists the cells own, so copy a line before changing pieces if it is still
// needed afterwards.
std::vector<const std::vector<Ref<Item>>*> Board::GetMatches(FindDirection direction, int matches) {
    std::vector<const std::vector<Ref<Item>>*> lines;
    if (Row() <= 0) return lines;
    for (const Ref<Node>& cell : nodes) {
        if (!cell) continue;
        const auto* line = cell->FindMatches(direction, matches);
        if (line && static_cast<int>(line->size()) >= matches) lines.push_back(line);
    }
    return lines;
}

// --- the start sequence ------------------------------------------------------------

void Board::Start() {
    if (!LevelLoader::Instance()) {
        Log::Error("Board: no level model to build the board from");
        return;
    }
    FindPanels();
    GenerateBoard();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMGame();
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->ShowBanner();
    const LevelLoader& level = Level();
    SetMoveLeft(level.moves);
    timeMode = level.timeMode;
    SetTimeLeft(level.timeTotal);
    MagicChargeNeed = level.magicChargePoint;
    // Without a positive target the default of 100 stays.
    if (level.targetScore > 0) targetScore = level.targetScore;
    InitProperties();
    GenerateNoMatches();

    // The target bar shows the level's targets.
    InitTargetBar();

    // A timed level's clock ticks once a second.
    if (timeMode) InvokeRepeating("TimeModeTimer", 1, 1);

    // The tutorial starts on the player's own level when the level has one.
    if (level.hasHelp && GameDataManager::Instance() &&
        level.level == GameDataManager::Instance()->LevelProgress())
        Invoke("StartNewbieHelp", kNewbieHelpDelay);

    // Play starts once the target pop-up has had its time.
    Invoke("StartGame", kStartGameDelay);

    // The target pop-up drops in.
    ShowTargetPopup();

    playingHintAnim = false;
    nextHintTime = static_cast<float>(TicksToSeconds(Clock::Current().time())) + hintInterval;
}

// Each pass re-colours at most one piece per group and scans again, since a new colour can form
// another line. It stops at the first scan without matches, or after 100 passes even if some
// remain.
void Board::GenerateNoMatches() {
    constexpr int kPasses = 100;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Copy the groups first: re-colouring changes what the cells' lists hold.
        std::vector<std::vector<Ref<Item>>> groups;
        for (const auto* line : GetMatches(FindDirection::None, 3)) groups.push_back(*line);
        if (groups.empty()) return;
        for (const auto& group : groups) {
            for (const Ref<Item>& piece : group) {
                // Pieces without a random origin keep their colour; a group made only of them is
                // left as it is.
                if (!piece || !piece->IsOriginRandom()) continue;
                piece->GenerateColor();
                break;
            }
        }
    }
}

}  // namespace crumble
