#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "rules/UndecidedPlay.h"
#include "services/GameDataManager.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"
#include "ui/ingame/Booster.h"

namespace crumble::test {
namespace {

class MagicToolTest : public UndecidedPlay {
protected:
    GameDataManager& player() { return *GameDataManager::Instance(); }

    void Stocks(int each) {
        player().SetSingleBoosterCount(each);
        player().SetBombBoosterCount(each);
        player().SetSameBoosterCount(each);
    }
    std::vector<int> Stocks() {
        return {player().SingleBoosterCount(), player().BombBoosterCount(),
                player().SameBoosterCount()};
    }
    // Arms `tool` and applies it to the piece of (i, j), as a tap does.
    void Use(BoosterType tool, int i, int j) {
        board().boosterType = tool;
        ASSERT_NE(Piece(i, j), nullptr);
        board().StartMagicTool(*Piece(i, j));
    }
    bool MaskOpen() const { return UIManager::Instance()->GetPanel(UIType::RaycastMask); }
    int Settle() {
        return FramesUntil([this] {
            Board& b = board();
            return b.resolvePasses == 0 && b.rescans == 0 && b.DestroyingItem() == 0 &&
                   b.DroppingItem() == 0 && !MaskOpen() && !b.inRainbowDestroy;
        });
    }
    std::string Kind(int i, int j) {
        const Item* piece = Piece(i, j);
        return piece ? std::string(ItemTypes::Name(piece->type)) : "_";
    }
};

// --- each tool spends itself once, behind the mask --------------------------------------------

struct SpendCase {
    const char* name;
    BoosterType tool;
    int maskFrames;  // from the tap until the mask closes
    std::vector<int> stocksAfter;
};

void PrintTo(const SpendCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolSpendTest : public MagicToolTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(ToolSpendTest, OneUseLowersItsOwnStockOnceAndLeavesNothingArmed) {
    const SpendCase& c = GetParam();
    Stocks(2);
    Open({"2 3 4 5", "3 4 5 2"});
    Use(c.tool, 0, 1);
    EXPECT_TRUE(MaskOpen());
    Frames(c.maskFrames - 1);
    EXPECT_TRUE(MaskOpen());
    EXPECT_EQ(Stocks(), c.stocksAfter);
    EXPECT_EQ(board().boosterType, BoosterType::None);
    Frames(2);
    EXPECT_FALSE(MaskOpen());
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Stocks(), c.stocksAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolSpendTest,
    ::testing::Values(SpendCase{"Hammer", BoosterType::SingleDestroy, 69, {1, 2, 2}},
                      SpendCase{"Bomb", BoosterType::BombDestroy, 81, {2, 1, 2}},
                      SpendCase{"ColourTool", BoosterType::SameDestroy, 81, {2, 2, 1}}),
    [](const ::testing::TestParamInfo<SpendCase>& param) { return std::string(param.param.name); });

// The whole path: the bar arms the hammer, a press on a piece starts it, and
// the mask takes the next press.
TEST_F(MagicToolTest, APressOnAPieceWithAToolArmedUsesIt) {
    Stocks(2);
    Open({"2 2 3 4", "3 4 2 5"});  // the 2 below the 3 can join the two 2s: a move is left
    Booster& bar = *board().boosterUI;
    bar.OnBoosterClick(*bar.boosterItems[0]);
    ASSERT_EQ(board().boosterType, BoosterType::SingleDestroy);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(Cell(1, 1).WorldPosition());
    Input::InjectPointerMove({screen.x, screen.y});
    Input::InjectPointerDown({screen.x, screen.y});
    Frames(1);
    EXPECT_TRUE(MaskOpen());
    Input::InjectPointerUp({screen.x, screen.y});
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Kind(0, 1), "_");  // the 2 above fell into the hammered cell
    EXPECT_EQ(Kind(1, 1), "Cookie2");
    EXPECT_EQ(Stocks(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(bar.boosterType, BoosterType::None);
    EXPECT_FALSE(bar.currentOpenBooster);
}

// The piece went while the tool's animation played: nothing to act on, and the
// tool stays the player's.
class VanishedTargetTest : public MagicToolTest,
                           public ::testing::WithParamInterface<BoosterType> {};

TEST_P(VanishedTargetTest, IsNotSpent) {
    Stocks(2);
    Open({"2 3 4"});
    Use(GetParam(), 0, 1);
    Piece(0, 1)->Destroy(true, false);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Stocks(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(board().boosterType, BoosterType::None);
    EXPECT_EQ(Kind(0, 0), "Cookie2");
    EXPECT_EQ(Kind(0, 2), "Cookie4");
}

INSTANTIATE_TEST_SUITE_P(Tools, VanishedTargetTest,
                         ::testing::Values(BoosterType::SingleDestroy, BoosterType::BombDestroy,
                                           BoosterType::SameDestroy));

// --- the hammer, by what it hits --------------------------------------------------------------

struct HammerCase {
    const char* name;
    std::vector<std::string> picture;  // the hammer hits (0, 1)
    std::string left;                  // the kind in (0, 1) once all has settled
    std::string markers;               // what is left on the cell: "lock", "" for nothing
};

void PrintTo(const HammerCase& c, std::ostream* out) {
    *out << c.name;
}

class HammerTest : public MagicToolTest, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(HammerTest, ClearsWhatItHits) {
    const HammerCase& c = GetParam();
    Stocks(1);
    Open(c.picture);
    Use(BoosterType::SingleDestroy, 0, 1);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Kind(0, 1), c.left);
    EXPECT_EQ(Cell(0, 1).lockScript ? "lock" : "", c.markers);
    EXPECT_TRUE(board().canRoadMove);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, HammerTest,
    ::testing::Values(HammerCase{"APlainPiece", {"2 3 4"}, "_", ""},
                      HammerCase{"AStone", {"2 s2 4"}, "Stone1Layer", ""},
                      // Alone, the colour piece goes off by itself.
                      HammerCase{"AColourPiece", {"2 S 4"}, "_", ""},
                      HammerCase{"ALockedColourPiece", {"2 S/l2 4"}, "CookieRainbow", "lock"},
                      HammerCase{"TheMonster", {"2 M 4"}, "_", ""}),
    [](const ::testing::TestParamInfo<HammerCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(MagicToolTest, TheHammerSetsAColourPieceOffAlone) {
    Stocks(1);
    Open({"2 S 4"});
    Use(BoosterType::SingleDestroy, 0, 1);
    ASSERT_NE(FramesUntil([this] { return board().inRainbowDestroy; }, 60), -1);
    EXPECT_NEAR(Time::time() - 1.0 / 60, 0.65, 1.5 / 60);
}

// --- the bomb ---------------------------------------------------------------------------------

// One-layer stones all round the cookie: the bomb takes every one within two
// steps (rows plus columns) and leaves the rest.
TEST_F(MagicToolTest, TheBombHitsEveryCellWithinItsRange) {
    Stocks(1);
    std::vector<std::string> stones(5, "s1 s1 s1 s1 s1");
    stones[2] = "s1 s1 2 s1 s1";
    Open(stones);
    Use(BoosterType::BombDestroy, 2, 2);
    ASSERT_NE(Settle(), -1);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const bool reached = std::abs(i - 2) + std::abs(j - 2) <= 2;
            EXPECT_EQ(Kind(i, j), reached ? "_" : "Stone1Layer") << i << "," << j;
        }
    }
}

// --- the colour tool ---------------------------------------------------------------------------

TEST_F(MagicToolTest, TheColourToolTurnsItsColourIntoTheTappedKindThenClearsThemOneByOne) {
    Stocks(1);
    Open({"C3 4 3 5 T3 2 3"});
    const std::vector<Ref<Item>> threes = {Piece(0, 0), Piece(0, 2), Piece(0, 4), Piece(0, 6)};
    Use(BoosterType::SameDestroy, 0, 0);
    std::map<int, int> destroyedAt;  // column -> frame
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        for (std::size_t k = 0; k < threes.size(); ++k) {
            const int column = static_cast<int>(k) * 2;
            if (!destroyedAt.count(column) && (!threes[k] || threes[k]->destroying))
                destroyedAt[column] = frame;
        }
        if (frame == 52) {  // turned before the first is cleared
            EXPECT_EQ(Kind(0, 2), "Cookie3ColumnBreaker");
            EXPECT_EQ(Kind(0, 6), "Cookie3ColumnBreaker");
            EXPECT_EQ(Kind(0, 4), "Timebomb");
        }
    }
    ASSERT_EQ(destroyedAt.size(), 4u);
    // 0.85 s, then 0.1 s, then one every 0.05 s in the list's order.
    EXPECT_EQ(destroyedAt[0], 57);
    EXPECT_EQ(destroyedAt[2], 60);
    EXPECT_EQ(destroyedAt[4], 63);
    EXPECT_EQ(destroyedAt[6], 66);
    EXPECT_EQ(Kind(0, 1), "Cookie4");
    EXPECT_EQ(Kind(0, 5), "Cookie2");
}

TEST_F(MagicToolTest, OnACarpetTheColourToolLaysCarpetUnderEachPieceItClears) {
    Stocks(1);
    Open({"3 4 3 5 3"});
    Cell(0, 0).FootclothSpread();
    ASSERT_TRUE(Cell(0, 0).footcloth);
    Use(BoosterType::SameDestroy, 0, 0);
    ASSERT_NE(Settle(), -1);
    for (int j : {0, 2, 4}) EXPECT_TRUE(Cell(0, j).footcloth) << j;
    for (int j : {1, 3}) EXPECT_FALSE(Cell(0, j).footcloth) << j;
}

TEST_F(MagicToolTest, TheColourToolOnALonePieceClearsOnlyIt) {
    Stocks(1);
    Open({"3 4 5"});
    Use(BoosterType::SameDestroy, 0, 0);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Kind(0, 0), "_");
    EXPECT_EQ(Kind(0, 1), "Cookie4");
    EXPECT_EQ(Kind(0, 2), "Cookie5");
}

}  // namespace
}  // namespace crumble::test
