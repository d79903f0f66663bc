#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ingame/WinFixture.h"
#include "rules/CollectFlight.h"

namespace crumble::test {
namespace {

using BoardWin = WinFixture;

// Six plain cookies, a column breaker, a stone and a colour piece, no line.
const std::vector<std::string> kMixed = {"1 2 C3", "2 s1 1", "S 1 2"};

struct CookieDraw {
    int asked;
    std::size_t drawn;
};

// The draw takes distinct plain cookies only, as many as asked while there are.
TEST_F(BoardWin, RandomCookiesAreDistinctPlainPiecesUpToTheBoardsSupply) {
    Board& board = Play(kMixed);
    for (const CookieDraw row : {CookieDraw{-1, 0}, {0, 0}, {1, 1}, {4, 4}, {6, 6}, {9, 6}}) {
        const std::vector<Ref<Item>> drawn = board.GetRandomCookies(row.asked);
        EXPECT_EQ(drawn.size(), row.drawn) << row.asked;
        std::set<const Item*> distinct;
        for (const Ref<Item>& piece : drawn) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->IsCookie()) << row.asked;
            distinct.insert(piece.get());
        }
        EXPECT_EQ(distinct.size(), drawn.size()) << row.asked;
    }
}

// Breakers, bombs and colour pieces count, in cell order; one on a locked cell
// never does.
TEST_F(BoardWin, DestroyableSpecialsSkipLockedCellsInCellOrder) {
    Board& board = Play({"C1 2 R3", "2 B4/l1 1", "S 1 B2"});
    std::vector<Item*> expected = {Piece(0, 0), Piece(0, 2), Piece(2, 0), Piece(2, 2)};
    std::vector<Item*> found;
    for (const Ref<Item>& piece : board.GetAllDestroyableSpecialItems())
        found.push_back(piece.get());
    EXPECT_EQ(found, expected);
}

// The completion takes the level at once; the word has 2.5 s, then a bonus
// phase with nothing to cash still runs before the win panel opens. A special
// on a locked cell stays as it is.
TEST_F(BoardWin, CompletionWithNothingLeftStillRunsTheBonusPhase) {
    Board& board = Play({"C1/l1 2 3", "2 3 1", "3 1 2"}, 3, [](LevelLoader& level) {
        level.moves = 0;
        MetTarget(level);
    });
    board.moveLeft = 0;
    board.StartRoutine(board.OnLevelComplete());
    EXPECT_EQ(board.state, GameState::BonusTime);
    EXPECT_TRUE(board.stopTimer);
    EXPECT_EQ(level().ColorCount, 6);
    // word 2.5 s, target bar 0.5 s, 0.35 s before firing, 0.5 s, then GameWin
    const int untilWin = FramesUntil([&] { return board.state == GameState::GameWin; });
    EXPECT_GE(untilWin, FramesOf(2.5 + 0.5 + 0.35 + 0.5));
    EXPECT_FALSE(WinShowing());
    const int untilPanel = FramesUntil([&] { return WinShowing(); });
    EXPECT_GE(untilPanel, FramesOf(0.5) - 1);
    EXPECT_LE(untilPanel, FramesOf(0.5) + 1);
    EXPECT_EQ(Piece(0, 0)->type, ItemType::Cookie1ColumnBreaker);
}

// A board without any level target (a test's picture) has nothing to
// complete: it plays on.
TEST_F(BoardWin, ALevelWithoutTargetsIsNotCompleted) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    ASSERT_TRUE(level().gameTargetData.empty());
    board.StartRoutine(board.OnLevelComplete());
    EXPECT_EQ(board.state, GameState::WaitUserSwap);
    EXPECT_FALSE(board.stopTimer);
    Seconds(5);
    EXPECT_EQ(board.state, GameState::WaitUserSwap);
    EXPECT_FALSE(WinShowing());
}

// A second completion, from the periodic check or an end of turn, changes
// nothing: one word, one bonus phase.
TEST_F(BoardWin, ALevelAlreadyDecidedIgnoresAnotherCompletion) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    for (const GameState decided :
         {GameState::BonusTime, GameState::GameWin, GameState::GameFailed}) {
        board.state = decided;
        board.stopTimer = false;
        board.StartRoutine(board.OnLevelComplete());
        EXPECT_EQ(board.state, decided);
        EXPECT_FALSE(board.stopTimer);
    }
}

