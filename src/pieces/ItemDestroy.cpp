// How a piece leaves the board, and how a layered blocker loses one layer.
// A removal is a shrink (or, for a member of a group that becomes a special
// piece, a flight) whose start plays the hit on everything around the piece
// and whose end makes the piece's next kind and lets the cell go.

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/PiecePictures.h"
#include "pieces/RemovalEffects.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "services/Configure.h"
#include "services/SpriteSpineManager.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

// Carries a piece from its first hit to the moment its cell is free. Destroy and DestroyByCombine
// both turn away a piece already marked destroying, let a lock, oil or moving oil take the hit in
// its place, and otherwise start a tween. The tween's start callback hits the surroundings, fires
// the piece's effect and peels a layer; its end callback settles the cell, reports to the board
// and destroys the object. Peeling can put a new piece in node->item while the old one is still
// shrinking, so later steps check who owns the cell before they clear it. TimebombBomb skips this
// path entirely.
constexpr float kMarkerResetSeconds = 0.25f;
constexpr float kCombineFlightTrim = 0.1f;  // the special piece lands first, the others after
constexpr float kCombineChildScale = 0.1f;
// Hits on a factory closer together than this count as one.
constexpr float kFactoryHitPause = 0.2f;
constexpr float kFactoryPoll = 0.1f;
constexpr int kFactoryFirstStage = 3;
constexpr int kShellOrder = 9;
constexpr double kNormalAfterCreate = 0.3;
constexpr std::string_view kResetDestroying = "ResetDestroying";

// Stones, movable stones, coconuts, chocolate, eggs and cakes: their removal's
// start already set the cell to the next layer or to nothing.
bool IsPeeledKind(ItemType kind) {
    // The layer count is part of the value: stones are 28 plus layers and coconuts 40 plus layers,
    // so 30 is a two-layer stone and 42 a two-layer coconut.
    const int value = ItemTypes::Value(kind);
    return (value >= 29 && value <= 52) || ItemTypes::IsEgg(kind) || ItemTypes::IsCake(kind);
}

// The number a name ends with ("Sprites/basket2_3" -> 3); 0 when none.
int TrailingDigit(const std::string& name) {
    // Reads one digit only, so a name ending in "_12" gives 2.
    return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : 0;
}

}  // namespace

// --- the removal ------------------------------------------------------------------

void Item::Destroy(bool forced, bool destroyNeighbour) {
    // Kept in a field because OnStartDestroy reads it later, from the tween's callback.
    dontDestroyNeighbor = !destroyNeighbour;
    const Board* owner = board();
    // During bonus time a piece listed in dictEffectItem is left alone, even when forced;
    // ResetDestroying takes it off that list.
    if (owner && owner->state == GameState::BonusTime && InEffectList()) return;
    if ((!Destroyable() && !forced) || destroying) return;
    // Set before the covering layer is tried, so the mark stays on a piece that survives under its
    // layer. For moving oil, MovableOilExplode schedules the reset that makes the piece hittable
    // again.
    destroying = true;
    if (HitTakenByUpperLayer()) return;
    const Vector3 at = transform().position();
    // Colours count from 1 and the effect names from 0, so colour 1 plays number 0.
    if (IsCookie()) RemovalEffects::Pooled(Numbered(Configure::effect_xiaochu_f, color - 1), at);
    if (IsCollectable() && node) node->Blur();
    AddToDestroyingList();
    Tween::Scale(transform(), Vector3::zero(), destroyTime)
        .SetEase(Ease::InOutQuart)
        .OnStart([this] { OnStartDestroy(); })
        .OnComplete([this] { OnCompleteDestroy(); });
}

// Tells whether an unforced hit may start a removal. Cats and the rainbow cookie say yes only
// while something covers them, because then HitTakenByUpperLayer spends the hit on the cover and
// the piece itself stays. Factories, firefly boxes and monsters need a forced call.
bool Item::Destroyable() const {
    const bool locked = node && node->lockScript;
    const bool oiled = node && node->oil;
    switch (type) {
        case ItemType::Cat1:
        case ItemType::Cat2:
            return locked || movableOil;
        case ItemType::Factory:
        case ItemType::FireflyBox:
        case ItemType::Monster:
            return false;
        case ItemType::Cake:
            // The last layer of a cake resists ordinary hits; a cake of 2 can still be brought
            // down to 1.
            return layerNumber != 1;
        case ItemType::CookieRainbow:
            return locked || oiled || movableOil;
        default:
            // Once SetToSecondBomb has marked a bomb breaker, only a forced call removes it.
            return !(IsBombBreaker() && isSecondBomb);
    }
}

