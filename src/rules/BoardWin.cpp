// The won level: the completion word, the bonus phase that cashes what the
// player has left into coins, the stars kept in the player data, and the
// developer's instant win.

#include "board/Board.h"
#include "board/LiveCount.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/ui/Canvas.h"
#include "rules/CollectFlight.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/GameDataManager.h"
#include "services/ResMgr.h"
#include "services/Yielders.h"
#include "ui/ingame/UITarget.h"
#include "ui/ingame/UITipWord.h"
#include "ui/ingame/UITop.h"
#include "ui/ingame/UIWin.h"

namespace crumble {
namespace {

constexpr float kWordTime = 2.5f;
constexpr float kTargetBarOut = 0.5f;
constexpr float kConversionGap = 0.1f;
constexpr float kBeforeFiring = 0.35f;
constexpr float kBeforeColourPiece = 0.25f;
constexpr float kColourPiecePoll = 0.6f;
constexpr float kFiringGap = 0.05f;
constexpr float kRefillPoll = 0.02f;
constexpr float kSettlePoll = 0.1f;
constexpr float kBeforeWin = 0.5f;
constexpr float kBeforePanel = 0.5f;

constexpr int kCoinOrder = 11;
constexpr float kCoinDepth = -19;
constexpr float kCoinSpeed = 9;
constexpr float kCoinBend = 3;

// The top bar's coin counter as a point of the board's world: an overlay
// canvas lives in screen pixels, which the main camera maps back.
Vector3 CoinCounterInWorld(const UITop& bar) {
    const Vector3 point = bar.GetCoinUIPosition();
    const Canvas* canvas = bar.gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = Camera::main();
    if (!canvas || canvas->rootCanvas().drawingCamera() || !camera) return point;
    return camera->ScreenToWorldPoint({point.x, point.y, 0});
}

// Nothing left to fall, fill, fly or match. Once the level is won the pieces
// stop where they are, while the repeating match check that the completion
// started goes on starting passes: a pass that found a match or an empty cell
// then would wait for its refill for good, with the refill hanging above the
// board behind the win panel.
bool ReadyForWin(Board& board) {
    return board.PiecesSettled() && board.GetMatches(FindDirection::None, 3).empty();
}

bool HasLevelTargets() {
    const LevelLoader* level = LevelLoader::Instance();
    return level != nullptr && !level->gameTargetData.empty();
}

bool Undecided(GameState state) {
    return state == GameState::WaitUserSwap || state == GameState::NoMatchesRegenerate;
}

bool IsSpecial(const Item& piece) {
    return piece.IsColOrRowBreaker() || piece.IsBombBreaker() || piece.IsCookieRainbow();
}

// A colour piece fires its own lone effect only when nothing holds it: no
// oil or lock on its cell and no moving-oil shell around it.
bool IsFreeColourPiece(const Item& piece) {
    if (!piece.IsCookieRainbow() || piece.movableOil) return false;
    const Node* cell = piece.node.get();
    return cell != nullptr && !cell->oil && !cell->lockScript;
}

}  // namespace

Routine Board::OnLevelComplete() {
    // One completion per level: the periodic check and a timed level's end of
    // turn may both find the targets met. A level with no target at all (a
    // board drawn for a test or a benchmark; every shipped level has one) has
    // nothing to complete and plays on.
    if (!Undecided(state) || !HasLevelTargets()) co_return;
    state = GameState::BonusTime;
    stopTimer = true;
    if (LevelLoader* level = LevelLoader::Instance()) level->ColorCount = 6;
    if (tipWordUI) tipWordUI->Show(Configure::WordMissionComplete, 0);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(Configure::SoundMissionCompleted);
    co_await Yielders::Get(kWordTime);
    StartRoutine(BonusTime());
}

std::vector<Ref<Item>> Board::GetRandomCookies(int count) {
    std::vector<Ref<Item>> candidates;
    for (Item* piece : GetListItem()) {
        if (piece && piece->node && piece->IsCookie()) candidates.emplace_back(piece);
    }
    std::vector<Ref<Item>> chosen;
    while (static_cast<int>(chosen.size()) < count && !candidates.empty()) {
        const int at = Random::Global().Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[at]);
        candidates.erase(candidates.begin() + at);
    }
    return chosen;
}

std::vector<Ref<Item>> Board::GetAllDestroyableSpecialItems() const {
    std::vector<Ref<Item>> specials;
    for (Item* piece : GetListItem()) {
        if (piece && piece->node && !piece->node->lockScript && IsSpecial(*piece))
            specials.emplace_back(piece);
    }
    return specials;
}

