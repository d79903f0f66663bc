// The special pieces' effects: the line sweeps, the bomb blast, the fish
// hand-over to the board, the colour tool's gathering and the clearing wave.
//
// Sweeps and blasts run on the board, not on the piece: the piece's removal
// ends long before its sweep does. So each one keeps what it needs by value
// (the cell it started from, the range) and the piece only as a weak handle,
// and every piece or cell it meets after a wait is looked up afresh.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/LiveCount.h"
#include "pieces/Footcloth.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "services/ParticleManager.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

constexpr std::string_view kRowBeam = "Effects/Common/effect_hengxiao_jianhua1";
constexpr std::string_view kColumnBeam = "Effects/Common/effect_shuxiao_jianhua1";
constexpr std::string_view kBombBurst = "Effects/Common/effect_bomb_explode_new";

// The clearing wave grows this fast (units a second) up to this radius.
constexpr float kWaveSpeed = 5;
constexpr float kWaveReach = 20;
constexpr float kWaveSettle = 0.1f;  // seconds before and after the wave

constexpr float kBigCrossSidesWait = 0.5f;
constexpr float kBigCrossEndWait = 0.2f;

// An effect at the piece, handed back to the pool by its own template.
void SpawnAt(std::string_view path, const Item& piece) {
    if (ParticleManager* pool = ParticleManager::Instance())
        pool->SpawnParticle(path, piece.transform().position());
}

void FlashCell(Board& board, int row, int column) {
    if (Node* cell = board.GetNode(row, column)) cell->Blur();
}

// The child that shows a movable piece shakes away from the wave's centre,
// harder the closer it stood.
void ShakeAwayFrom(Item& piece, Vector3 centre, const Board& board) {
    if (piece.transform().childCount() == 0) return;
    Transform& child = *piece.transform().GetChild(0);
    const Vector3 away = piece.transform().position() - centre;
    const float distance = away.magnitude();
    // The piece at the centre has no direction to be pushed in.
    if (distance <= 0) return;
    const Vector3 punch = away / distance * (board.bombPower / std::sqrt(distance));
    child.SetLocalPosition(Vector3::zero());
    Tween::KillTarget(TweenTarget(child));
    Ref<Transform> shaken(&child);
    const double seconds = board.bombPunch.duration;
    const int vibrato = board.bombPunch.vibrato;
    Tween::PunchPosition(child, punch, seconds, vibrato, 1);
    Tween::PunchScale(child, punch / 10, seconds, vibrato, 1).OnComplete([shaken] {
        if (!shaken) return;
        shaken->SetLocalPosition(Vector3::zero());
        shaken->SetLocalScale(Vector3::one());
    });
}

}  // namespace

// --- the launches --------------------------------------------------------------

Item::EffectOrigin Item::Origin() {
    EffectOrigin origin;
    origin.board = board();
    origin.piece = this;
    origin.bombRange = bombRange;
    if (node) {
        origin.row = node->i;
        origin.column = node->j;
    }
    return origin;
}

void Item::RowDestroy(int row, int column) {
    SpawnAt(kRowBeam, *this);
    if (Board* owner = board()) owner->StartRoutine(RowDestroyCoroutine(row, column));
}

void Item::ColumnDestroy(int column, int row) {
    SpawnAt(kColumnBeam, *this);
    if (Board* owner = board()) owner->StartRoutine(ColumnDestroyCoroutine(column, row));
}

void Item::CrossDestroy() {
    if (!node) return;
    const int row = node->i;
    const int column = node->j;
    ColumnDestroy(column, row);
    RowDestroy(row, column);
}

void Item::BigRowDestroy() {
    if (!node) return;
    const int row = node->i;
    const int column = node->j;
    for (int k = -1; k <= 1; ++k) RowDestroy(row + k, column);
}

void Item::BigColumDestroy() {
    if (!node) return;
    const int row = node->i;
    const int column = node->j;
    for (int k = -1; k <= 1; ++k) ColumnDestroy(column + k, row);
}

