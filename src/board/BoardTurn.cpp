// The resolve pass: scan, destroy, wait for the board to settle, refill, and
// again while the settled board holds a line; then, one pass at a time, the
// end of the turn.
#include <sstream>

#include "board/Board.h"
#include "board/BoardDump.h"
#include "board/LiveCount.h"
#include "pieces/Item.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "services/AudioManager.h"
#include "services/Yielders.h"
#include "ui/ingame/UIOutOfMove.h"
#include "ui/ingame/UITipWord.h"
#include "ui/ingame/UIWin.h"

namespace crumble {
namespace {

constexpr float kPoll = 0.02f;
constexpr float kChargePoll = 0.5f;
constexpr float kTurnEndWait = 0.5f;
constexpr float kTimebombWait = 0.09f;
constexpr double kComboWordSpacing = 6;
constexpr float kNoMoveWait = 1;  // a board left without a move is reshuffled this much later

// Every wait of a pass has no time limit: it relies on each flight, destroy
// animation and fall ending. One that never ends leaves the board stuck for
// good, so a pass that has polled too long says once what holds it.
class PassWatchdog {
public:
    PassWatchdog() : start_(Time::ticks()) {}

    void Check(Board& board, const char* waitingFor) {
        if (reported_) return;
        if (TicksToSeconds(Time::ticks() - start_) <= Board::kStuckPassSeconds) return;
        reported_ = true;
        Log::Warning(board.StuckBoardMessage(waitingFor));
    }

private:
    Ticks start_;
    bool reported_ = false;
};

}  // namespace

void Board::SetFlyingItem(int count) {
    flyingItem_ = count;
    if (count <= 0) FindMatches();
}

void Board::FindMatches() {
    if (inBreakerEffect) return;
    swapLock = true;
    StartRoutine(DestroyMatches());
}

std::string Board::StuckBoardMessage(std::string_view waitingFor) {
    std::ostringstream text;
    text << "the board has not settled in " << kStuckPassSeconds << " s";
    if (!waitingFor.empty()) text << " (a resolve pass waits for " << waitingFor << ")";
    text << ": flyingItem " << flyingItem_ << ", DestroyingItem " << DestroyingItem()
         << ", DroppingItem " << DroppingItem() << ", inMagicCharging " << inMagicCharging
         << ", inBigCross " << inBigCross << ", inBreakerEffect " << inBreakerEffect
         << ", inRainbowDestroy " << inRainbowDestroy << ", matchCount " << matchCount
         << ", swapLock " << swapLock << ", state " << BoardDump::Name(state) << ", resolve passes "
         << resolvePasses;
    return text.str();
}

Routine Board::DestroyMatches() {
    const LiveCount alive(resolvePasses);
    PassWatchdog watchdog;
    int combo = 0;
    bool isCombineDestroy = false;
    MatchGroups groups;
    while (inMagicCharging) {
        co_await Yielders::Get(kChargePoll);
        watchdog.Check(*this, "inMagicCharging");
    }
    co_await Yielders::Get(kPoll);
    for (;;) {
        ScanGroups(groups);
        if (groups.AnySpecial()) isCombineDestroy = true;
        DestroyGroups(groups, true);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundCombo(combo);
        while (flyingItem_ >= 1) {
            co_await Yielders::Get(kPoll);
            watchdog.Check(*this, "flyingItem");
        }
        while (DestroyingItem() > 0) {
            co_await Yielders::Get(kPoll);
            watchdog.Check(*this, "DestroyingItem");
        }
        co_await Yielders::Get(kPoll);
        if (isCombineDestroy) co_await Yielders::Get(waitTime04);
        if (inBigCross) {
            co_await Yielders::Get(waitTime02);
            inBigCross = false;
        }
        do {
            GenerateNewItem();
            Fill();
            co_await Yielders::Get(kPoll);
            watchdog.Check(*this, "DroppingItem");
        } while (DroppingItem() >= 1);
        if (GetMatches(FindDirection::None, 3).empty()) break;
        ++combo;
        groups.Clear();
        co_await Yielders::Get(kPoll);
    }
    co_await EndOfTurn(combo);
}

void Board::LowerMatchCount() {
    // Never below 0: a route that lowers without having raised would let two
    // passes into the end of turn at once.
    if (matchCount > 0) --matchCount;
}

void Board::EndTurn() {
    roadMoveItemList.clear();
    swapLock = false;
    LowerMatchCount();
}

Routine Board::EndOfTurn(int combo) {
    ++matchCount;
    if (matchCount >= 2) {
        --matchCount;
        co_return;
    }
    const auto undecided = [](const Board& board) {
        return board.state == GameState::WaitUserSwap;
    };
    if (!undecided(*this)) {
        EndTurn();
        co_return;
    }
    co_await RoadStep();
    if (timeMode) {
        if (timeLeft >= 1) {
            // With every target met the win sequence starts; this pass goes on
            // without waiting for it.
            if (IsLevelComplete() && undecided(*this)) StartRoutine(OnLevelComplete());
            co_await Yielders::Get(kTurnEndWait);
            // A timed level's monsters never climb: the step due is only consumed.
            if (CanMoveMonster()) {
                co_await Yielders::EndOfFrame();
                FindMatches();
                co_await Yielders::Get(kTurnEndWait);
            }
        } else {
            stopTimer = true;
            if (IsLevelComplete()) {
                state = GameState::GameWin;
                co_await Yielders::Get(kTurnEndWait);
                LowerMatchCount();
                if (winUI) winUI->Show();
                co_return;
            }
            state = GameState::GameFailed;
            co_await Yielders::Get(kTurnEndWait);
            LowerMatchCount();
            swapLock = false;
            if (outofmoveUI) outofmoveUI->ShowNoMoreTime();
            co_return;
        }
    } else if (moveLeft >= 1 && CanMoveMonster()) {
        co_await MoveMonster();
        std::vector<Ref<Item>> arriveTopMonsters;
        for (Item* monster : GetMonstersArriveTop()) arriveTopMonsters.emplace_back(monster);
        if (!arriveTopMonsters.empty()) {
            co_await MonstersArriveTop(std::move(arriveTopMonsters));
            co_return;
        }
        co_await Yielders::Get(kPoll);
        FindMatches();
        co_await Yielders::Get(kTurnEndWait);
    }
    // A win or fail begun by another routine meanwhile takes the level over.
    if (!undecided(*this)) {
        EndTurn();
        co_return;
    }
    if (timeMode || moveLeft >= 1) {
        if (!FindHint()) {
            co_await Yielders::Get(kNoMoveWait);
            StartRoutine(NoMatchesRegenerateCoroutine());
        }
        Hint();
        if (findMatchesCauseBySwap) {
            if (!destroyedChocolate) ChocolateSpread();
            destroyedChocolate = false;
        }
        findMatchesCauseBySwap = false;
    }
    if (!CheckTimebombTimeOver().empty()) {
        timeBombTimeOver = true;
        state = GameState::GameFailed;
        stopTimer = true;
        for (Item* bomb : CheckTimebombTimeOver()) bomb->TimebombBomb();
        co_await Yielders::Get(kTimebombWait);
        if (outofmoveUI) outofmoveUI->Show();
        LowerMatchCount();
        co_return;
    }
    turnCombo = combo;
    const double now = Time::time();
    if (combo >= 1 && now - kComboWordSpacing > timeLastShowComboWord && undecided(*this)) {
        AudioManager* audio = AudioManager::Instance();
        if (audio && combo == 2) audio->PlaySoundAmazing();
        if (audio && combo == 3) audio->PlaySoundExcited();
        if (audio && combo >= 4) audio->PlaySoundIncredible();
        if (tipWordUI && combo >= 2) tipWordUI->Show(UITipWord::PraiseWord(combo), 0);
        timeLastShowComboWord = static_cast<float>(now);
    }
    EndTurn();
}

}  // namespace crumble
