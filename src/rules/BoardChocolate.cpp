/*
 * Changes pieces on the board for chocolate, factories and cakes. Chocolate acts within the call,
 * while a factory's pictures and a cake's fuse take time, so each raises the flying item count and
 * lowers it again when it is done. Cells that a factory has picked stay in factoryProduceNodeList
 * until their picture lands, which keeps two factories off the same cell. Cakes go off one at a
 * time: cakeWaitForDestroyIndex holds the number of the one exploding and is -1 when there is
 * none.
 */
#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/tween/Tween.h"
#include "services/Configure.h"
#include "services/ResourceManager.h"
#include "services/Yielders.h"

// The three blockers that grow or go off by themselves: chocolate creeps one
// cell after a swap in which none was cleared, a factory that was hit enough
// paints up to four cookies in its colour, and a cake whose four parts are all
// worn down clears the whole board.

namespace crumble {
namespace {

constexpr int kFactoryTargets = 4;
// Bounds the random search, which might otherwise never find enough fitting cells.
constexpr int kFactoryDraws = 99;
constexpr float kPictureDepth = -19;
constexpr int kPictureOrder = 99;
constexpr float kPictureFlight = 0.9f;
constexpr float kCakeFirstWait = 0.02f;
constexpr float kCakePoll = 0.35f;
constexpr float kCakeFuse = 1;
constexpr float kCakeAfter = 0.1f;

template <class T>
T* Draw(const std::vector<T*>& from) {
    // The list must not be empty, as there is no index to draw then; callers test this first.
    return from[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(from.size())))];
}

void Overgrow(Item& piece) {
    piece.ChangeType(ItemType::Chocolate);
    // The new chocolate has a single layer, whatever the covered piece had.
    piece.layerNumber = 1;
}

bool HasChocolateTarget() {
    const LevelLoader* level = LevelLoader::Instance();
    // With no level loaded the answer is no, so no new chocolate appears out of nothing.
    if (!level) return false;
    return std::any_of(
        level->gameTargetData.begin(), level->gameTargetData.end(),
        [](const auto& target) { return target && target->type == GameTargetType::Chocolate; });
}

// A piece the chocolate may take when no chocolate is left to spread.
bool Replaceable(const Item& piece) {
    return piece.Movable() && piece.Destroyable() && !piece.IsBombBreaker() &&
           !piece.IsButterfly() && !piece.IsColOrRowBreaker() && !piece.IsRainbowBreaker() &&
           !piece.IsTimebomb() && !piece.IsCollectable();
}

// A cell whose piece a factory of colour `c` could repaint.
bool FactoryCandidate(const Node& cell, int c) {
    // A first, wide filter. The draw in FactoryProduceCoroutine is stricter and takes plain
    // cookies alone.
    const Item* piece = cell.item.get();
    return cell.CanStoreItem() && piece && !piece->IsStone() && !piece->IsChocolate() &&
           !piece->IsCoconut() && piece->color != c;
}

bool Listed(const std::vector<Ref<Node>>& list, const Node& cell) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<Node>& entry) { return entry.get() == &cell; });
}

}  // namespace

// --- chocolate ---------------------------------------------------------------------

bool Board::ChocolateCanSpreadTo(const Node* n) const {
    // A null cell, such as a missing neighbour, is refused. The rule differs from Replaceable:
    // coconuts are refused here, while a bomb breaker or a piece that isn't destroyable may be
    // covered if it is movable.
    const Item* piece = n ? n->item.get() : nullptr;
    if (!piece || !piece->Movable()) return false;
    return !piece->IsCoconut() && !piece->IsButterfly() && !piece->IsRainbowBreaker() &&
           !piece->IsTimebomb() && !piece->IsColOrRowBreaker() && !piece->IsCollectable();
}

void Board::ChocolateSpread() {
    // With chocolate on the board one neighbouring cell is taken. With none, a level that has a
    // chocolate target gets a new one on a random piece, and other levels get nothing.
    const std::vector<Item*> sources = GetItems(ItemType::Chocolate);
    if (sources.empty()) {
        if (!HasChocolateTarget()) return;
        std::vector<Item*> candidates;
        for (const Ref<Node>& cell : nodes)
            if (Item* piece = cell ? cell->item.get() : nullptr; piece && Replaceable(*piece))
                candidates.push_back(piece);
        if (!candidates.empty()) Overgrow(*Draw(candidates));
        return;
    }
    // A cell next to two sources is listed twice, so it is twice as likely.
    std::vector<Node*> candidates;
    for (const Item* source : sources) {
        const Node* cell = source->node.get();
        if (!cell) continue;
        for (Node* next : {cell->TopNeighbor(), cell->BottomNeighbor(), cell->leftNeighbor(),
                           cell->RightNeighbor()})
            if (ChocolateCanSpreadTo(next)) candidates.push_back(next);
    }
    if (candidates.empty()) return;
    Node* cell = Draw(candidates);
    // The covered piece comes back when the chocolate is cleared.
    if (LevelLoader* level = LevelLoader::Instance()) {
        // The type has to be stored before Overgrow turns it into chocolate. An index outside the
        // list skips the storing, but the cell is still covered.
        const int index = cell->OrderOnBoard();
        auto& hidden = level->hideConfigItemLayerData;
        if (index >= 0 && index < static_cast<int>(hidden.size()))
            hidden[static_cast<std::size_t>(index)] = cell->item->type;
    }
    Overgrow(*cell->item);
}

// --- factories -----------------------------------------------------------------------

void Board::FactoryProduce(Item* item) {
    // The pictures add their counts before this one comes off, so the total doesn't dip in
    // between: with four pictures a count of 1 goes to 5 and then to 4.
    FactoryProduceCoroutine(item);
    SetFlyingItem(FlyingItem() - 1);
}