void Item::BombDestory() {
    SpawnAt(kBombBurst, *this);
    if (Board* owner = board()) owner->StartRoutine(BombDestroyCoroutine());
}

void Item::ButterflyDestroy() {
    Board* owner = board();
    if (!owner) return;
    // The board lowers it again once it has sent the fish's flights.
    owner->SetFlyingItem(owner->FlyingItem() + 1);
    owner->DestroyButterfly(this);
}

// --- the routines -----------------------------------------------------------------

Routine Item::RowDestroyCoroutine(int row, int column) {
    return RowSweep(Origin(), row, column);
}

Routine Item::ColumnDestroyCoroutine(int column, int row) {
    return ColumnSweep(Origin(), column, row);
}

Routine Item::BombDestroyCoroutine() {
    return Blast(Origin());
}

Routine Item::RowSweep(EffectOrigin origin, int row, int column) {
    return LineSweep(std::move(origin), true, row, column);
}

Routine Item::ColumnSweep(EffectOrigin origin, int column, int row) {
    return LineSweep(std::move(origin), false, column, row);
}

// Walks row (or column) `line` outward from `start`, two cells a step.
Routine Item::LineSweep(EffectOrigin origin, bool alongRow, int line, int start) {
    if (!origin.board) co_return;
    // The sweep runs on the board and dies with it, so the count outlives neither.
    const LiveCount alive(origin.board->sweepsAndBlasts);
    co_await Yielders::Get(origin.board->breakerDestroyBeforeTime);
    Board* board = origin.board.get();
    if (!board) co_return;
    // A side line off the board still spreads carpet along the piece's own line.
    if (Item* piece = origin.piece.get()) {
        if (alongRow) {
            piece->FootclothSpreadByRow(line == -1 ? origin.row : line, origin.column);
        } else {
            piece->FootclothSpreadByColumn(origin.row, line == -1 ? origin.column : line);
        }
    }
    const auto hit = [&](int along) {
        if (alongRow) {
            HitCell(*board, line, along, false, nullptr);
        } else {
            HitCell(*board, along, line, false, nullptr);
        }
    };
    if (alongRow) {
        FlashCell(*board, line, start);
    } else {
        FlashCell(*board, start, line);
    }
    const int length = alongRow ? board->Column() : board->Row();
    for (int offset = 1; offset < length; ++offset) {
        hit(start - offset);
        hit(start + offset);
        co_await Yielders::Get(board->shotTime);
        board = origin.board.get();
        if (!board) co_return;
    }
    co_await Yielders::Get(board->bombDestroyAfterTime);
    if (Board* after = origin.board.get()) after->FindMatches();
}

Routine Item::Blast(EffectOrigin origin) {
    if (!origin.board) co_return;
    const LiveCount alive(origin.board->sweepsAndBlasts);
    co_await Yielders::Get(origin.board->breakerDestroyBeforeTime);
    Board* board = origin.board.get();
    if (!board) co_return;
    if (const Node* centre = board->GetNode(origin.row, origin.column)) {
        std::vector<std::pair<int, int>> reached;
        for (const Node* cell : board->GetDiamondNodes(*centre, origin.bombRange))
            reached.emplace_back(cell->i, cell->j);
        if (Item* piece = origin.piece.get())
            piece->FootclothSpreadByBomb(origin.row, origin.column, origin.bombRange);
        FlashCell(*board, origin.row, origin.column);
        for (const auto& [i, j] : reached) HitCell(*board, i, j, true, origin.piece.get());
    }
    co_await Yielders::Get(board->bombDestroyAfterTime);
    if (Board* after = origin.board.get()) after->FindMatches();
}

