// The board's long effects started by a piece's removal: the big cross of a
// line-and-bomb swap, the fish flights, and the board-wide clearing wave.
//
// Each runs as a routine of the board, so the piece that started it may be
// gone long before it ends: pieces and sprites are held as Refs and one that
// has gone is skipped.

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/ParticleManager.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

constexpr std::string_view kBigCrossOpening = "Effects/Common/effect_xiaochu_hengshuxiao_top";
constexpr std::string_view kColumnBeam = "Effects/Common/effect_shuxiao_jianhua1";
constexpr std::string_view kRowBeam = "Effects/Common/effect_hengxiao_jianhua1";
constexpr float kBigCrossColumnsRun = 0.7f;  // seconds the column sweeps get before the rows

constexpr std::string_view kFishSprite = "Textures/symbol/fish";
constexpr std::string_view kFishController = "Animator/Fish";
constexpr std::string_view kFishState = "FishAnim";
constexpr int kFishOrder = 6;
constexpr float kFishDepth = -19;
constexpr float kFishSpeed = 5;  // units a second
constexpr std::size_t kFishCount = 3;

void PlaySound(std::string_view path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(path);
}

void SpawnEffect(std::string_view path, Vector3 at) {
    if (ParticleManager* pool = ParticleManager::Instance()) pool->SpawnParticle(path, at);
}

// One beam of the big cross over the cell (i, j), or where it would be; the
// cell's piece, if any, is cleared with its neighbour damage.
void BeamOver(Board& board, int i, int j, std::string_view beam, Vector3 raise) {
    Node* cell = board.GetNode(i, j);
    SpawnEffect(beam, (cell ? cell->WorldPosition() : board.NodeLocalPosition(i, j)) + raise);
    if (cell && cell->item) cell->item->Destroy(false, true);
}

Routine BigCrossSequence(Ref<Board> owner, Item::EffectOrigin origin) {
    const int i = origin.row;
    const int j = origin.column;
    if (!owner || !owner->GetNode(i, j)) co_return;
    SpawnEffect(kBigCrossOpening, owner->GetNode(i, j)->WorldPosition());
    co_await Yielders::Get(owner->fxWaitTime_effect_xiaochu_hengshuxiao_top);
    if (!owner) co_return;
    for (int k = -1; k <= 1; ++k) BeamOver(*owner, i, j + k, kColumnBeam, Vector3::zero());
    co_await Yielders::Get(owner->breakerDestroyBeforeTime);
    if (!owner) co_return;
    for (int k = -1; k <= 1; ++k) owner->StartRoutine(Item::ColumnSweep(origin, j + k, i));
    PlaySound(Configure::SoundToolBombLine);
    co_await Yielders::Get(kBigCrossColumnsRun);
    if (!owner) co_return;
    const Vector3 raise{0, owner->nodeSize / 2, 0};
    for (int k = -1; k <= 1; ++k) BeamOver(*owner, i + k, j, kRowBeam, raise);
    co_await Yielders::Get(owner->breakerDestroyBeforeTime);
    if (!owner) co_return;
    for (int k = -1; k <= 1; ++k) owner->StartRoutine(Item::RowSweep(origin, i + k, j));
    PlaySound(Configure::SoundToolBombLine);
    owner->FindMatches();
}

// A fish's flight: when the sprite arrives (or is gone), the count comes
// down and the target, if it is still there, is cleared.
Routine FishFlight(Ref<Board> owner, Ref<GameObject> fish, Ref<Item> target, TweenHandle flight) {
    co_await flight;
    if (!owner) co_return;
    owner->SetFlyingItem(owner->FlyingItem() - 1);
    if (fish) GameObject::Destroy(fish.get());
    if (target) target->Destroy(false, true);
    std::erase_if(owner->butterflyFlyingToList,
                  [&target](const Ref<Item>& aimed) { return !aimed || aimed == target; });
}

bool FishMayAimAt(const Board& board, const Item* piece) {
    if (!piece || piece->destroying || piece->IsCookieRainbow() || piece->IsButterfly())
        return false;
    const auto& aimed = board.butterflyFlyingToList;
    return std::find(aimed.begin(), aimed.end(), piece) == aimed.end();
}

// Up to three targets: all of them when there are fewer, else three drawn
// one by one from those left.
std::vector<Item*> ChooseFishTargets(const Board& board) {
    std::vector<Item*> candidates;
    for (Item* piece : board.GetListItem())
        if (FishMayAimAt(board, piece)) candidates.push_back(piece);
    if (candidates.size() < kFishCount) return candidates;
    std::vector<Item*> chosen;
    while (chosen.size() < kFishCount) {
        const int pick = Random::Global().Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
    return chosen;
}

GameObject* MakeFishSprite(Board& board, const Item& fishPiece) {
    const std::string digit = std::to_string(fishPiece.color - 1);
    GameObject* sprite = ResourceManager::CreateSprite(std::string(kFishSprite) + digit,
                                                       &board.transform(), kFishOrder);
    PlaySound(Configure::SoundItemBirdfly);
    if (auto controller = ResMgr::Load<AnimatorController>(kFishController)) {
        auto* animator = sprite->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        animator->Play(std::string(kFishState) + digit);
    }
    if (auto* renderer = sprite->GetComponent<SpriteRenderer>())
        renderer->SetSortingLayerName("UI");
    return sprite;
}

}  // namespace

void Board::BigCrossDestroy(Item* item) {
    if (!item) return;
    StartRoutine(BigCrossSequence(Ref<Board>(this), item->Origin()));
}

void Board::DestroyButterfly(Item* item) {
    if (item) {
        const Vector3 from = item->transform().position();
        for (Item* target : ChooseFishTargets(*this)) {
            butterflyFlyingToList.emplace_back(target);
            GameObject* sprite = MakeFishSprite(*this, *item);
            const Vector3 to = target->transform().position();
            if (from.x < to.x) sprite->transform().SetLocalScale({-1, 1, 1});
            const Vector3 start{from.x, from.y, kFishDepth};
            const Vector3 end{to.x, to.y, kFishDepth};
            sprite->transform().SetPosition(start);
            SetFlyingItem(FlyingItem() + 1);
            TweenHandle flight =
                Tween::Move(sprite->transform(), end, Vector3::Distance(start, end) / kFishSpeed);
            flight.SetEase(Ease::InSine);
            StartRoutine(
                FishFlight(Ref<Board>(this), Ref<GameObject>(sprite), Ref<Item>(target), flight));
        }
    }
    // Gives back the count the fish piece raised before handing itself over.
    SetFlyingItem(FlyingItem() - 1);
}

void Board::DestroyAllItems(Item* piece) {
    if (piece) StartRoutine(piece->DestroyALlItemsCoroutine());
}

}  // namespace crumble