void Board::FactoryProduceCoroutine(Item* item) {
    // Runs through in one call; what happens later is done by the callbacks of the tweens.
    if (!item) return;
    const int c = item->color;
    factoryNodes.clear();
    for (const Ref<Node>& cell : nodes)
        if (cell && FactoryCandidate(*cell, c)) factoryNodes.push_back(cell);
    if (factoryNodes.empty()) {
        // No picture will land to clear the flag, so it is cleared here.
        item->inProducing = false;
        return;
    }
    std::vector<Node*> chosen;
    int draws = 0;
    while (static_cast<int>(chosen.size()) < kFactoryTargets) {
        // After 99 draws the search ends with the cells it has, perhaps none. The flag is cleared
        // here because there may be no landing to do it.
        if (draws++ >= kFactoryDraws) {
            item->inProducing = false;
            break;
        }
        const Ref<Node>& drawn = factoryNodes[static_cast<std::size_t>(
            Random::Global().Range(0, static_cast<int>(factoryNodes.size())))];
        Node* cell = drawn.get();
        // The list holds this call's earlier picks as well as those of other factories, so a
        // repeated cell is passed over and costs a draw.
        if (!cell || !cell->CanStoreItem() || Listed(factoryProduceNodeList, *cell)) continue;
        if (cell->oil || cell->lockScript || item->movableOil) continue;
        const Item* piece = cell->item.get();
        if (!piece || !piece->IsCookie() || piece->color == c) continue;
        factoryProduceNodeList.emplace_back(cell);
        chosen.push_back(cell);
    }
    // The flight outlasts this call, so the callback holds references and tests each of them
    // before use.
    const Ref<Board> self(this);
    const Ref<Item> factory(item);
    const Vector3 from = item->transform().position();
    for (Node* cell : chosen) {
        // Colours count from 1 and the sprites from 0: colour 3 takes the sprite ending in 2.
        GameObject* picture = ResourceManager::CreateSprite(
            std::string(Configure::CookieSpritePrefix) + std::to_string(c - 1), kPictureOrder);
        if (!picture) continue;
        picture->transform().SetPosition({from.x, from.y, kPictureDepth});
        SetFlyingItem(FlyingItem() + 1);
        // The cell still has its piece, as nothing has waited since the draw tested it.
        const Vector3 to = cell->item->transform().position();
        const Ref<Node> target(cell);
        const Ref<GameObject> flying(picture);
        Tween::Move(picture->transform(), {to.x, to.y, kPictureDepth}, kPictureFlight)
            .SetEase(Ease::InSine)
            .OnComplete([self, factory, target, flying, c] {
                if (!self) return;
                // The first picture to land already frees the factory; later ones find the flag
                // cleared.
                if (factory) factory->inProducing = false;
                self->SetFlyingItem(self->FlyingItem() - 1);
                if (flying) GameObject::Destroy(flying.get());
                std::erase_if(self->factoryProduceNodeList,
                              [&](const Ref<Node>& entry) { return !entry || entry == target; });
                if (!target) return;
                // The piece may have gone during the flight; the cell then gets a new cookie of
                // the colour.
                if (target->item)
                    target->item->ChangeColor(c);
                else
                    target->GenerateItem(ItemTypes::Cookie(c).value_or(ItemType::None));
            });
    }
}

// --- cakes ---------------------------------------------------------------------------

void Board::DestroyCake(Item* item) {
    // The cell is handed on rather than the piece, because the routine waits and then looks the
    // cake up by its cells.
    if (item && item->node) StartRoutine(DestroyCakeCoroutine(item->node));
}

Routine Board::DestroyCakeCoroutine(Ref<Node> cell) {
    // While another cake is going off, this one looks again every 0.35 seconds until the index
    // reads -1.
    co_await Yielders::Get(kCakeFirstWait);
    while (cakeWaitForDestroyIndex != -1) co_await Yielders::Get(kCakePoll);
    if (!cell) co_return;
    for (const auto& [number, cake] : cakeIndexDict) {
        const auto& parts = cake.cakeParts;
        if (!Listed(parts, *cell)) continue;
        // Worn means that each part is down to its last layer. A part without a cell or a piece
        // fails the test, so that cake doesn't go off.
        const bool worn = std::all_of(parts.begin(), parts.end(), [](const Ref<Node>& part) {
            return part && part->item && part->item->layerNumber == 1;
        });
        if (!worn) continue;
        // Set before the routine starts: CakeExplosion finds its cake by this number, and other
        // cakes that are waiting see that they must go on waiting.
        cakeWaitForDestroyIndex = number;
        StartRoutine(CakeExplosion());
    }
}

Routine Board::CakeExplosion() {
    Log::Info("CakeExplosion");
    SetFlyingItem(FlyingItem() + 1);
    co_await Yielders::Get(kCakeFuse);
    for (const Ref<Node>& cell : nodes) {
        if (!cell) continue;
        Item* piece = cell->item.get();
        // Empty cells and cake parts lose just their jelly in this pass, so other cakes stay on
        // the board.
        if (!piece || piece->IsCake())
            cell->JellyExplode();
        else
            piece->Destroy(false, true);
    }
    // The cake's own parts go last, with the index still set, since that is how they are found.
    const auto exploding = cakeIndexDict.find(cakeWaitForDestroyIndex);
    if (exploding != cakeIndexDict.end())
        for (const Ref<Node>& part : exploding->second.cakeParts)
            if (part && part->item) part->item->Destroy(true, true);
    co_await Yielders::Get(kCakeAfter);
    // Lets the next waiting cake through, once the pause after the blast is over.
    cakeWaitForDestroyIndex = -1;
    SetFlyingItem(FlyingItem() - 1);
}

}  // namespace crumble
