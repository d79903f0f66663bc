// The level start: once the target pop-up has had its time, the pre-level
// boosters the player chose become special pieces on random plain cookies and
// the first resolve pass runs; on the player's own tutorial level the lesson
// opens a little later.

#include <algorithm>
#include <array>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/sys/Random.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/GamePlayTempData.h"
#include "services/Yielders.h"
#include "ui/ingame/UINewbieHelp.h"

namespace crumble {
namespace {

constexpr float kBoostersSettle = 0.2f;
// These three numbers are the entries expected in `magicSelectList`; they select the piece made
// and the stock charged.
constexpr int kLineBreaker = 0;
constexpr int kBomb = 1;
constexpr int kColourPiece = 2;

// The level's points hold the row in `x` and the column in `y`.
bool AtCell(const Node& cell, LevelLoader::Cell at) {
    return cell.i == static_cast<int>(at.x) && cell.j == static_cast<int>(at.y);
}

// The cells the level's tutorial demands keep their pieces.
bool TutorialCell(const LevelLoader& level, const Node& cell) {
    const auto& swap = level.helpPointsList;
    if (std::any_of(swap.begin(), swap.end(), [&cell](auto at) { return AtCell(cell, at); }))
        return true;
    // `helpMagicPoint` counts only when `helpMagic` is filled in; otherwise its value would keep
    // back a cell no lesson uses.
    return !level.helpMagic.empty() && AtCell(cell, level.helpMagicPoint);
}

// The kind the chosen booster makes, or None for a number no booster has.
ItemType BoosterKind(int booster, int coin) {
    switch (booster) {
        case kLineBreaker:
            // The coin matters only here: 1 gives a row breaker, 0 a column breaker.
            return coin == 1 ? ItemType::Cookie1RowBreaker : ItemType::Cookie1ColumnBreaker;
        case kBomb:
            return ItemType::Cookie1BombBreaker;
        case kColourPiece:
            return ItemType::CookieRainbow;
        default:
            return ItemType::None;
    }
}

int Stock(const GameDataManager& data, int booster) {
    switch (booster) {
        case kLineBreaker:
            return data.GameBeforeItemColRowBreaker();
        case kBomb:
            return data.GameBeforeItemBombBreaker();
        case kColourPiece:
            return data.GameBeforeItemRainbow();
        default:
            // An unknown number has no stock, and SetStock ignores it likewise.
            return 0;
    }
}

void SetStock(GameDataManager& data, int booster, int stock) {
    switch (booster) {
        case kLineBreaker:
            data.SetGameBeforeItemColRowBreaker(stock);
            break;
        case kBomb:
            data.SetGameBeforeItemBombBreaker(stock);
            break;
        case kColourPiece:
            data.SetGameBeforeItemRainbow(stock);
            break;
        default:
            break;
    }
}

// Each booster placed is taken from its stock, except the ones a video gave
// away; a stock never goes below 0.
void SpendStocks(GameDataManager& data, const std::vector<int>& placed) {
    GamePlayTempData spent;
    // The charge is worked out from what was placed, not from what was chosen. With boosters 0, 1
    // and 2 chosen but only two cookies available, `placed` is {0, 1} and the stock of booster 2
    // stays untouched.
    spent.magicSelectList = placed;
    spent.freeMagicList = data.tempData.freeMagicList;
    for (const int booster : {kLineBreaker, kBomb, kColourPiece}) {
        const int stock = Stock(data, booster);
        const int spend = spent.StockToSpend(booster, stock);
        if (spend > 0) SetStock(data, booster, stock - spend);
    }
}

}  // namespace

void Board::StartGame() {
    StartRoutine(StartGameCoroutine());
}

// Plain cookies that sit in a cell and are not needed by the tutorial. Without a level loader no
// cell is held back.
std::vector<Item*> Board::StartBoosterCandidates() const {
    std::vector<Item*> candidates;
    const LevelLoader* level = LevelLoader::Instance();
    for (Item* piece : GetListItem()) {
        if (!piece || !piece->node || !piece->IsCookie()) continue;
        if (level && TutorialCell(*level, *piece->node)) continue;
        candidates.push_back(piece);
    }
    return candidates;
}

Routine Board::StartGameCoroutine() {
    GameDataManager* data = GameDataManager::Instance();
    // Copied, so the loop doesn't depend on the shared list staying unchanged. Missing player data
    // counts as no booster chosen, and the first resolve pass then runs at once.
    const std::vector<int> chosen = data ? data->tempData.magicSelectList : std::vector<int>{};
    if (chosen.empty()) {
        FindMatches();
        co_return;
    }
    std::vector<Ref<Item>> candidates;
    // The raw pointers are wrapped in Refs before anything is destroyed, so an entry whose piece
    // has gone reads as null and can be dropped at the start of each round.
    for (Item* piece : StartBoosterCandidates()) candidates.emplace_back(piece);
    std::vector<int> placed;
    for (const int booster : chosen) {
        std::erase_if(candidates, [](const Ref<Item>& entry) { return !entry; });
        // More boosters than cookies: the rest are neither placed nor charged.
        if (candidates.empty()) break;
        const int last = static_cast<int>(candidates.size());
        // The upper bound is exclusive: 5 candidates give an index from 0 to 4, and the coin below
        // is 0 or 1.
        const auto index = static_cast<std::size_t>(Random::Global().Range(0, last));
        const int coin = Random::Global().Range(0, 2);
        // A copy, because the entry is erased before the piece is destroyed.
        const Ref<Item> piece = candidates[index];
        const ItemType kind = BoosterKind(booster, coin);
        if (kind != ItemType::None) {
            if (booster == kLineBreaker) {
                if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundCreate();
            }
            // The next kind must be set before Destroy, the same order BonusTime uses for its
            // conversions.
            piece->SetNext(kind);
            placed.push_back(booster);
        }
        // Taken out of the draw so that two boosters can't land on one cookie.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        piece->Destroy(false, true);
    }
    // Charged before the pause: if FreezePlay stops the routines during those 0.2 s, the boosters
    // placed are already paid for.
    if (data) SpendStocks(*data, placed);
    co_await Yielders::Get(kBoostersSettle);
    FindMatches();
}

void Board::StartNewbieHelp() {
    // Raised before the overlay opens, so whatever Show runs already finds the board in its
    // lesson.
    inNewbieHelp = true;
    if (newbieHelpUI) newbieHelpUI->Show();
}

void Board::DeveloperChargeKey() {
    // The developer setting is tested first, so without it the key isn't even read.
    if (!App::Current().settings().dev || !Input::GetKeyDown(Key::Space)) return;
    StartRoutine(MagicChargeCompleteCoroutine());
}

}  // namespace crumble
