// A piece's fall: which cell it moves into next, the start of a fall, the
// motion frame by frame with its acceleration, the passage through a portal
// and the landing with its bounce.

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"

namespace crumble {
namespace {

// The bounce of a landing grows with the speed reached: this much per unit.
constexpr float kBouncePerSpeed = 0.016f;
constexpr float kElasticity = 1;
constexpr float kPathCloseEnough = 0.1f;

// A portal exit that can take a piece now.
Node* FreeExit(const Board& board, int row, int column) {
    Node* exit = board.GetNode(row, column);
    return exit && !exit->item && exit->CanStoreItem() ? exit : nullptr;
}

// The first free exit of the portal whose entrance is `cell`, as the level
// lists them; null when there is no portal or every exit is taken.
Node* FreePortalExit(const Board& board, const Node& cell) {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return nullptr;
    if (board.multiFromTo) {
        const auto* exits = level->dictMultipleFromTo.Find(GridPoint(cell.i, cell.j));
        if (!exits) return nullptr;
        for (const GridPoint& exit : *exits)
            if (Node* free = FreeExit(board, exit.x, exit.y)) return free;
        return nullptr;
    }
    const auto* exit = level->fromToDict.Find(
        LevelLoader::Cell(static_cast<float>(cell.i), static_cast<float>(cell.j)));
    if (!exit) return nullptr;
    return FreeExit(board, static_cast<int>(exit->x), static_cast<int>(exit->y));
}

// A diagonal step from `from` into `to` one column aside (`side` -1 left, +1
// right), as the frame bars allow it.
bool BarsLetPass(const Node& from, const Node& to, int side) {
    const bool fromSide = side < 0 ? from.leftBar : from.rightBar;
    const bool toFacing = side < 0 ? to.rightBar : to.leftBar;
    const bool passes = from.bottomBar ? !fromSide && !to.topBar : !(fromSide && toFacing);
    return passes && !(to.topBar && toFacing);
}

Node* DiagonalNext(const Node& from, int side) {
    Node* to = from.board ? from.board->GetNode(from.i + 1, from.j + side) : nullptr;
    return to && BarsLetPass(from, *to, side) && to->CanFillDown(from) ? to : nullptr;
}

void Enlist(Item& piece) {
    Board* owner = piece.board();
    if (!owner) return;
    const Ref<Item> self(&piece);
    auto& falling = owner->DroppingItemList;
    if (std::find(falling.begin(), falling.end(), self) == falling.end()) falling.push_back(self);
}

void Delist(Item& piece, Board* owner) {
    if (!owner) return;
    const Ref<Item> self(&piece);
    std::erase(owner->DroppingItemList, self);
}

// Aims the piece at `next` and hands it that cell: into a portal it first
// sinks one cell below its entrance, to come out above the exit.
void HeadFor(Item& piece, Node& next) {
    Node& from = *piece.node;
    if (from.LeadsThroughPortalTo(next)) {
        const float size = from.board ? from.board->nodeSize : 0;
        piece.SetTargetPosition(from.transform().position() - Vector3{0, size, 0});
        piece.exitTheFromNode = true;
    } else {
        piece.SetTargetPosition(next.transform().position());
    }
    piece.AttachTo(next);
}

// Out of the portal: the piece reappears one cell above its exit and falls in,
// or on through it when the cell after is free.
void ComeOutOfPortal(Item& piece) {
    Node& exit = *piece.node;
    piece.exitTheFromNode = false;
    const float size = exit.board ? exit.board->nodeSize : 0;
    Vector3 above = exit.transform().position() + Vector3{0, size, 0};
    above.z = piece.transform().position().z;
    piece.transform().SetPosition(above);
    piece.SetTargetPosition(exit.transform().position());
    if (Node* next = piece.GetNextNodeContainer()) {
        piece.SetTargetPosition(next->transform().position());
        piece.AttachTo(*next);
    }
}

void Bounce(Item& piece, const Board& board) {
    Transform& self = piece.transform();
    if (self.childCount() == 0) return;
    Transform* picture = self.GetChild(0);
    const float size = kBouncePerSpeed * piece.speed;
    const TweenPunchStruct& position = board.itemDropPunchPosition;
    const TweenPunchStruct& scale = board.itemDropPunchScale;
    const Ref<Transform> shown(picture);
    Tween::PunchPosition(*picture, {0, -size, 0}, position.duration, position.vibrato, kElasticity,
                         false)
        .OnComplete([shown] {
            if (shown) shown->SetLocalPosition(Vector3::zero());
        });
    Tween::PunchScale(*picture, {0, size, 0}, scale.duration, scale.vibrato, kElasticity)
        .OnComplete([shown] {
            if (shown) shown->SetLocalScale(Vector3::one());
        });
}

void Land(Item& piece, Board& board) {
    piece.dropping = false;
    Delist(piece, &board);
    Bounce(piece, board);
    piece.FindDestroyAfterDropdown();
    piece.transform().SetPosition(piece.targetPosition);
    piece.speed = board.speed;
    piece.lastDropOverTime = static_cast<float>(Time::realtimeSinceStartup());
}

Vector3 Normalised(Vector3 v) {
    const float length = v.magnitude();
    return length > 0 ? v / length : Vector3::zero();
}

// The target seen from `at`, never above it.
Vector3 Downward(Vector3 target, Vector3 at) {
    Vector3 direction = target - at;
    direction.y = -std::abs(direction.y);
    return direction;
}

}  // namespace

Node* Item::GetNextNodeContainer() const {
    const Node* cell = node.get();
    const Board* owner = board();
    if (!cell || !owner) return nullptr;
    if (Node* exit = FreePortalExit(*owner, *cell)) return exit;
    Node* below = cell->BottomNeighbor();
    if (below && below->CanFillDown(*cell) && !below->topBar) return below;
    if (Node* left = DiagonalNext(*cell, -1)) return left;
    return DiagonalNext(*cell, +1);
}

void Item::FillDown() {
    if (m_Animator) m_Animator->CrossFade("Idle", 0);
    if (dropping || !node) return;
    Node* next = GetNextNodeContainer();
    if (!next) return;
    HeadFor(*this, *next);
    dropping = true;
    Enlist(*this);
}

void Item::UpdateDrop(float delta) {
    if (swapping || !dropping) return;  // most pieces, most frames: no board lookup
    Board* owner = board();
    if (!owner) return;
    const Vector3 here = transform().position();
    targetPosition.z = here.z;
    Vector3 direction = Downward(targetPosition, here);
    speed += owner->gravity * delta;
    const Vector3 step = Normalised(direction) * (speed * delta);
    const float distance = (targetPosition - here).magnitude();
    const bool moves = distance > step.magnitude();
    if (moves) {
        transform().SetPosition(here + step);
        direction = targetPosition - transform().position();
    }
    const bool arrived = distance <= owner->itemArriveDistance || !moves || direction.y >= 0;
    if (!arrived) return;
    if (exitTheFromNode && node->IsPortalExit()) {
        ComeOutOfPortal(*this);
        return;
    }
    Node* next = GetNextNodeContainer();
    if (!next) {
        Land(*this, *owner);
        return;
    }
    HeadFor(*this, *next);
    transform().SetPosition(transform().position() + step);
}

// Every landing asks for its own delayed scan for matches.
void Item::FindDestroyAfterDropdown() {
    if (Board* owner = board()) owner->FindMatchesAfterDrop();
}

void Item::SetTargetPosition(Vector3 target) {
    target.z = transform().position().z;
    targetPosition = target;
}

void Item::AttachTo(Node& n) {
    transform().SetParent(&n.transform(), true);
    // The old cell lets go only of this piece: another may have moved in.
    if (node && node->item == this) node->item.reset();
    node = &n;
    n.item = this;
}

// --- the second gravity path ---------------------------------------------------

void Item::Drop() {
    if (dropping) return;
    dropping = true;
    const Vector3 here = transform().position();
    if (dropPath.size() >= 2) {
        Enlist(*this);
        const float size = board() ? board()->nodeSize : 0;
        while (size > 0 && std::abs(dropPath.front().y - here.y) > kPathCloseEnough &&
               dropPath.front().y < here.y)
            dropPath.insert(dropPath.begin(), dropPath.front() + Vector3{0, size, 0});
        return;
    }
    const Vector3 rest = node ? node->transform().position() : here;
    if (std::abs(rest.x - here.x) <= kPathCloseEnough &&
        std::abs(rest.y - here.y) <= kPathCloseEnough) {
        dropping = false;
        return;
    }
    Enlist(*this);
}

void Item::OnCompleteDrop() {
    if (!dropping) return;
    dropPath.clear();
    Delist(*this, board());
    dropping = false;
    spawnPoint = Vector3::zero();
}

}  // namespace crumble
