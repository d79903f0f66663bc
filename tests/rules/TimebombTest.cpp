#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/PiecePictures.h"
#include "pieces/SwapFixture.h"
#include "pieces/TurnFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"

namespace crumble::test {
namespace {

class TimebombTest : public TurnFixture {
protected:
    Item& Bomb(int i, int j) { return *Piece(i, j); }
    // The digit the bomb shows.
    static const Sprite* Digit(const Item& bomb) {
        const Transform* at = bomb.transform().Find("timer_bomb/bomb_timer_frame/num");
        const auto* renderer = at ? at->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        return renderer ? renderer->sprite().get() : nullptr;
    }
    static const Sprite* DigitPicture(int count) {
        return PictureAt(Numbered(Configure::timebombNumberPrefix, count)).get();
    }
};

// Each bomb above 0 counts one down and shows its new count; one at 0 stays.
TEST_F(TimebombTest, EveryBombAboveZeroCountsOneDownAndShowsIt) {
    struct Case {
        int before;
        int after;
    };
    const std::vector<Case> cases = {{3, 2}, {1, 0}, {0, 0}};
    Build({"T1 T2 T3", "1 2 3"});
    for (int j = 0; j < 3; ++j) Bomb(0, j).timebombNumber = cases[j].before;
    board().UpdateTimebomb();
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Bomb(0, j).timebombNumber, cases[j].after) << "from " << cases[j].before;
        if (cases[j].before > 0) {
            ASSERT_NE(DigitPicture(cases[j].after), nullptr);
            EXPECT_EQ(Digit(Bomb(0, j)), DigitPicture(cases[j].after))
                << "from " << cases[j].before;
        }
    }
}

TEST_F(TimebombTest, ABombAtZeroOrBelowHasRunOut) {
    Build({"T1 T2 T3", "1 2 3"});
    Bomb(0, 0).timebombNumber = 0;
    Bomb(0, 1).timebombNumber = -2;
    Bomb(0, 2).timebombNumber = 1;
    const std::vector<Item*> out = board().CheckTimebombTimeOver();
    EXPECT_EQ(out, (std::vector<Item*>{&Bomb(0, 0), &Bomb(0, 1)}));
}

class TimebombMoveTest : public SwapFixture {
protected:
    static Item& Bomb(Board& board) { return *board.GetNode(2, 3)->item; }
};

// Column 1's 2 swaps down: the top row makes three 1s. The bomb stands apart.
const std::vector<std::string> kSwapMakesALine = {"1 2 1 4", "3 1 3 5", "4 5 4 T2"};

// A valid swap is a move: counted, and every bomb steps down at once.
TEST_F(TimebombMoveTest, AValidSwapCountsTheMoveAndStepsTheBombsDown) {
    Board& board = Play(kSwapMakesALine);
    Bomb(board).timebombNumber = 3;
    Drag(0, 1, 1, 0);
    ASSERT_NE(FramesUntil([&] { return board.movesMade == 1; }), -1);
    EXPECT_EQ(Bomb(board).timebombNumber, 2);
    EXPECT_EQ(board.moveLeft, 19);
}

// A swap that makes nothing slides back and is no move.
TEST_F(TimebombMoveTest, ASwapBackIsNoMove) {
    Board& board = Play({"1 2 3 4", "3 4 5 6", "4 5 6 T2"});
    Bomb(board).timebombNumber = 3;
    Drag(0, 0, 0, 1);
    Frames(60);
    EXPECT_EQ(board.movesMade, 0);
    EXPECT_EQ(Bomb(board).timebombNumber, 3);
}

TEST_F(TimebombMoveTest, ATapActivationIsAMove) {
    Board& board = Play({"C1 2 3 4", "3 4 5 6", "4 5 6 T2"});
    Bomb(board).timebombNumber = 3;
    Piece(0, 0)->OnClick();
    EXPECT_EQ(board.movesMade, 1);
    EXPECT_EQ(Bomb(board).timebombNumber, 2);
}

// A bomb at 1 reaches 0 with the move and fails the level at that turn's end:
// it goes off, and play stays stopped (clock included) for the continue offer.
TEST_F(TimebombMoveTest, ABombAtOneFailsTheLevelAtTheEndOfThatTurn) {
    Board& board = Play(kSwapMakesALine);
    Bomb(board).timebombNumber = 1;
    Drag(0, 1, 1, 0);
    ASSERT_NE(FramesUntil([&] { return board.state == GameState::GameFailed; }), -1);
    EXPECT_TRUE(board.timeBombTimeOver);
    EXPECT_TRUE(board.stopTimer);
    Frames(10);
    EXPECT_TRUE(board.GetItems(ItemType::Timebomb).empty());
    EXPECT_TRUE(board.swapLock);  // until the player continues
}

}  // namespace
}  // namespace crumble::test