// Arranges for the bomb to leave another bomb behind: the next kind set here is made by
// MakeNextInCell, which also copies the mark and the range. The order matters, since Destroyable
// answers no as soon as isSecondBomb is set. A covered bomb is not marked, because the hit goes to
// its cover.
void Item::SetToSecondBomb() {
    if (!IsBombBreaker() || isSecondBomb || !Destroyable() || !node) return;
    if (node->lockScript || node->oil || movableOil) return;
    SetNext(GetBombBreaker(type));
    isSecondBomb = true;
}

// At most one cover takes each hit, in the order lock, oil, moving oil. A piece under both a lock
// and oil therefore needs a separate hit for each.
bool Item::HitTakenByUpperLayer() {
    if (!node) return false;
    if (node->lockScript) {
        node->LockExplode();
        return true;
    }
    if (node->oil) {
        node->OilExplode();
        return true;
    }
    if (movableOil) {
        MovableOilExplode();
        return true;
    }
    return false;
}

bool Item::InEffectList() const {
    const Board* owner = board();
    if (!owner) return false;
    return std::any_of(owner->dictEffectItem.begin(), owner->dictEffectItem.end(),
                       [this](const auto& entry) { return entry.first.get() == this; });
}

void Item::AddToDestroyingList() {
    Board* owner = board();
    if (!owner) return;
    const Ref<Item> self(this);
    auto& list = owner->listDestroyingItem;
    // The list holds a piece once at most, however often this is called.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void Item::OnStartDestroy() {
    if (IsColOrRowBreaker()) RemovalEffects::Sound(Configure::SoundToolLine);
    if (IsBombBreaker()) RemovalEffects::Sound(Configure::SoundToolBomb);
    if (node) node->JellyExplode();
    if (Board* owner = board()) {
        // Peel comes last in this method because it may replace the piece in the cell; the
        // neighbour hits and the effect still work from the old one.
        if (!dontDestroyNeighbor) owner->DestoryNeighborItems(this);
        owner->DestroyNeighborOilChocolate(this);
        owner->HitNeighborItems(this);
    }
    SpecialEffectOnRemoval();
    Peel();
}

void Item::SpecialEffectOnRemoval() {
    const int row = node ? node->i : 0;
    const int column = node ? node->j : 0;
    // An effect set on the piece wins over its type: a row breaker carrying Cross sweeps both
    // ways. The type decides only when effect is None.
    switch (effect) {
        case BreakerEffect::Column:
            ColumnDestroy(column, row);
            return;
        case BreakerEffect::Row:
            RowDestroy(row, column);
            return;
        case BreakerEffect::Cross:
            CrossDestroy();
            return;
        case BreakerEffect::BigColumn:
            BigColumDestroy();
            return;
        case BreakerEffect::BigRow:
            BigRowDestroy();
            return;
        case BreakerEffect::BigCross:
            if (Board* owner = board()) owner->BigCrossDestroy(this);
            return;
        case BreakerEffect::None:
            break;
    }
    if (IsColumnBreaker(type)) {
        ColumnDestroy(column, row);
    } else if (IsRomBreaker(type)) {
        RowDestroy(row, column);
    } else if (IsBombBreaker()) {
        BombDestory();
    } else if (IsButterfly()) {
        ButterflyDestroy();
    } else if (IsCookie()) {
        RemovalEffects::Sound(Numbered(Configure::SoundComboPrefix, 0));
    }
}

void Item::OnCompleteDestroy() {
    // An egg is left out because HatchEgg has already used Next() at the start of the removal;
    // making it again here would replace the hatched piece.
    if (Next() != ItemType::None && !IsEgg()) {
        MakeNextInCell();
    } else if (!IsPeeledKind(type) && !useHideConfig) {
        EmptyCell();
    }
    // The level's targets count the piece once (a firefly box counts its layers instead).
    if (!collected && !IsFireflyBox()) {
        collected = true;
        if (Board* owner = board()) owner->CollectItem(this);
    }
    // ResetDestroying may have cleared the mark since the tween began; the piece then keeps its
    // object and its list entries.
    if (!destroying) return;
    if (goSpineSprite) {
        if (SpriteSpineManager* pool = SpriteSpineManager::Instance())
            pool->RecircleSpine(goSpineSprite.get());
        goSpineSprite.reset();
    }
    if (Board* owner = board()) {
        const Ref<Item> self(this);
        // Both lists are cleared of the piece before its object is destroyed, so neither keeps an
        // entry for it.
        std::erase(owner->listDestroyingItem, self);
        std::erase(owner->DroppingItemList, self);
    }
    GameObject::Destroy(&gameObject());
}

