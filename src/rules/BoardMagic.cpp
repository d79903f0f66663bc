// The magic tools of the booster bar: the hammer clears one piece, the bomb
// blows up the area around it, the colour tool clears every plain piece of one
// colour. Each plays its animation behind a full-screen mask, applies itself to
// what the tapped cell holds then, is spent once and leaves no tool armed.

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/RemovalEffects.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/UIType.h"
#include "services/Yielders.h"
#include "ui/framework/UIManager.h"
#include "ui/ingame/Booster.h"

namespace crumble {
namespace {

constexpr float kHammerWait = 0.65f;
constexpr float kBombWait = 0.85f;
constexpr float kSameWait = 0.85f;
constexpr float kAnimationStays = 1;
constexpr float kMaskStays = 0.5f;
constexpr double kHammerFindMatches = 0.03;
constexpr float kSameFirstWait = 0.1f;
constexpr float kSameEachWait = 0.05f;
constexpr double kShakeSeconds = 0.3;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

struct Tool {
    BoosterType type;
    std::string_view animation;
    float wait;
};
constexpr Tool kHammer{BoosterType::SingleDestroy, "Prefabs/Anim/hammer", kHammerWait};
constexpr Tool kBomb{BoosterType::BombDestroy, "Prefabs/Anim/bomb", kBombWait};
constexpr Tool kSame{BoosterType::SameDestroy, "Prefabs/Anim/magicSame", kSameWait};

void Sound(std::string_view path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(path);
}

void SwitchSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundSwitch();
}

// The tool's animation from the effect pool, gone a second after its wait.
void PlayAnimation(const Tool& tool, Vector3 at) {
    if (GameObject* shown = RemovalEffects::Pooled(tool.animation, at))
        GameObject::Destroy(shown, tool.wait + kAnimationStays);
}

void OpenMask() {
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::RaycastMask);
}

void CloseMask() {
    if (UIManager* panels = UIManager::Instance()) panels->HidePanel(UIType::RaycastMask, true);
}

// The piece the cell holds now, unless it is already on its way out.
Item* PieceLeft(const Ref<Node>& cell) {
    Item* piece = cell ? cell->item.get() : nullptr;
    return piece && !piece->destroying ? piece : nullptr;
}

void LowerStock(BoosterType type) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    switch (type) {
        case BoosterType::SingleDestroy:
            data->SetSingleBoosterCount(data->SingleBoosterCount() - 1);
            break;
        case BoosterType::BombDestroy:
            data->SetBombBoosterCount(data->BombBoosterCount() - 1);
            break;
        case BoosterType::SameDestroy:
            data->SetSameBoosterCount(data->SameBoosterCount() - 1);
            break;
        case BoosterType::None:
            break;
    }
}

void HammerHit(Board& board, Item& piece) {
    if (piece.IsMonster()) {
        piece.Destroy(true, true);
    } else if (piece.IsFactory() || piece.IsFireflyBox()) {
        piece.OnHit();
    } else if (piece.IsCookieRainbow() && !piece.HasUpperLayer()) {
        board.RainbowWithNothing(&piece);
    } else {
        piece.Destroy(false, true);
    }
}

}  // namespace

void Board::DisarmBooster() {
    boosterType = BoosterType::None;
    if (boosterUI) boosterUI->Disarm();
}

void Board::StartMagicTool(Item& piece) {
    switch (boosterType) {
        case BoosterType::SingleDestroy:
            StartRoutine(OnMagicHammer(&piece));
            break;
        case BoosterType::BombDestroy:
            StartRoutine(OnMagicBomb(&piece));
            break;
        case BoosterType::SameDestroy:
            StartRoutine(OnMagicSame(&piece));
            break;
        case BoosterType::None:
            break;
    }
}

// The tool is spent only when its cell still held a piece for it to act on.
void Board::EndMagicTool(BoosterType type, bool spent) {
    DisarmBooster();
    if (spent) LowerStock(type);
    if (boosterUI) boosterUI->RefreshView();
}

Routine Board::OnMagicHammer(Item* item) {
    Sound("Sound/sound_magic_hammer");
    OpenMask();
    const Ref<Node> cell = item ? item->node : Ref<Node>{};
    const Vector3 at = cell ? cell->WorldPosition() : Vector3::zero();
    PlayAnimation(kHammer, at + fMagicHammerPosOffset);
    co_await Yielders::Get(kHammer.wait);
    Item* piece = PieceLeft(cell);
    if (piece) {
        if (!Tween::IsTweening(TweenTarget(piece->transform())))
            Tween::ShakeScale(piece->transform(), kShakeSeconds, 1, kShakeVibrato,
                              kShakeRandomness);
        RemovalEffects::Pooled("Effects/Common/effect_chuizi_daji", at, RemovalEffects::kTimed);
        SwitchSound();
        canRoadMove = true;
        HammerHit(*this, *piece);
        Invoke("FindMatches", kHammerFindMatches);
    }
    EndMagicTool(kHammer.type, piece != nullptr);
    co_await Yielders::Get(kMaskStays);
    CloseMask();
}

Routine Board::OnMagicBomb(Item* item) {
    Sound("Sound/sound_magic_bomb_fly");
    OpenMask();
    const Ref<Node> cell = item ? item->node : Ref<Node>{};
    const Vector3 at = cell ? cell->WorldPosition() : Vector3::zero();
    PlayAnimation(kBomb, at);
    co_await Yielders::Get(kBomb.wait);
    Item* piece = PieceLeft(cell);
    if (piece) {
        SwitchSound();
        RemovalEffects::Pooled("Effects/Common/effect_bomb_explode", piece->transform().position(),
                               RemovalEffects::kTimed);
        Sound("Sound/sound_tool_bomb1");
        piece->BombDestory();
    }
    EndMagicTool(kBomb.type, piece != nullptr);
    co_await Yielders::Get(kMaskStays);
    CloseMask();
}

Routine Board::OnMagicSame(Item* item) {
    SwitchSound();
    Sound("Sound/sound_magic_same");
    OpenMask();
    const Ref<Node> cell = item ? item->node : Ref<Node>{};
    // The wand goes back to its pool by itself once it has played.
    if (cell) RemovalEffects::Pooled(kSame.animation, cell->WorldPosition());
    co_await Yielders::Get(kSame.wait);
    // The cell is read again: what stood there at the tap may have changed.
    Item* piece = PieceLeft(cell);
    const bool usable = piece && ToolAccepts(BoosterType::SameDestroy, *piece);
    if (usable) piece->DestroyItemSameColor(piece->color, piece);
    EndMagicTool(kSame.type, usable);
    co_await Yielders::Get(kMaskStays);
    CloseMask();
}

void Board::DestroySameColorList(bool footclothSpread) {
    StartRoutine(StartDestroySameColorList(footclothSpread));
}

Routine Board::StartDestroySameColorList(bool footclothSpread) {
    co_await Yielders::Get(kSameFirstWait);
    // The queue is taken whole: a second colour tool fills a list of its own.
    const std::vector<Ref<Item>> queue = std::move(sameColorList);
    sameColorList.clear();
    for (const Ref<Item>& entry : queue) {
        if (!entry || entry->destroying) continue;
        const Ref<Node> cell = entry->node;
        if (footclothSpread && cell) cell->FootclothSpread();
        entry->Destroy(false, true);
        if (cell) cell->Blur();
        co_await Yielders::Get(kSameEachWait);
    }
    FindMatches();
}

}  // namespace crumble
