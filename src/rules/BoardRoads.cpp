// Conveyor roads: once per player move every piece on a road moves one cell
// towards the road's first cell, and the first piece wraps to the last cell.
#include <cstdlib>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

constexpr float kPoll = 0.02f;
constexpr float kTweenPoll = 0.1f;
constexpr double kSlideSeconds = 0.5;
// Twice the slide's length: the turn goes on even if a slide never reports its end.
constexpr double kTweenWaitCap = 1;

// Both ends within one row and one column of each other, diagonals included.
bool IsClosedLoop(const Node& first, const Node& last) {
    // Ends at (2,3) and (3,4) make a loop; ends at (0,0) and (0,2) don't.
    return std::abs(first.i - last.i) < 2 && std::abs(first.j - last.j) < 2;
}

}  // namespace

bool Board::WaitForRoadMove() const {
    for (const auto& road : roads) {
        for (const Ref<Node>& cell : road) {
            const Item* piece = cell ? cell->item.get() : nullptr;
            if (piece && (piece->swapping || piece->destroying)) return true;
        }
    }
    return false;
}

// The flag is spent even if CheckRoadMove then refuses, so a blocked road is not retried until the
// flag is raised again.
bool Board::CanRoadMove() {
    if (roads.empty() || !canRoadMove) return false;
    canRoadMove = false;
    return CheckRoadMove();
}

// All or nothing: one empty cell or one piece that can't move on any road holds every road still.
bool Board::CheckRoadMove() const {
    if (roads.empty()) return false;
    for (const auto& road : roads) {
        for (const Ref<Node>& cell : road) {
            if (!cell || !cell->item || !cell->item->Movable()) return false;
        }
    }
    return true;
}

void Board::LockItemsInRoad() {
    for (const auto& road : roads)
        for (const Ref<Node>& cell : road)
            if (cell && cell->item) roadMoveItemList.push_back(cell->item);
}

Routine Board::RoadMove() {
    // The tweens can outlive the routine, so their callbacks test this Ref before touching the
    // board's counter.
    const Ref<Board> self(this);
    const auto slide = [self](Item& piece, Node& to) {
        // Counted before the tween starts, so each completion takes away exactly what was added;
        // RoadStep waits for the count to reach 0.
        ++self->roadMoveItemCount;
        Tween::Move(piece.transform(), to.transform().position(), kSlideSeconds)
            .SetEase(Ease::OutBack)
            .OnComplete([self] {
                if (self) --self->roadMoveItemCount;
            });
        piece.AttachTo(to);
    };
    for (const auto& road : roads) {
        const std::size_t n = road.size();
        // The code below reads `road[n - 2]` and both ends, so a shorter road or one lacking an
        // end is skipped.
        if (n < 2 || !road.front() || !road.back()) continue;
        Node& first = *road.front();
        Node& last = *road.back();
        // A Ref of its own, because the first cell receives the second piece before the head is
        // attached to the last cell.
        const Ref<Item> head = first.item;
        if (!head) continue;
        if (!IsClosedLoop(first, last) && last.item && road[n - 2]) {
            // Continue the road's last step, one cell beyond its end.
            const Node& before = *road[n - 2];
            // Worked out in the board's local space, where `nodeSize` is one cell. If the road
            // ends by going from column 5 to column 6, the head is put one cell right of column 6
            // and slides in from there.
            Vector3 beyond = transform().InverseTransformPoint(last.item->transform().position());
            if (last.i == before.i)
                beyond.x += last.j < before.j ? -nodeSize : nodeSize;
            else
                beyond.y += last.i < before.i ? nodeSize : -nodeSize;
            head->transform().SetPosition(transform().TransformPoint(beyond));
        }
        head->node.reset();
        // Runs from the front so each piece enters a cell already vacated: A B C becomes B C A
        // once the head is attached last.
        for (std::size_t k = 1; k < n; ++k) {
            Item* piece = road[k] && road[k]->item ? road[k]->item.get() : nullptr;
            if (piece && road[k - 1]) slide(*piece, *road[k - 1]);
        }
        slide(*head, last);
    }
    co_await Yielders::Get(kPoll);
}

// Swaps and destructions on the roads must finish first, since the flag is spent by the very next
// check.
Routine Board::RoadStep() {
    while (WaitForRoadMove()) co_await Yielders::Get(kPoll);
    if (!CanRoadMove()) co_return;
    LockItemsInRoad();
    co_await Yielders::Get(kPoll);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundRoad();
    co_await RoadMove();
    const double timer = Time::time();
    while (roadMoveItemCount >= 1 && Time::time() - timer <= kTweenWaitCap)
        co_await Yielders::Get(kTweenPoll);
    // Run after the slides, as the pieces now have new neighbours and may form matches.
    FindMatches();
    co_await Yielders::Get(kTweenPoll);
}

}  // namespace crumble