void Item::MakeNextInCell() {
    if (!node) return;
    const Ref<Item> before = node->item;
    node->GenerateItem(Next());
    Item* made = node->item.get();
    // If GenerateItem left the cell as it was, there is no new piece to set up, and the old one
    // must not be given the create animation.
    if (!made || made == before.get()) return;
    made->isSecondBomb = isSecondBomb;
    made->bombRange = bombRange;
    auto* skeleton = made->gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!skeleton) return;
    skeleton->state().SetAnimation(0, "create", false);
    // The looping animation is queued behind the one-shot one, with a delay of 0.3 seconds.
    skeleton->state().AddAnimation(0, "normal", true, kNormalAfterCreate);
}

void Item::EmptyCell() {
    // A cell that already took another piece keeps it.
    if (node && node->item.get() == this) node->item.reset();
}

// Removes a member of a matched group by flying it to combinePos. Butterflies and eggs don't fly;
// they go through an ordinary, unforced Destroy.
void Item::DestroyByCombine(Vector3 combinePos, bool forced) {
    if (IsButterfly() || IsEgg()) {
        Destroy(false, true);
        return;
    }
    if (destroying || (!Destroyable() && !forced)) return;
    destroying = true;
    // With a destroyTime of 0.3 the piece that has a next kind flies for 0.2 seconds and the
    // others for 0.4, so the new special piece is made before the rest arrive.
    float flight = destroyTime + kCombineFlightTrim;
    if (Next() != ItemType::None) {
        RemovalEffects::Pooled(Configure::effect_collect, transform().position(),
                               RemovalEffects::kTimed);
        flight = destroyTime - kCombineFlightTrim;
    }
    OnHit();
    // The lock is handled here, ahead of HitTakenByUpperLayer, so that its own sound plays; the
    // call below then deals with oil and moving oil.
    if (node && node->lockScript) {
        RemovalEffects::Sound(Configure::SoundClearLock);
        node->LockExplode();
        return;
    }
    if (HitTakenByUpperLayer()) return;
    AddToDestroyingList();
    if (node) node->Blur();
    if (transform().childCount() > 0) {
        Transform& child = *transform().GetChild(0);
        // Tweens still running on the child would fight the shrink for its scale.
        Tween::KillTarget(TweenTarget(child));
        Tween::Scale(child, Vector3{kCombineChildScale, kCombineChildScale, kCombineChildScale},
                     destroyTime);
    }
    // A group member counts for the level's targets as its flight begins.
    if (!collected) {
        collected = true;
        if (Board* owner = board()) owner->CollectItem(this);
    }
    Tween::Move(transform(), combinePos, flight)
        .SetEase(Ease::OutQuint)
        .OnStart([this] { OnStartDestroy(); })
        .OnComplete([this] { OnCompleteDestroy(); });
}

// Makes a surviving piece hittable again by clearing every removal mark. Dropping it from
// dictEffectItem also lifts the bonus-time guard in Destroy.
void Item::ResetDestroying() {
    toBeCombine = false;
    destroying = false;
    toBeDestroy = false;
    dontDestroyNeighbor = false;
    destroyingRainbow = false;
    Board* owner = board();
    if (!owner) return;
    std::erase_if(owner->dictEffectItem,
                  [this](const auto& entry) { return entry.first.get() == this; });
}

void Item::ResetDestroyingDelay(float delay) {
    // Invoke finds the method by name, so both calls must use the same string.
    BindCall(std::string(kResetDestroying), &Item::ResetDestroying);
    Invoke(std::string(kResetDestroying), delay);
}

// --- layer peeling -----------------------------------------------------------------------

void Item::Peel() {
    if (ItemTypes::IsStone(type)) {
        PeelStone();
    } else if (IsMoveStaticStone()) {
        PeelMoveStaticStone();
    } else if (IsCoconut()) {
        PeelCoconut();
    } else if (type == ItemType::Chocolate) {
        PeelChocolate();
    } else if (IsEgg()) {
        HatchEgg();
    } else if (IsCake()) {
        PeelCake();
    } else if (IsHardStone()) {
        PeelHardStone();
    }
}

