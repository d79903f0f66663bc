#include <array>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "services/ResMgr.h"
#include "services/Yielders.h"

// The idle hint and the move search. One fixed search answers "does the
// settled board hold a move?" for the idle hint, the delayed hint check and
// the end of every turn: a rainbow piece next to something it can swap with,
// then a line or bomb breaker that fires on a tap, then a swap that lines up
// three of one colour.

namespace crumble {
namespace {

constexpr std::string_view kHintController = "Animations/col0";
constexpr std::string_view kHintState = "HintShake";
constexpr std::string_view kRestState = "Idle";
constexpr float kBeforeSearch = 0.2f;
constexpr float kReshufflePoll = 1;
constexpr int kColours = 6;

float Now() {
    return static_cast<float>(Time::time());
}

bool HasMovingOil(const Item* piece) {
    return piece && piece->movableOil;
}

// Which wall of a cell a line template checks.
enum class Wall { Top, Bottom, Left, Right };

bool HasWall(const Node* cell, Wall wall) {
    if (!cell) return false;
    switch (wall) {
        case Wall::Top:
            return cell->topBar;
        case Wall::Bottom:
            return cell->bottomBar;
        case Wall::Left:
            return cell->leftBar;
        case Wall::Right:
            return cell->rightBar;
    }
    return false;
}

// A line template: the mover steps into the pivot and lines up with the two
// partners. Offsets are (rows, columns) from the pivot; the wall is the one
// the mover would cross, on the mover's cell or on the pivot.
struct LineTemplate {
    int moverRow, moverColumn;
    int firstRow, firstColumn;
    int secondRow, secondColumn;
    bool wallOnMover;
    Wall wall;
};

// Tried in this order for every pivot; the first that fits is the hint.
constexpr std::array<LineTemplate, 12> kLineTemplates{{
    {1, 0, 0, -1, 0, -2, true, Wall::Top},
    {-1, 0, 0, -1, 0, -2, true, Wall::Bottom},
    {1, 0, 0, 1, 0, 2, true, Wall::Top},
    {-1, 0, 0, 1, 0, 2, true, Wall::Bottom},
    {0, 1, -1, 0, -2, 0, false, Wall::Right},
    {0, 1, 1, 0, 2, 0, false, Wall::Right},
    {0, -1, -1, 0, -2, 0, false, Wall::Left},
    {0, -1, 1, 0, 2, 0, false, Wall::Left},
    {0, -1, 0, 1, 0, 2, false, Wall::Left},
    {0, 1, 0, -1, 0, -2, false, Wall::Right},
    {-1, 0, 1, 0, 2, 0, false, Wall::Top},
    {1, 0, -1, 0, -2, 0, false, Wall::Bottom},
}};

// The piece in `cell` when it may swap with `rainbow`: movable, and matchable
// or a rainbow piece itself, with no wall between.
bool RainbowPartner(const Board& board, const Item& rainbow, const Node* cell) {
    const Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !piece->Movable()) return false;
    if (!piece->Matchable() && !piece->IsRainbowBreaker()) return false;
    return board.CanSwap(rainbow, *piece);
}

}  // namespace

void Board::SetNextHintTime() {
    playingHintAnim = false;
    nextHintTime = Now() + hintInterval;
}

bool Board::FindHint() {
    return GetHintByRainbow() || GetHintByColRowBomb() || GetHintByColor();
}

void Board::PlayHintAnim() {
    if (!playingHintAnim) {
        hintItems.clear();
        if (FindHint()) playingHintAnim = true;
        return;
    }
    for (const Ref<Item>& piece : hintItems) {
        if (!piece) continue;
        auto* animator = piece->gameObject().GetComponent<Animator>();
        if (!animator) {
            animator = piece->gameObject().AddComponent<Animator>();
            animator->SetController(ResMgr::Load<AnimatorController>(kHintController));
            piece->m_Animator = animator;
        }
        // Our cross-fade restarts a state it is already in, so the shake is
        // entered once and left running rather than restarted every frame.
        if (!animator->IsInState(kHintState)) animator->CrossFade(kHintState, 0);
    }
}

void Board::StopHintAnim() {
    for (const Ref<Item>& piece : hintItems) {
        if (!piece) continue;
        auto* animator = piece->gameObject().GetComponent<Animator>();
        if (animator && animator->IsInState(kHintState)) animator->CrossFade(kRestState, 0);
    }
}

// --- the move search --------------------------------------------------------------

bool Board::GetHintByRainbow() {
    for (const Ref<Node>& cell : nodes) {
        Item* rainbow = cell ? cell->item.get() : nullptr;
        if (!rainbow || !rainbow->Movable() || !rainbow->IsRainbowBreaker()) continue;
        const std::array<Node*, 4> around{cell->leftNeighbor(), cell->TopNeighbor(),
                                          cell->RightNeighbor(), cell->BottomNeighbor()};
        for (Node* next : around) {
            if (!RainbowPartner(*this, *rainbow, next)) continue;
            hintItems = {Ref<Item>(rainbow), next->item};
            return true;
        }
    }
    hintItems.clear();
    return false;
}

bool Board::GetHintByColRowBomb() {
    for (const Ref<Node>& cell : nodes) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (!piece || !piece->Movable() || piece->movableOil) continue;
        if (!piece->IsBombBreaker() && !piece->IsColOrRowBreaker()) continue;
        if (cell->oil || cell->lockScript) continue;
        hintItems = {Ref<Item>(piece)};
        return true;
    }
    hintItems.clear();
    return false;
}