void Item::HitCell(Board& board, int row, int column, bool blast, const Item* blasting) {
    const Ref<Node> cell = board.GetNode(row, column);
    if (!cell) return;
    const Ref<Item> piece = cell->item;
    if (!piece) {
        cell->JellyExplode();
    } else if (board.state == GameState::BonusTime) {
        if (!piece->IsBreaker()) {
            piece->Destroy(false, true);
            if (piece) piece->OnHit();
        } else if (blast) {
            cell->JellyExplode();
        }
    } else {
        if (cell->oil || piece->movableOil) {
            piece->Destroy(false, true);
        } else {
            if (piece->IsBombBreaker() && piece.get() != blasting) piece->SetToSecondBomb();
            if (piece) piece->Destroy(false, false);
        }
        if (piece) piece->OnHit();
    }
    if (cell) cell->Blur();
}

// --- the colour tool ------------------------------------------------------------

void Item::DestroyItemSameColor(int sameColor, Item* itemToChange) {
    Board* owner = board();
    if (!owner || !itemToChange) return;
    const bool onCarpet = itemToChange->node && itemToChange->node->footcloth;
    owner->sameColorList.emplace_back(itemToChange);
    const ItemType carried = itemToChange->type;
    const bool special = itemToChange->IsBreaker();
    for (Item* piece : owner->GetListItem()) {
        if (!piece || piece->color != sameColor) continue;
        if (!piece->IsCookie() && !piece->IsTimebomb()) continue;
        if (special && !piece->IsTimebomb()) piece->ChangeType(carried);
        owner->sameColorList.emplace_back(piece);
    }
    owner->DestroySameColorList(onCarpet);
}

// --- the routines nothing in the game's flow starts ------------------------------------

Routine Item::BigCrossDestroy() {
    const Ref<Item> self(this);
    const Ref<Board> owner(board());
    if (!owner) co_return;
    owner->SetFlyingItem(owner->FlyingItem() + 1);
    BigRowDestroy();
    co_await Yielders::Get(kBigCrossSidesWait);
    if (self) self->BigColumDestroy();
    co_await Yielders::Get(kBigCrossEndWait);
    if (!owner) co_return;
    owner->SetFlyingItem(owner->FlyingItem() - 1);
    owner->FindMatches();
}

void Item::RainbowAndButterflyDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    Item* rainbow = thisItem->IsCookieRainbow() ? thisItem : otherItem;
    Item* fish = rainbow == thisItem ? otherItem : thisItem;
    if (!rainbow->IsCookieRainbow() || !fish->IsButterfly()) return;
    if (Board* owner = thisItem->board())
        owner->RainbowWithBreaker(rainbow, fish->type, fish->color, fish);
}

void Item::DestroyAllItems() {
    if (Board* owner = board()) owner->DestroyAllItems(this);
}

Routine Item::DestroyALlItemsCoroutine() {
    const Ref<Board> owner(board());
    const Vector3 centre = transform().position();
    return ClearingWave(owner, centre);
}

Routine Item::ClearingWave(Ref<Board> owner, Vector3 centre) {
    co_await Yielders::Get(kWaveSettle);
    if (!owner) co_return;
    std::vector<Ref<Item>> pieces;
    for (Item* piece : owner->GetListItem()) pieces.emplace_back(piece);
    std::vector<bool> reached(pieces.size(), false);
    float radius = 0;
    owner->inBreakerEffect = true;
    while (radius < kWaveReach) {
        radius += kWaveSpeed * static_cast<float>(Time::deltaTime());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            Item* piece = pieces[k].get();
            if (reached[k] || !piece) continue;
            if (Vector3::Distance(centre, piece->transform().position()) >= radius) continue;
            reached[k] = true;
            if (piece->node && piece->node->item) piece->Destroy(false, true);
            if (pieces[k] && piece->Movable()) ShakeAwayFrom(*piece, centre, *owner);
        }
        co_await Yielders::EndOfFrame();
        if (!owner) co_return;
    }
    co_await Yielders::Get(kWaveSettle);
    if (!owner) co_return;
    owner->inBreakerEffect = false;
    owner->FindMatches();
}

}  // namespace crumble