void Item::PeelStone() {
    RemovalEffects::Sound(Configure::SoundClearStone);
    const Vector3 at = transform().position();
    if (type == ItemType::StoneOil) {
        RemovalEffects::Object(Configure::FX_Explosion_StoneOil, at);
        EmptyCell();
        return;
    }
    // Value 31 gives 3 layers: the effect numbered 3 plays and value 30, a two-layer stone, is
    // made. Value 29 is the last layer, which may uncover a hidden piece.
    const int layers = ItemTypes::Value(type) - 28;
    if (layers == 1) {
        RemovalEffects::Pooled(Numbered(Configure::FX_Explosion_StonePrefix, 1), at);
        EmptyCell();
        SetNextByHide();
        return;
    }
    RemovalEffects::Object(Numbered(Configure::FX_Explosion_StonePrefix, layers), at);
    if (node) node->GenerateItem(static_cast<ItemType>(28 + layers - 1));
}

void Item::PeelMoveStaticStone() {
    // The layer count comes from the type's name; a name without one counts as a single layer.
    const int layers = ItemTypes::LayersInName(type).value_or(1);
    if (layers <= 1) {
        EmptyCell();
        return;
    }
    if (const auto weaker = ItemTypes::MoveStaticStone(layers - 1); weaker && node)
        node->GenerateItem(*weaker);
}

void Item::PeelCoconut() {
    RemovalEffects::Sound(Configure::SoundClearCoconut);
    const int layers = ItemTypes::Value(type) - 40;
    // There are two effects for any number of layers: 1 for the last layer, 2 for the rest.
    const int shown = layers == 1 ? 1 : 2;
    RemovalEffects::Object(Numbered(Configure::FX_Explosion_MoveStonePrefix, shown),
                           transform().position());
    if (layers == 1) {
        EmptyCell();
        return;
    }
    if (node) node->GenerateItem(static_cast<ItemType>(40 + layers - 1));
}

void Item::PeelChocolate() {
    const bool twoLayers = layerNumber == 2;
    RemovalEffects::Sound(twoLayers ? Configure::SoundClearChocolate2
                                    : Configure::SoundClearChocolate);
    RemovalEffects::Object(Configure::FX_Explosion_ChocolatePrefix, transform().position());
    if (!twoLayers) {
        EmptyCell();
        SetNextByHide();
        return;
    }
    layerNumber = 1;
    if (node) node->InstantiateItem(ItemType::Chocolate, color, 1);
}

void Item::HatchEgg() {
    RemovalEffects::Sound(Configure::SoundClearEgg);
    RemovalEffects::Pooled(Numbered(Configure::effect_egg_f, color - 1), transform().position(),
                           RemovalEffects::kTimed);
    if (!node) return;
    // A next kind set beforehand decides what hatches; chance only steps in without one.
    ItemType hatched = Next();
    if (hatched == ItemType::None) {
        // Any of the six plain pieces, whatever the level's colour count.
        const auto& plain = Configure::cookieTypeList();
        hatched = plain[static_cast<std::size_t>(
            Random::Global().Range(0, static_cast<int>(plain.size())))];
    }
    const Ref<Item> before = node->item;
    node->GenerateItem(hatched);
    if (Item* made = node->item.get(); made && made != before.get()) made->showSpawnAnim = true;
}

void Item::PeelCake() {
    // The lower bound keeps the effect number at 1 when layerNumber is 0.
    RemovalEffects::Object(Numbered(Configure::FX_Explosion_CakePrefix, std::max(layerNumber, 1)),
                           transform().position());
    if (layerNumber < 2) {
        EmptyCell();
        return;
    }
    Board* owner = board();
    if (node) node->InstantiateItem(ItemType::Cake, color, layerNumber - 1);
    // The board is told when a cake of 2 has just become a cake of 1, the layer that Destroyable
    // protects.
    if (owner && layerNumber - 1 == 1) owner->DestroyCake(this);
}

void Item::PeelHardStone() {
    RemovalEffects::Object(
        Numbered(Configure::FX_Explosion_HardStonePrefix, std::max(layerNumber, 1)),
        transform().position());
    if (layerNumber < 2) {
        EmptyCell();
        return;
    }
    if (node) node->InstantiateItem(ItemType::HardStone, color, layerNumber - 1);
}