void Board::CheckHintNode(const Node* node, int color, bool needMove) {
    Item* piece = node ? node->item.get() : nullptr;
    if (!piece || piece->color != color || !piece->Matchable()) return;
    if (needMove && !piece->Movable()) return;
    hintItems.emplace_back(piece);
}

namespace {

// The middle template: the pivot becomes the middle of a line of three. The
// counted neighbours are in `hintItems` (left, right, top, bottom order);
// whether one of them can move into the pivot decides, and the list is cut
// to the three pieces of the line.
struct Counted {
    Item* piece;
    bool sideways;
};

// At most the pivot's four neighbours, kept without an allocation: the
// search runs on every frame while the board has no move.
struct CountedList {
    std::array<Counted, 4> entries{};
    std::size_t count = 0;
    void Add(Counted entry) { entries[count++] = entry; }
    std::size_t size() const { return count; }
    const Counted& operator[](std::size_t k) const { return entries[k]; }
};

// The board's cells by row and column, read once per search.
struct Grid {
    const std::vector<Ref<Node>>& nodes;
    int rows;
    int columns;
    Node* At(int r, int k) const {
        if (r < 0 || k < 0 || r >= rows || k >= columns) return nullptr;
        const auto index = static_cast<std::size_t>(k + r * columns);
        return index < nodes.size() ? nodes[index].get() : nullptr;
    }
};

bool CutToLine(std::vector<Ref<Item>>& hint, const CountedList& counted) {
    int sideways = 0;
    for (std::size_t k = 0; k < counted.size(); ++k) sideways += counted[k].sideways ? 1 : 0;
    const int upright = static_cast<int>(counted.size()) - sideways;
    if (counted.size() == 3 && sideways == 1 && upright == 2) return counted[0].piece->Movable();
    if (counted.size() == 3 && sideways == 2 && upright == 1) return counted[2].piece->Movable();
    if (counted.size() != 4) return false;
    // All four: the first movable one is the mover, and the piece across the
    // pivot from it leaves the line.
    constexpr std::array<std::size_t, 4> across{1, 0, 3, 2};
    for (std::size_t mover = 0; mover < 4; ++mover) {
        if (!counted[mover].piece->Movable()) continue;
        hint.erase(hint.begin() + static_cast<std::ptrdiff_t>(across[mover]));
        return true;
    }
    return false;
}

}  // namespace

bool Board::GetHintByColor() {
    const Grid grid{nodes, Row(), Column()};
    for (int c = 1; c <= kColours; ++c) {
        for (int k = 0; k < grid.columns; ++k) {
            for (int r = 0; r < grid.rows; ++r) {
                Node* pivot = grid.At(r, k);
                Item* centre = pivot ? pivot->item.get() : nullptr;
                if (!centre || !centre->Movable()) continue;
                hintItems.clear();
                for (const LineTemplate& line : kLineTemplates) {
                    Node* mover = grid.At(r + line.moverRow, k + line.moverColumn);
                    CheckHintNode(mover, c, true);
                    CheckHintNode(grid.At(r + line.firstRow, k + line.firstColumn), c, false);
                    CheckHintNode(grid.At(r + line.secondRow, k + line.secondColumn), c, false);
                    const bool walled = HasWall(line.wallOnMover ? mover : pivot, line.wall);
                    if (hintItems.size() == 3 && !walled && !HasMovingOil(centre) && mover &&
                        !HasMovingOil(mover->item.get()))
                        return true;
                    hintItems.clear();
                }
                // The middle template.
                struct Side {
                    Node* cell;
                    bool wall;
                    bool sideways;
                };
                const std::array<Side, 4> sides{{{grid.At(r, k - 1), pivot->leftBar, true},
                                                 {grid.At(r, k + 1), pivot->rightBar, true},
                                                 {grid.At(r - 1, k), pivot->topBar, false},
                                                 {grid.At(r + 1, k), pivot->bottomBar, false}}};
                CountedList counted;
                for (const Side& side : sides) {
                    Item* piece = side.cell ? side.cell->item.get() : nullptr;
                    if (!piece || side.wall || !piece->Matchable() || piece->color != c) continue;
                    if (HasMovingOil(centre) || HasMovingOil(piece)) continue;
                    hintItems.emplace_back(piece);
                    counted.Add({piece, side.sideways});
                }
                if (CutToLine(hintItems, counted)) return true;
                hintItems.clear();
            }
        }
    }
    hintItems.clear();
    return false;
}

// --- the delayed hint check -----------------------------------------------------------

void Board::Hint() {
    StartRoutine(CheckHint());
}

namespace {

// Gives the running check's count back on every way out, a stopped routine's included.
struct HintCallCount {
    int& count;
    explicit HintCallCount(int& running) : count(running) { ++count; }
    ~HintCallCount() { --count; }
    HintCallCount(const HintCallCount&) = delete;
    HintCallCount& operator=(const HintCallCount&) = delete;
};

}  // namespace

Routine Board::CheckHint() {
    const HintCallCount running(hintCall);
    if (hintCall >= 2) co_return;
    co_await Wait(hintDelay);
    while (swapLock) co_await Wait(hintDelay);
    co_await Yielders::Get(kBeforeSearch);
    while (state == GameState::NoMatchesRegenerate) co_await Yielders::Get(kReshufflePoll);
    hintItems.clear();
    if (!FindHint() && state == GameState::WaitUserSwap) {
        if (AnyPieceDroppingOrDestroying())
            Log::Info("Can't Regenerate Because There some item dropping");
        else
            StartRoutine(NoMatchesRegenerateCoroutine());
    }
}

}  // namespace crumble
