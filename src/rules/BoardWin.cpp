// The won level: the completion word, the bonus phase that cashes what the
// player has left into coins, the stars kept in the player data, and the
// developer's instant win.
#include <algorithm>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/sys/Random.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/GameDataManager.h"
#include "services/Yielders.h"
#include "ui/ingame/UITarget.h"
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
    // turn may both find the targets met.
    if (!Undecided(state)) co_return;
    state = GameState::BonusTime;
    stopTimer = true;
    if (LevelLoader* level = LevelLoader::Instance()) level->ColorCount = 6;
    // The completion word shows here with the praise-word banner.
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
    // The top bar's coin counter fades in here.
    const int left = timeMode ? timeLeft : moveLeft;
    if (left >= 1) {
        std::vector<Ref<Item>> cookies = GetRandomCookies(left);
        for (const Ref<Item>& cookie : cookies) {
            if (!cookie) continue;
            cookie->SetRandomCookieBreakerNextType();
            if (timeMode) {
                --timeLeft;
            } else {
                --moveLeft;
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
    state = GameState::GameWin;
    co_await Yielders::Get(kBeforePanel);
    if (winUI) winUI->Show();
}

Routine Board::CollectCoinCoroutine(Vector3 startPosition) {
    // The coin flies to the top bar's counter, which counts it on arrival;
    // without a top bar there is nothing to count it into.
    (void)startPosition;
    co_return;
}

void Board::WriteLevelStarToData() {
    GameDataManager* data = GameDataManager::Instance();
    const LevelLoader* level = LevelLoader::Instance();
    if (data == nullptr || level == nullptr) return;
    const auto& stored = data->LevelStarList();
    if (!stored || stored->empty()) {
        data->SetLevelStarList(std::vector<int>{});
        data->gameData.levelStarList->assign(data->totalLevelNum, 0);
    }
    std::vector<int>& stars = *data->gameData.levelStarList;
    const int number = std::max(level->level, 1);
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