struct Leftover {
    const char* name;
    bool timed;
    int left;       // moves, or seconds in a timed level
    int remaining;  // what stays on the counter when the panel opens
};

// Each unit left turns one plain cookie into a breaker while there are plain
// cookies; what the board cannot cash stays on the counter. A timed level
// spends its seconds, not its moves. Every special is fired before the win.
class BoardWinBonus : public WinFixture, public ::testing::WithParamInterface<Leftover> {};

TEST_P(BoardWinBonus, TheBonusSpendsOneUnitPerCookieAndFiresEverySpecial) {
    const Leftover row = GetParam();
    Board& board = Play({"s1 1 s1", "s1 2 s1", "s1 3 s1"}, 3, [&](LevelLoader& level) {
        level.moves = 20;
        level.timeMode = row.timed;
        level.timeTotal = row.timed ? 60 : 0;
        MetTarget(level);
    });
    board.timeMode = row.timed;
    board.moveLeft = row.timed ? 20 : row.left;
    board.timeLeft = row.timed ? row.left : 0;
    board.StartRoutine(board.OnLevelComplete());
    ASSERT_NE(FramesUntil([&] { return WinShowing(); }), -1) << board.StuckBoardMessage();
    EXPECT_EQ(row.timed ? board.timeLeft : board.moveLeft, row.remaining);
    if (row.timed) {
        EXPECT_EQ(board.moveLeft, 20);
    }
    EXPECT_TRUE(board.GetAllDestroyableSpecialItems().empty());
    EXPECT_EQ(board.state, GameState::GameWin);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, BoardWinBonus,
                         ::testing::Values(Leftover{"moves", false, 2, 0},
                                           Leftover{"more_moves_than_cookies", false, 9, 6},
                                           Leftover{"seconds", true, 3, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct StarRecord {
    const char* name;
    std::optional<std::vector<int>> stored;
    int level;
    int star;
    std::size_t size;  // of the list afterwards
    int entry;         // for the level afterwards
    int chestGain;     // added to the star chest's count
};

std::vector<int> Stars(std::size_t size, int level, int stars) {
    std::vector<int> list(size, 0);
    list[static_cast<std::size_t>(level - 1)] = stars;
    return list;
}

// The best stars per level are kept, the star chest grows by the improvement
// only, a new game's list gets one entry per level; the save file holds it.
class BoardWinStars : public WinFixture, public ::testing::WithParamInterface<StarRecord> {};

TEST_P(BoardWinStars, StarsKeepTheBestAndTheChestCountsTheImprovement) {
    const StarRecord& row = GetParam();
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    level().level = row.level;
    player().gameData.levelStarList = row.stored;
    const int chestBefore = player().PlayerStarTaskData().currentStar;
    board.star = row.star;
    board.WriteLevelStarToData();
    const auto& list = player().LevelStarList();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), row.size);
    EXPECT_EQ(list->at(static_cast<std::size_t>(row.level - 1)), row.entry);
    EXPECT_EQ(player().PlayerStarTaskData().currentStar, chestBefore + row.chestGain);
    const std::vector<int> kept = *list;
    const int chest = player().PlayerStarTaskData().currentStar;
    const GameData saved = SavedRecord();
    // The reader may pad a short list; what was written comes first.
    ASSERT_TRUE(saved.levelStarList.has_value());
    ASSERT_GE(saved.levelStarList->size(), kept.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), saved.levelStarList->begin()));
    EXPECT_EQ(saved.playerStarTaskData.currentStar, chest);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BoardWinStars,
    ::testing::Values(StarRecord{"first_win_of_a_new_game", std::nullopt, 1, 2, 300, 2, 2},
                      StarRecord{"an_empty_list", std::vector<int>{}, 4, 1, 300, 1, 1},
                      StarRecord{"fewer_stars_keep_the_best", Stars(300, 3, 3), 3, 1, 300, 3, 0},
                      StarRecord{"more_stars_add_the_difference", Stars(300, 3, 1), 3, 3, 300, 3,
                                 2},
                      StarRecord{"a_short_list_grows_to_the_level", Stars(5, 2, 2), 8, 2, 8, 2, 2}),
    [](const auto& test) { return std::string(test.param.name); });

// A level played from a file has no number and so no entry to keep stars in.
TEST_F(BoardWin, ALevelFromAFileKeepsNoStars) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    level().level = 0;
    player().gameData.levelStarList.reset();
    board.star = 3;
    board.WriteLevelStarToData();
    EXPECT_FALSE(player().LevelStarList().has_value());
    EXPECT_EQ(player().PlayerStarTaskData().currentStar, 0);
}

