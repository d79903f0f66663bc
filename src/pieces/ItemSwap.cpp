#include <algorithm>
#include <cmath>
#include <set>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"

// What a piece does with the player's touch: its work in every frame, the drag
// that becomes a swap with a neighbour, the swap motion and the decision taken
// when the two pieces have changed places, the swap back of a useless swap,
// and the tap that fires a line breaker or a bomb.

namespace crumble {
namespace {

constexpr float kDragThreshold = 0.1f;  // world units a drag must pass to pick a side
constexpr float kSecondBombWait = 1;    // seconds an armed bomb waits between checks
constexpr float kButterflyFree = 1;     // seconds a fish stays flagged as destroying

// The neighbour a swap in `direction` goes to: no frame bar on that side of
// the piece's own cell, and a movable piece there.
Node* PartnerCell(const Node& cell, Vector3 direction) {
    Node* next = nullptr;
    if (direction.x > 0 && !cell.leftBar) next = cell.leftNeighbor();
    if (direction.x < 0 && !cell.rightBar) next = cell.RightNeighbor();
    if (direction.y > 0 && !cell.bottomBar) next = cell.BottomNeighbor();
    if (direction.y < 0 && !cell.topBar) next = cell.TopNeighbor();
    if (!next || !next->item || !next->item->Movable()) return nullptr;
    return next;
}

bool Busy(const Item& piece) {
    return piece.dropping || piece.destroying || piece.swapping;
}

bool HoldsMovable(const Node* cell) {
    return cell && cell->item && cell->item->Movable();
}

// A piece that fires on a swap: the colour piece, a line breaker or a bomb.
bool Special(const Item& piece) {
    return piece.IsCookieRainbow() || piece.IsColOrRowBreaker() || piece.IsBombBreaker();
}

// Moves one piece of a swap to `to` in the swap's time.
TweenHandle Slide(Item& piece, Vector3 to, float seconds) {
    return Tween::Move(piece.transform(), to, seconds).SetEase(Ease::InOutSine);
}

// Puts a piece under its cell's object without moving it on the screen.
void Adopt(Item& piece, Node& cell) {
    piece.node = &cell;
    cell.item = &piece;
    piece.transform().SetParent(&cell.transform(), true);
}

bool ColourPieceWith(const Item& a, const Item& b, bool (Item::*kind)() const) {
    return (a.IsCookieRainbow() && (b.*kind)()) || (b.IsCookieRainbow() && (a.*kind)());
}

}  // namespace

// --- the per-frame work ------------------------------------------------------------

void Item::Update() {
    const auto frame = static_cast<float>(Time::deltaTime());
    // An armed bomb blasts by itself once it has existed a second and has
    // settled; one that could still fall waits another full second.
    timerSecondBomb += frame;
    if (IsBombBreaker() && isSecondBomb && timerSecondBomb > kSecondBombWait) {
        timerSecondBomb = 0;
        if (!dropping && !GetNextNodeContainer()) {
            Destroy(true, false);
            if (gameObject().destroyPending()) return;
        }
    }
    // A fish left flagged as destroying for over a second is free again.
    if (IsButterfly()) {
        if (butterflyDestroyTime > kButterflyFree) {
            butterflyDestroyTime = 0;
            destroying = false;
        } else {
            butterflyDestroyTime = destroying ? butterflyDestroyTime + frame : 0;
        }
    }
    // The picture inside a special piece's or chocolate's sprite child stays
    // at the piece's depth.
    if (IsCookieRainbow() || IsColOrRowBreaker() || IsBombBreaker() || IsChocolate()) {
        Transform& self = transform();
        bool nested = false;
        for (int k = 0; k < self.childCount() && !nested; ++k)
            nested = self.GetChild(k)->childCount() > 0;
        if (nested && goSprite && goSprite->transform().childCount() > 0)
            goSprite->transform().GetChild(0)->SetLocalPosition({0, 0, self.position().z});
    }
    Vector3 local = transform().localPosition();
    if (local.z != kDepth) {
        local.z = kDepth;
        transform().SetLocalPosition(local);
    }
    if (drag) {
        deltaPosition = mousePosition - GetMousePosition();
        if (swapDirection == Vector3::zero()) SwapDirection(deltaPosition);
    }
}

Vector3 Item::GetMousePosition() {
    const Camera* camera = Camera::main();
    if (!camera) return Vector3::zero();
    return camera->ScreenToWorldPoint(Input::mousePosition());
}

// --- choosing the swap ---------------------------------------------------------------

void Item::SwapDirection(Vector3 delta) {
    deltaPosition = delta;
    if (delta.magnitude() <= kDragThreshold) return;
    const float across = std::abs(delta.x);
    const float up = std::abs(delta.y);
    if (across > up) swapDirection = {delta.x > 0 ? 1.0f : -1.0f, 0, 0};
    if (up > across) swapDirection = {0, delta.y > 0 ? 1.0f : -1.0f, 0};
    if (node && swapDirection != Vector3::zero()) neighborNode = PartnerCell(*node, swapDirection);
    Item* partner = neighborNode ? neighborNode->item.get() : nullptr;
    Board* owner = board();
    if (!partner || !owner || Busy(*partner) || !partner->CanSwap()) {
        Reset();
        return;
    }
    swapItem = partner;
    if (owner->inNewbieHelp) {
        if (!IsHelpPoint(*neighborNode)) {
            Reset();
            return;
        }
        owner->inNewbieHelp = false;
        owner->CloseNewbieHelp();
        Swap();
        return;
    }
    if (IsMonster() && partner->IsMonster()) {
        Reset();
        return;
    }
    Swap();
}

void Item::Reset() {
    swapping = false;
    if (swapItem) swapItem->swapping = false;
    drag = false;
    swapDirection = Vector3::zero();
    neighborNode = nullptr;
    swapItem = nullptr;
}

// The column under the piece, its own cell first, must have settled: no piece
// in it destroying or able to fall further. One-to-one portals are followed;
// a cell met twice (a portal loop) ends the walk as settled.
bool Item::CanSwap() const {
    if (Busy(*this) || prepareToMove || isSecondBomb || IsMoveStaticStone()) return false;
    const Board* owner = board();
    if (!owner) return false;
    for (const Ref<Item>& reserved : owner->roadMoveItemList)
        if (reserved.get() == this) return false;
    std::set<const Node*> visited;
    for (const Node* cell = node.get(); cell && visited.insert(cell).second;) {
        if (const Item* piece = cell->item.get()) {
            if (!piece->Movable()) return true;
            if (piece->destroying || piece->GetNextNodeContainer()) return false;
        }
        if (owner->multiFromTo) return true;
        const auto portal = owner->fromToNodeDict.find(cell->OrderOnBoard());
        if (portal != owner->fromToNodeDict.end()) {
            cell = portal->second.get();
            continue;
        }
        cell = cell->BottomNeighbor();
        if (!cell || !cell->CanStoreItem()) return true;
    }
    return true;
}

// --- the swap motion ---------------------------------------------------------------

void Item::Swap() {
    Item* partner = swapItem.get();
    if (!partner || !neighborNode) return;
    if (Board* owner = board()) owner->StopHintAnim();
    for (Item* piece : {this, partner})
        if (piece->m_Animator) piece->m_Animator->CrossFadeInFixedTime("Idle", 0);
    const Vector3 here = transform().position();
    const Vector3 there = partner->transform().position();
    const Ref<Item> self(this);
    Slide(*this, there, swapTime)
        .OnStart([self] {
            if (self) self->OnStartSwap();
        })
        .OnComplete([self] {
            if (self) self->OnCompleteSwap();
        });
    Slide(*partner, here, swapTime);
}

void Item::OnStartSwap() {
    if (Board* owner = board()) owner->swapLock = true;
    swapping = true;
    if (swapItem) swapItem->swapping = true;
}

void Item::SwapItem() {
    Item* partner = swapItem.get();
    Node* first = node.get();
    Node* target = neighborNode.get();
    if (!partner || !first || !target) return;
    Adopt(*partner, *first);
    Adopt(*this, *target);
}

void Item::SwapItemBack() {
    Item* partner = swapItem.get();
    Node* first = partner ? partner->node.get() : nullptr;
    Node* second = node.get();
    if (!partner || !first || !second) return;
    Adopt(*partner, *second);
    Adopt(*this, *first);
}

// --- the swap decision ---------------------------------------------------------------

bool Item::IsSpecialSwap() const {
    const Item* partner = swapItem.get();
    if (!partner || (!Special(*this) && !Special(*partner))) return false;
    if (partner->movableOil || IsMonster() || partner->IsMonster()) return false;
    if (ColourPieceWith(*this, *partner, &Item::IsCoconut)) return false;
    return !ColourPieceWith(*this, *partner, &Item::IsCollectable);
}

void Item::OnCompleteSwap() {
    SwapItem();
    Item* partner = swapItem.get();
    Board* owner = board();
    if (!partner || !owner || !node || !partner->node) {
        Reset();
        return;
    }
    const auto matchesAt = [](Node& cell) {
        const Node::ItemList* found = cell.FindMatches(FindDirection::None, 3);
        return found ? *found : Node::ItemList();
    };
    listOnCompleteSwapMatchesHere = matchesAt(*node);
    listOnCompleteSwapMatchesNeighbor = matchesAt(*partner->node);
    const bool special = IsSpecialSwap();
    if (!special && listOnCompleteSwapMatchesHere.empty() &&
        listOnCompleteSwapMatchesNeighbor.empty()) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundNoSwap();
        const Ref<Item> self(this);
        Slide(*this, partner->node->transform().position(), swapTime).OnComplete([self] {
            if (self) self->OnCompleteSwapBack();
        });
        Slide(*partner, node->transform().position(), swapTime);
        return;
    }
    owner->findMatchesCauseBySwap = true;
    owner->SetMoveLeft(owner->moveLeft - 1);
    owner->canRoadMove = true;
    owner->canMoveMonster = true;
    owner->OnPlayerMove();
    FootclothSpreadBySwitch();
    const Vector3 direction = transform().position() - partner->transform().position();
    node->SetCombineType(direction);
    if (partner->node) partner->node->SetCombineType(direction);
    if (special) {
        owner->FindMatchesAfterSwitch();
        CombineSwap(this, partner);
        Reset();
        return;
    }
    Reset();
    owner->checkMissionResultTimer = 0;
    owner->FindMatches();
}