// Uncovers the piece the level hid under this cell, if there is one. An index outside the level's
// data or an empty slot leaves the cell empty.
void Item::SetNextByHide() {
    LevelLoader* level = LevelLoader::Instance();
    if (!level || !node) return;
    const int index = node->OrderOnBoard();
    auto& hidden = level->hideConfigItemLayerData;
    if (index < 0 || index >= static_cast<int>(hidden.size())) return;
    const ItemType kind = hidden[static_cast<std::size_t>(index)];
    if (kind == ItemType::None) return;
    // Tells OnCompleteDestroy that the cell has been settled.
    useHideConfig = true;
    const Ref<Item> before = node->item;
    node->GenerateItem(kind);
    if (Item* made = node->item.get(); made && made != before.get()) made->showSpawnAnim = true;
    // The slot is used up, so a later blocker on this cell uncovers nothing.
    hidden[static_cast<std::size_t>(index)] = ItemType::None;
}

// --- side hits ------------------------------------------------------------------------------

void Item::OnHit() {
    if (IsFireflyBox()) {
        // A box with no layers left is already on its way out, and further hits must not count
        // more fireflies.
        if (layerNumber < 1) return;
        --layerNumber;
        RemovalEffects::Sound(Configure::SoundItemFirefly);
        // Every layer lost is one firefly for the level's target.
        if (Board* owner = board()) owner->CollectItem(this);
        // Forced, because Destroyable always refuses a firefly box.
        if (layerNumber == 0) Destroy(true, true);
        return;
    }
    if (IsFactory() && !inProducing) StepFactory();
}

// The factory keeps its progress in its picture's name. From stage 3, hits show 2 and then 1; the
// third hit starts production and puts the picture back to 3.
void Item::StepFactory() {
    // Read in the timer's own precision, so a hit exactly the pause later counts.
    const auto now = static_cast<float>(Time::time());
    if (now < hitTimer) return;
    hitTimer = now + kFactoryHitPause;
    if (transform().childCount() == 0) return;
    auto* basket = transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    if (!basket) return;
    const int stage = basket->sprite() ? TrailingDigit(basket->sprite()->name()) : 0;
    int next = stage - 1;
    if (stage == 1) {
        // Raised before the routine starts, so the board counts the product as in flight during
        // the whole wait.
        if (Board* owner = board()) owner->SetFlyingItem(owner->FlyingItem() + 1);
        StartRoutine(StartFactoryProduce());
        next = kFactoryFirstStage;
    }
    basket->SetSprite(
        PictureAt(Numbered(Configure::factoryPrefix, color - 1) + "_" + std::to_string(next)));
}

Routine Item::StartFactoryProduce() {
    inProducing = true;
    while (true) {
        // The board is fetched again after each wait, since it may be gone by then. Production
        // starts only once no piece is being destroyed.
        Board* owner = board();
        if (!owner || owner->DestroyingItem() <= 0) break;
        co_await Yielders::GetWaitForSeconds(kFactoryPoll);
    }
    if (Board* owner = board()) owner->FactoryProduce(this);
}

// --- time bombs and moving oil ------------------------------------------------------------

void Item::TimebombBomb() {
    RemovalEffects::Pooled(Configure::effect_shijianboom, transform().position(),
                           RemovalEffects::kTimed);
    if (node) {
        // The objects are destroyed first, while the handles still lead to them.
        if (node->oil) GameObject::Destroy(&node->oil->gameObject());
        if (node->lockScript) GameObject::Destroy(&node->lockScript->gameObject());
        node->oil.reset();
        node->lockScript.reset();
        EmptyCell();
    }
    GameObject::Destroy(&gameObject());
}

void Item::MovableOilExplode() {
    RemovalEffects::Object(Configure::FX_Explosion_MoveOilPrefix, transform().position());
    if (MovableOil* shell = movableOil.get()) {
        if (shell->layerNumber <= 1) {
            GameObject::Destroy(&shell->gameObject());
            movableOil.reset();
        } else {
            --shell->layerNumber;
            auto* renderer = shell->gameObject().GetComponent<SpriteRenderer>();
            if (!renderer) renderer = shell->gameObject().AddComponent<SpriteRenderer>();
            renderer->SetSprite(PictureAt(Numbered(Configure::MovableOil, shell->layerNumber)));
            renderer->SetSortingOrder(kShellOrder);
        }
    }
    // Destroy marked the piece before the oil took the hit. Without this reset it would refuse
    // every later hit.
    ResetDestroyingDelay(kMarkerResetSeconds);
}

}  // namespace crumble