Routine Board::BonusTime() {
    if (targetUI) targetUI->Hide();
    co_await Yielders::Get(kTargetBarOut);
    if (topUI) topUI->ShowCoin();
    const int left = timeMode ? timeLeft : moveLeft;
    if (left >= 1) {
        std::vector<Ref<Item>> cookies = GetRandomCookies(left);
        for (const Ref<Item>& cookie : cookies) {
            if (!cookie) continue;
            cookie->SetRandomCookieBreakerNextType();
            if (timeMode) {
                SetTimeLeft(timeLeft - 1);
                if (topUI) topUI->UpdateTime(timeLeft);
            } else {
                SetMoveLeft(moveLeft - 1);
            }
            cookie->Destroy(false, true);
            co_await Yielders::Get(kConversionGap);
        }
    }
    co_await Yielders::Get(kBeforeFiring);
    for (std::vector<Ref<Item>> specials = GetAllDestroyableSpecialItems(); !specials.empty();
         specials = GetAllDestroyableSpecialItems()) {
        while (!specials.empty()) {
            const int at = Random::Global().Range(0, static_cast<int>(specials.size()));
            const Ref<Item> piece = specials[at];
            if (!piece) {
                specials.erase(specials.begin() + at);
                continue;
            }
            const Vector3 from = piece->transform().position();
            specials.erase(specials.begin() + at);
            if (IsFreeColourPiece(*piece)) {
                co_await Yielders::Get(kBeforeColourPiece);
                inRainbowDestroy = true;
                RainbowWithNothing(piece.get());
                while (inRainbowDestroy) co_await Yielders::Get(kColourPiecePoll);
                StartRoutine(CollectCoinCoroutine(from));
            } else {
                piece->Destroy(false, true);
                co_await Yielders::Get(kFiringGap);
                StartRoutine(CollectCoinCoroutine(from));
            }
        }
        do {
            GenerateNewItem();
            co_await Yielders::Get(kRefillPoll);
            Fill();
            co_await Yielders::Get(kRefillPoll);
        } while (DroppingItem() >= 1);
        co_await Yielders::Get(kRefillPoll);
        co_await DestroyMatches();
    }
    while (DestroyingItem() > 0) co_await Yielders::Get(kSettlePoll);
    co_await Yielders::EndOfFrame();
    while (DroppingItem() > 0) co_await Yielders::Get(kSettlePoll);
    co_await Yielders::EndOfFrame();
    // The coins still flying land before the panel counts them.
    while (flyingCoins > 0) co_await Yielders::Get(kSettlePoll);
    co_await Yielders::Get(kBeforeWin);
    while (!ReadyForWin(*this)) co_await Yielders::Get(kSettlePoll);
    state = GameState::GameWin;
    co_await Yielders::Get(kBeforePanel);
    if (winUI) winUI->Show();
}

Routine Board::CollectCoinCoroutine(Vector3 startPosition) {
    // Without a top bar there is no counter to fly the coin into.
    if (!topUI) co_return;
    const auto coinTemplate = ResMgr::Load<ObjectTemplate>(Configure::FlyingCoin);
    if (!coinTemplate) co_return;
    const Ref<GameObject> coin = coinTemplate->Instantiate();
    if (auto* sprite = coin->GetComponent<SpriteRenderer>()) {
        sprite->SetSortingLayerName("UI");
        sprite->SetSortingOrder(kCoinOrder);
    }
    coin->SetLayer(Layers::UI);
    const Vector3 from{startPosition.x, startPosition.y, kCoinDepth};
    Vector3 to = CoinCounterInWorld(*topUI);
    to.z = kCoinDepth;
    const LiveCount flying(flyingCoins);
    co_await CollectFlight::Fly(coin, CollectFlight(from, to, kCoinSpeed, kCoinBend));
    if (!coin) co_return;
    if (topUI) topUI->CollectCoin();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundCollect();
    GameObject::Destroy(coin.get());
}

void Board::WriteLevelStarToData() {
    GameDataManager* data = GameDataManager::Instance();
    const LevelLoader* level = LevelLoader::Instance();
    // A level played from a file (number 0) has no place in the list.
    if (data == nullptr || level == nullptr || level->level < 1) return;
    const auto& stored = data->LevelStarList();
    if (!stored || stored->empty()) {
        data->SetLevelStarList(std::vector<int>{});
        data->gameData.levelStarList->assign(data->totalLevelNum, 0);
    }
    std::vector<int>& stars = *data->gameData.levelStarList;
    const int number = level->level;
    if (static_cast<int>(stars.size()) < number) stars.resize(number, 0);
    int& best = stars[number - 1];
    if (star > best) {
        data->gameData.playerStarTaskData.currentStar += star - best;
        best = star;
    }
    data->SaveData();
}

void Board::OneKeyPassGame() {
    state = GameState::GameWin;
    stopTimer = true;
    star = 3;
    if (winUI) winUI->Show();
}

}  // namespace crumble