void Item::OnCompleteSwapBack() {
    SwapItemBack();
    transform().SetLocalPosition(Vector3::zero());
    Reset();
    if (Board* owner = board()) owner->swapLock = false;
}

// --- taps ------------------------------------------------------------------------------

void Item::OnClick() {
    if (IsBombBreaker()) SetToSecondBomb();
    if (!IsColOrRowBreaker() && !IsBombBreaker()) return;
    Board* owner = board();
    if (!owner) return;
    owner->SetNextHintTime();
    owner->StopHintAnim();
    owner->canMoveMonster = true;
    owner->canRoadMove = true;
    owner->SetMoveLeft(owner->moveLeft - 1);
    Destroy(false, true);
    owner->OnPlayerMove();
    owner->FindMatches();
}

bool Item::CanSingleClick() const {
    if (!node) return false;
    return !HoldsMovable(node->BottomNeighbor()) && !HoldsMovable(node->leftNeighbor()) &&
           !HoldsMovable(node->TopNeighbor()) && !HoldsMovable(node->RightNeighbor());
}

bool Item::IsHelpPoint(const Node& cell) {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return false;
    const auto& points = level->helpPointsList;
    return std::any_of(points.begin(), points.end(), [&](LevelLoader::Cell point) {
        return static_cast<int>(point.x) == cell.i && static_cast<int>(point.y) == cell.j;
    });
}

void Item::ResetDestroyByNodeLockOilOthers(float /*value*/, const std::any& /*obj*/) {}

}  // namespace crumble