// The developer pass wins at once with three stars, whatever the score.
TEST_F(BoardWin, TheDeveloperPassWinsWithThreeStars) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    board.score = 0;
    board.OneKeyPassGame();
    EXPECT_EQ(board.state, GameState::GameWin);
    EXPECT_TRUE(board.stopTimer);
    EXPECT_EQ(board.star, 3);
    EXPECT_TRUE(WinShowing());
    EXPECT_EQ(player().LevelStarList()->at(static_cast<std::size_t>(level().level - 1)), 3);
}

// A timed level whose targets are met at the end of a turn with time left
// starts the completion; with the time up it wins at once, without a bonus
// phase, and the panel opens half a second later.
struct TimedEnd {
    const char* name;
    int timeLeft;
    GameState after;
};

class BoardWinTimedEnd : public WinFixture, public ::testing::WithParamInterface<TimedEnd> {};

TEST_P(BoardWinTimedEnd, ATimedLevelsEndOfTurnWins) {
    const TimedEnd row = GetParam();
    Board& board = Play({"1 2 1", "2 1 2", "3 3 1"}, 3, [](LevelLoader& level) {
        level.timeMode = true;
        level.timeTotal = 60;
        MetTarget(level);
    });
    board.timeMode = true;
    board.timeLeft = row.timeLeft;
    // A line of three falls into place: the pass that clears it ends the turn.
    Piece(2, 2)->ChangeType(ItemType::Cookie3);
    board.FindMatches();
    ASSERT_NE(FramesUntil([&] { return board.state == row.after; }), -1)
        << board.StuckBoardMessage();
    if (row.after != GameState::GameWin) return;
    EXPECT_FALSE(WinShowing());
    const int untilPanel = FramesUntil([&] { return WinShowing(); });
    EXPECT_LE(untilPanel, FramesOf(0.5) + 1);
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, BoardWinTimedEnd,
                         ::testing::Values(TimedEnd{"time_left_starts_the_completion", 10,
                                                    GameState::BonusTime},
                                           TimedEnd{"time_up_wins_at_once", 0, GameState::GameWin}),
                         [](const auto& test) { return std::string(test.param.name); });

// Every special fired sends a coin into the top bar's counter; the panel
// opens only once every coin has landed, and adds the counter as it shows it.
TEST_F(BoardWin, EachFiredSpecialEarnsACoinThatLandsBeforeThePanel) {
    Board& board = Play(
        {"C1 s1 s1 s1 s1", "s1 s1 s1 B3 s1", "s1 s1 s1 s1 s1", "s1 s1 s1 s1 s1", "s1 s1 R2 s1 s1"},
        3, [](LevelLoader& level) {
            level.moves = 0;
            MetTarget(level);
        });
    UITop& top = TopBar();
    board.moveLeft = 0;
    const int coinsBefore = player().CoinCount();
    board.StartRoutine(board.OnLevelComplete());
    ASSERT_NE(FramesUntil([&] { return WinShowing(); }), -1) << board.StuckBoardMessage();
    EXPECT_EQ(board.flyingCoins, 0);
    EXPECT_GE(top.cointCount, UITop::kStartCoins + 3);
    EXPECT_EQ(win()->award(), top.cointCount);
    EXPECT_EQ(player().CoinCount(), coinsBefore + top.cointCount);
    EXPECT_EQ(top.textCoin->text(), std::to_string(top.cointCount));
}

// The coin flies from where the special stood to the counter along the
// shared arc, and is counted on arrival only.
TEST_F(BoardWin, ACoinIsCountedWhenItArrives) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    UITop& top = TopBar();
    const Vector3 from{3, -4, 0};
    // The play screen's bars share the camera's world.
    const Vector3 to = top.GetCoinUIPosition();
    const CollectFlight arc({from.x, from.y, -19}, {to.x, to.y, -19}, 9, 3);
    board.StartRoutine(board.CollectCoinCoroutine(from));
    EXPECT_EQ(board.flyingCoins, 1);
    const int frames = FramesUntil([&] { return board.flyingCoins == 0; });
    EXPECT_NEAR(frames, FramesOf(arc.duration()), 2);
    EXPECT_EQ(top.cointCount, UITop::kStartCoins + 1);
}

}  // namespace
}  // namespace crumble::test
