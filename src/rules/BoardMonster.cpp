// Monsters: once per player move each one climbs a cell by swapping places
// with the piece above it; one that stands on the top cell of its column
// ends the level.
#include <algorithm>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "services/Util.h"
#include "services/Yielders.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble {
namespace {

constexpr float kPartnerPoll = 0.1f;
constexpr double kClimbSeconds = 0.35;
// Counts from when a routine starts waiting, not from a tween's end: the panel in
// MonstersArriveTop opens 0.5 s into a swell that lasts 1 s.
constexpr float kArriveWait = 0.5f;
constexpr float kSwellScale = 5;
constexpr double kSwellSeconds = 1;
// Shorter than the 1 s swell, so the picture has faded out before the swell's end destroys the
// piece.
constexpr double kFadeSeconds = 0.9;

// The climb's two tweens: each piece lets go of its marks when it lands.
void Climb(Item& piece, Vector3 to) {
    // Raised before the tween starts: MoveMonster's partner loop and WaitForRoadMove both read
    // this mark to wait for pieces still on their way.
    piece.swapping = true;
    const Ref<Item> self(&piece);
    Tween::Move(piece.transform(), to, kClimbSeconds).SetEase(Ease::InBack).OnComplete([self] {
        if (!self) return;
        self->swapping = false;
        self->prepareToMove = false;
    });
}

void Jump(const Item& monster) {
    if (!monster.goSprite) return;
    if (auto* animator = monster.goSprite->GetComponent<Animator>()) animator->SetTrigger("Jump");
}

}  // namespace

// Answers yes at most once each time `canMoveMonster` is raised. The flag is used up even when the
// scan finds no monster, but a call before the first move leaves it raised.
bool Board::CanMoveMonster() {
    if (movesMade == 0 || !canMoveMonster) return false;
    canMoveMonster = false;
    return std::any_of(nodes.begin(), nodes.end(), [](const Ref<Node>& cell) {
        return cell && cell->item && cell->item->IsMonster();
    });
}

// Climbs cell by cell from the monster and returns the nearest movable piece that is no monster.
// With monsters in rows 5 and 4 and a plain piece in row 3, the one in row 5 gets null from the
// storable cell above it and stays, while the one in row 4 gets the piece.
Item* Board::GetCanSwapUpperItem(const Item& monster) const {
    const Node* at = monster.node.get();
    while (at) {
        const Node* above = at->TopNeighbor();
        if (!above) return nullptr;
        Item* piece = above->item.get();
        if (piece && piece->Movable() && !piece->IsMonster()) return piece;
        // Only a cell that holds no tile but still holds a piece is looked past.
        if (above->CanStoreItem() || !piece) return nullptr;
        at = above;
    }
    return nullptr;
}

Routine Board::MoveMonster() {
    // Held as Ref because the list lives across waits, during which a monster may be destroyed;
    // the loop tests each entry again.
    std::vector<Ref<Item>> monsters;
    for (const Ref<Node>& cell : nodes)
        if (cell && cell->item && cell->item->IsMonster()) monsters.push_back(cell->item);
    if (monsters.empty()) co_return;
    // The lowest first, so a monster never climbs into one that is about to leave.
    std::stable_sort(monsters.begin(), monsters.end(), [](const Ref<Item>& a, const Ref<Item>& b) {
        return a->node->i > b->node->i;
    });
    for (const Ref<Item>& monster : monsters) {
        monster->prepareToMove = true;
        Log::Debug("monster on row ", monster->node->i);
    }
    for (const Ref<Item>& monster : monsters) {
        if (!monster || !monster->node) continue;
        monster->prepareToMove = true;
        Log::Debug("monster climbs from row ", monster->node->i);
        Ref<Item> partner = GetCanSwapUpperItem(*monster);
        // Both pieces must be at rest before their positions are read. The partner is looked up
        // again after each pause, since the column may have changed meanwhile.
        while (partner && monster && (monster->swapping || partner->swapping)) {
            co_await Yielders::Get(kPartnerPoll);
            partner = monster ? GetCanSwapUpperItem(*monster) : nullptr;
        }
        if (!monster) continue;
        if (!partner || !partner->node || !monster->node) {
            // No climb starts here, so no landing will clear the mark; it has to be cleared by
            // hand.
            monster->prepareToMove = false;
            continue;
        }
        Jump(*monster);
        // Read before the monster's tween starts, as this is where the partner must land.
        const Vector3 monsterAt = monster->transform().position();
        Climb(*monster, partner->transform().position());
        Climb(*partner, monsterAt);
        // SwapItem takes no arguments, so the other piece and its cell are set first. The routine
        // doesn't wait for the 0.35 s tweens afterwards.
        monster->swapItem = partner;
        monster->neighborNode = partner->node;
        monster->SwapItem();
    }
}

// Row 0 is the top. If rows 0 and 1 of a column can't store a piece and row 2 can, the answer is
// 2; a column with no such cell yields its last row.
int Board::GetTopRowNum(int columnNum, int i) const {
    for (int row = std::max(i, 0); row < Row(); ++row) {
        const Node* cell = GetNode(row, columnNum);
        if (cell && cell->CanStoreItem()) return row;
    }
    return Row() - 1;
}

std::vector<Item*> Board::GetMonstersArriveTop() const {
    std::vector<Item*> arrived;
    for (const Ref<Node>& cell : nodes) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (piece && piece->IsMonster() && cell->i == GetTopRowNum(cell->j, 0))
            arrived.push_back(piece);
    }
    return arrived;
}

Routine Board::MonstersArriveTop(std::vector<Ref<Item>> arriveTopMonsters) {
    Log::Info("GameOver! Monster Arrive Top!");
    // Set before the first wait, so that the clock and MissionResult leave the level alone while
    // the monsters vanish.
    state = GameState::GameFailed;
    stopTimer = true;
    co_await Yielders::Get(kArriveWait);
    for (const Ref<Item>& monster : arriveTopMonsters) {
        if (!monster) continue;
        Transform* sprite =
            monster->transform().childCount() > 0 ? monster->transform().GetChild(0) : nullptr;
        if (!sprite) {
            // Without a child sprite there is nothing to swell, so the piece goes at once.
            monster->Destroy(true, true);
            continue;
        }
        Util::SetLayerRecursively(sprite->gameObject(), Layers::FX);
        Tween::Scale(*sprite, kSwellScale, kSwellSeconds)
            .SetEase(Ease::OutExpo)
            .OnComplete([monster] {
                if (monster) monster->Destroy(true, true);
            });
        if (auto* picture = sprite->gameObject().GetComponent<SpriteRenderer>())
            Tween::Fade(*picture, 0, kFadeSeconds);
    }
    // The state is already GameFailed, so MissionResult answers Wait and the empty budget doesn't
    // start a second failure.
    SetMoveLeft(0);
    LowerMatchCount();
    swapLock = false;
    co_await Yielders::Get(kArriveWait);
    if (outofmoveUI) outofmoveUI->Show();
}

}  // namespace crumble
