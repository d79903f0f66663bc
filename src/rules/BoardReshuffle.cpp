#include <string>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sys/Random.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/ParticleManager.h"
#include "services/Yielders.h"
#include "ui/ingame/UITipWord.h"

// The no-moves reshuffle: when the settled board holds no move, its plain
// pieces shrink away and new ones pop in where they stood. A board that comes
// out stuck again within 10 seconds gets a bomb first, so it always ends up
// with something to tap.

namespace crumble {
namespace {

constexpr float kRepeatWindow = 10;  // seconds: a reshuffle this soon after the last plants a bomb
constexpr float kShrinkSeconds = 0.8f;
constexpr float kBeforeBurst = 0.3f;
constexpr float kBeforeRefill = 0.55f;
constexpr float kBeforeEnd = 0.35f;
constexpr ItemType kPlantedBomb = ItemType::Cookie1BombBreaker;

float Now() {
    return static_cast<float>(Time::time());
}

// Plain pieces, fish and a cat inside a moving-oil shell are made anew; every
// special, blocker and collectable stays where it is.
bool Regenerated(const Item& piece) {
    if (!piece.Movable()) return false;
    return !piece.IsCoconut() && !piece.IsCollectable() && !piece.IsTimebomb() &&
           !piece.IsRainbowBreaker() && !piece.IsBreaker() && !piece.IsMonster() &&
           !piece.IsEgg() && !piece.IsMoveStaticStone();
}

void SetExitMarkers(const Board& board, bool shown) {
    for (const Ref<GameObject>& marker : board.map_exit_symbols)
        if (marker) marker->SetActive(shown);
}

// The bomb goes into a cell drawn from those that can hold a piece and hold
// no hard stone; a board without one gets none.
void PlantBomb(Board& board) {
    std::vector<Node*> cells;
    for (const Ref<Node>& cell : board.nodes) {
        if (!cell || !cell->CanStoreItem()) continue;
        if (cell->item && cell->item->IsHardStone()) continue;
        cells.push_back(cell.get());
    }
    if (cells.empty()) return;
    Node* cell =
        cells[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(cells.size())))];
    if (Item* piece = cell->item.get()) {
        piece->ChangeType(kPlantedBomb);
        piece->color = ItemTypes::FruitColor(kPlantedBomb).value_or(piece->color);
    } else {
        cell->GenerateItem(kPlantedBomb);
    }
}

void ShrinkAway(Item& piece) {
    const Ref<Item> shrinking(&piece);
    Tween::Scale(piece.transform(), 0, kShrinkSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([shrinking] {
            if (!shrinking) return;
            if (Node* cell = shrinking->node.get(); cell && cell->item == shrinking)
                cell->item.reset();
            GameObject::Destroy(&shrinking->gameObject());
        });
}

}  // namespace

bool Board::AnyPieceDroppingOrDestroying() const {
    for (const Ref<Node>& cell : nodes) {
        const Item* piece = cell ? cell->item.get() : nullptr;
        if (piece && (piece->dropping || piece->destroying)) return true;
    }
    return false;
}

Routine Board::NoMatchesRegenerateCoroutine() {
    if (FlyingItem() > 0) co_return;
    if (AnyPieceDroppingOrDestroying()) {
        Log::Info("Can't Regenerate Because There some item dropping");
        co_return;
    }
    if (state != GameState::WaitUserSwap) co_return;
    state = GameState::NoMatchesRegenerate;
    SetExitMarkers(*this, false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(Configure::Sound_Shuffling);
    if (tipWordUI) tipWordUI->Show(UITipWord::kShuffing, 0);
    StartRoutine(NoMatchesRegenerate([this] {
        OnRegenerateBoardAnimComplete();
        FindMatches();
    }));
}

Routine Board::NoMatchesRegenerate(std::function<void()> action) {
    if (Now() - lastNoMatchTime < kRepeatWindow) PlantBomb(*this);
    lastNoMatchTime = Now();
    std::vector<Ref<Node>> cells;
    for (const Ref<Node>& cell : nodes) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (!piece || !Regenerated(*piece)) continue;
        cells.push_back(cell);
        ShrinkAway(*piece);
    }
    co_await Yielders::Get(kBeforeBurst);
    ParticleManager* particles = ParticleManager::Instance();
    for (const Ref<Node>& cell : cells) {
        const Item* piece = cell ? cell->item.get() : nullptr;
        if (!particles || !piece || !piece->IsCookie()) continue;
        particles->SpawnParticle(
            std::string(Configure::effect_xiaochu_f) + std::to_string(piece->color - 1),
            piece->transform().position());
    }
    co_await Yielders::Get(kBeforeRefill);
    for (const Ref<Node>& cell : cells) {
        if (!cell || cell->item) continue;
        cell->GenerateItem();
        if (cell->item) cell->item->showSpawnAnim = true;
    }
    co_await Yielders::Get(kBeforeEnd);
    if (action) action();
}

void Board::OnRegenerateBoardAnimComplete() {
    // A level decided meanwhile keeps its phase.
    if (state == GameState::NoMatchesRegenerate) state = GameState::WaitUserSwap;
    Hint();
    SetExitMarkers(*this, true);
}

}  // namespace crumble
