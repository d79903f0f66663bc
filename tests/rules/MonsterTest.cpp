#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/TurnFixture.h"
#include "services/Configure.h"

namespace crumble::test {
namespace {

class MonsterTest : public TurnFixture {
protected:
    // Runs one monster step to its end and lets the climbing tweens finish.
    void Climb() {
        board().StartRoutine(board().MoveMonster());
        Frames(30);
    }
    std::vector<Item*> Monsters() { return board().GetItems(ItemType::Monster); }
};

// A step is due once per move, never before the level's first move, and only
// while a monster is on the board.
TEST_F(MonsterTest, AStepIsDueOncePerMoveAfterTheFirstMove) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int movesMade;
        bool armed;
        bool due;
    };
    const std::vector<Case> cases = {
        {"before the first move", {"1 2", "M 3"}, 0, true, false},
        {"after a move", {"1 2", "M 3"}, 1, true, true},
        {"no move since the last step", {"1 2", "M 3"}, 4, false, false},
        {"no monster on the board", {"1 2", "4 3"}, 1, true, false},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        board().movesMade = c.movesMade;
        board().canMoveMonster = c.armed;
        EXPECT_EQ(board().CanMoveMonster(), c.due) << c.name;
        EXPECT_FALSE(board().CanMoveMonster()) << c.name << ": asked again";
    }
}

// Moves bought or added never make the level look unplayed.
TEST_F(MonsterTest, AStepIsDueAfterAMoveEvenWithTheMovesBackAtTheLevelsCount) {
    Build({"1 2", "M 3"}, 6, [](LevelLoader& model) { model.moves = 20; });
    board().moveLeft = 20;
    board().movesMade = 1;
    board().canMoveMonster = true;
    EXPECT_TRUE(board().CanMoveMonster());
}

TEST_F(MonsterTest, AMonsterSwapsPlacesWithThePieceAbove) {
    Build({"1 2 3", "4 M 6", "2 3 1"});
    Item* monster = Piece(1, 1);
    Item* above = Piece(0, 1);
    Climb();
    EXPECT_EQ(Piece(0, 1), monster);
    EXPECT_EQ(Piece(1, 1), above);
    EXPECT_FALSE(monster->swapping || monster->prepareToMove);
    EXPECT_FALSE(above->swapping || above->prepareToMove);
    EXPECT_NEAR(monster->transform().position().y, Cell(0, 1).transform().position().y, 1e-3f);
    EXPECT_NEAR(above->transform().position().y, Cell(1, 1).transform().position().y, 1e-3f);
}

// A monster under an immovable piece, under another monster or on the top row
// stays; in a column of two only the upper one climbs.
TEST_F(MonsterTest, AMonsterWithoutAPartnerStays) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> after;  // where the monsters are: "M", others "."
    };
    const std::vector<Case> cases = {
        {"under a stone", {"1 s2 3", "4 M 6", "2 3 1"}, {". . .", ". M .", ". . ."}},
        {"under a locked piece", {"1 2/l1 3", "4 M 6", "2 3 1"}, {". . .", ". M .", ". . ."}},
        {"on the top row", {"1 M 3", "4 5 6", "2 3 1"}, {". M .", ". . .", ". . ."}},
        {"a column of two", {"1 2 3", "4 M 6", "2 M 1"}, {". M .", ". . .", ". M ."}},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        Climb();
        std::vector<std::string> where;
        for (int i = 0; i < board().Row(); ++i) {
            std::string row;
            for (int j = 0; j < board().Column(); ++j) {
                if (j) row += ' ';
                const Item* piece = Piece(i, j);
                row += piece && piece->IsMonster() ? "M" : ".";
            }
            where.push_back(row);
        }
        EXPECT_EQ(where, c.after) << c.name;
        for (Item* monster : Monsters()) EXPECT_FALSE(monster->prepareToMove) << c.name;
    }
}

// The top of a column is its first cell that can hold a piece: rows above
// without tiles do not count.
TEST_F(MonsterTest, AMonsterOnTheTopStorableCellHasArrived) {
    Build({". 2 3", "M 5 6", "2 M 1"});
    EXPECT_EQ(board().GetTopRowNum(0, 0), 1);
    EXPECT_EQ(board().GetTopRowNum(1, 0), 0);
    EXPECT_EQ(board().GetTopRowNum(1, 1), 1);
    EXPECT_EQ(board().GetMonstersArriveTop(), (std::vector<Item*>{Piece(1, 0)}));
}

// The end of a moves level's turn: the monsters climb, and one that reaches
// the top ends the level; it swells, fades and goes, and the moves go to 0.
TEST_F(MonsterTest, AMonsterReachingTheTopFailsTheLevelAtTheEndOfTheTurn) {
    Build({"1 2 3", "4 M 6", "2 3 1"});
    board().moveLeft = 7;
    board().movesMade = 1;
    board().canMoveMonster = true;
    board().FindMatches();
    const int failed = FramesUntil([&] { return board().state == GameState::GameFailed; });
    ASSERT_NE(failed, -1);
    EXPECT_TRUE(log.Has(Log::Level::Info, "GameOver! Monster Arrive Top!")) << log.All();
    EXPECT_TRUE(board().stopTimer);
    ASSERT_EQ(Monsters().size(), 1u);
    const Ref<Item> monster(Monsters().front());
    Frames(31);  // 0.5 s
    EXPECT_EQ(board().moveLeft, 0);
    EXPECT_FALSE(board().swapLock);
    EXPECT_EQ(board().matchCount, 0);
    // The 1-s swell ends in the monster's removal.
    const int swell = FramesUntil([&] { return !monster || monster->destroying; });
    EXPECT_NEAR(swell, 60, 2);
    EXPECT_NE(FramesUntil([&] { return Monsters().empty(); }), -1);
}

// A timed level only spends the step: no monster climbs there.
TEST_F(MonsterTest, ATimedLevelsMonstersNeverClimb) {
    Build({"1 1 2 1", "3 M 3 4", "4 3 4 3"}, 6, [](LevelLoader& model) {
        // Open, so the turn's end does not win the level.
        model.gameTargetData.push_back(std::make_unique<GameTarget>(
            GameTargetType::Cookie, 5, 30, std::string(Configure::Cookie5)));
    });
    board().timeMode = true;
    board().timeLeft = 30;
    board().movesMade = 1;
    board().canMoveMonster = true;
    Item* monster = Piece(1, 1);
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Piece(1, 1), monster);
    EXPECT_FALSE(board().canMoveMonster);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
}

// A monster that climbs without reaching the top leaves the level playing.
TEST_F(MonsterTest, AClimbShortOfTheTopEndsTheTurnNormally) {
    Build({"1 1 2 1", "3 4 3 5", "5 M 6 3"});
    board().moveLeft = 7;
    board().movesMade = 1;
    board().canMoveMonster = true;
    Item* monster = Piece(2, 1);
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Piece(1, 1), monster);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(board().moveLeft, 7);
    EXPECT_FALSE(board().swapLock);
}

// A monster standing at the top ends nothing until a move makes the monsters climb.
TEST_F(MonsterTest, AMonsterAlreadyAtTheTopWaitsForAMove) {
    Build({"2 M 3 4", "1 1 5 1", "3 4 6 5"});
    board().moveLeft = 7;
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    board().movesMade = 1;
    board().canMoveMonster = true;
    board().FindMatches();
    EXPECT_NE(FramesUntil([&] { return board().state == GameState::GameFailed; }), -1);
}

}  // namespace
}  // namespace crumble::test
