#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rules/UndecidedPlay.h"
#include "services/GameDataManager.h"
#include "services/ItemType.h"

namespace crumble::test {
namespace {

// No colour-1 piece and no line: whatever colour-1 special the start makes
// stays where it is made, and nothing else clears. A move is left (the 2 below
// the 3 into the top row), so no reshuffle comes.
const std::vector<std::string> kNoColourOne = {"2 2 3 4", "3 4 2 5", "4 5 4 3", "5 3 5 2"};
constexpr int kStartFrame = 132;  // 2.2 s

class LevelStartTest : public UndecidedPlay {
protected:
    GameDataManager& player() { return *GameDataManager::Instance(); }

    void Stocks(int line, int bomb, int colour) {
        player().SetGameBeforeItemColRowBreaker(line);
        player().SetGameBeforeItemBombBreaker(bomb);
        player().SetGameBeforeItemRainbow(colour);
    }
    std::vector<int> Stocks() {
        return {player().GameBeforeItemColRowBreaker(), player().GameBeforeItemBombBreaker(),
                player().GameBeforeItemRainbow()};
    }

    // The special pieces standing on the board, by kind.
    std::map<ItemType, int> Specials() {
        std::map<ItemType, int> found;
        for (Item* piece : board().GetListItem())
            if (piece && (piece->IsBreaker() || piece->IsCookieRainbow())) ++found[piece->type];
        return found;
    }

    // Until the start's resolve pass and the pieces it made have settled.
    void UntilSettled() {
        ASSERT_NE(FramesUntil([this] {
                      Board& b = board();
                      return b.resolvePasses == 0 && b.rescans == 0 && b.DestroyingItem() == 0 &&
                             Time::time() > 3;
                  }),
                  -1);
    }
};

struct StartCase {
    const char* name;
    std::vector<int> chosen;
    std::vector<int> free;
    std::vector<int> stocksBefore;  // line breaker, bomb, colour piece
    int lineBreakers;               // colour-1 row or column breakers made
    std::map<ItemType, int> others;
    std::vector<int> stocksAfter;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartBoosterTest : public LevelStartTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartBoosterTest, EachChosenBoosterBecomesItsPieceAndIsPaidOnce) {
    const StartCase& c = GetParam();
    Stocks(c.stocksBefore[0], c.stocksBefore[1], c.stocksBefore[2]);
    player().tempData.magicSelectList = c.chosen;
    player().tempData.freeMagicList = c.free;
    Open(kNoColourOne);
    UntilSettled();
    std::map<ItemType, int> made = Specials();
    const int lines = made[ItemType::Cookie1RowBreaker] + made[ItemType::Cookie1ColumnBreaker];
    made.erase(ItemType::Cookie1RowBreaker);
    made.erase(ItemType::Cookie1ColumnBreaker);
    std::erase_if(made, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(lines, c.lineBreakers);
    EXPECT_EQ(made, c.others);
    EXPECT_EQ(Stocks(), c.stocksAfter);
    EXPECT_EQ(player().tempData.magicSelectList, c.chosen);  // the list is the panel's to empty
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, StartBoosterTest,
    ::testing::Values(
        StartCase{"Nothing", {}, {}, {3, 3, 3}, 0, {}, {3, 3, 3}},
        StartCase{"LineBreaker", {0}, {}, {3, 3, 3}, 1, {}, {2, 3, 3}},
        StartCase{"Bomb", {1}, {}, {3, 3, 3}, 0, {{ItemType::Cookie1BombBreaker, 1}}, {3, 2, 3}},
        StartCase{"ColourPiece", {2}, {}, {3, 3, 3}, 0, {{ItemType::CookieRainbow, 1}}, {3, 3, 2}},
        StartCase{"TwoLinesAndAColourPiece",
                  {0, 0, 2},
                  {},
                  {3, 3, 3},
                  2,
                  {{ItemType::CookieRainbow, 1}},
                  {1, 3, 2}},
        // A number no booster has still takes its piece, and nothing from any stock.
        StartCase{"UnknownNumber", {7}, {}, {3, 3, 3}, 0, {}, {3, 3, 3}},
        // A video's gift is placed and never charged.
        StartCase{
            "GiftedBomb", {1}, {1}, {3, 3, 3}, 0, {{ItemType::Cookie1BombBreaker, 1}}, {3, 3, 3}},
        StartCase{"GiftOnTopOfAChoice",
                  {1, 1},
                  {1},
                  {3, 3, 3},
                  0,
                  {{ItemType::Cookie1BombBreaker, 2}},
                  {3, 2, 3}},
        // A gift of which the player has none leaves the stock at 0.
        StartCase{
            "GiftWithoutStock", {2}, {2}, {0, 0, 0}, 0, {{ItemType::CookieRainbow, 1}}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(LevelStartTest, AnEmptyChoiceStartsTheFirstPassAtOnce) {
    Open(kNoColourOne);
    Frames(kStartFrame - 2);
    EXPECT_EQ(board().resolvePasses, 0);
    ASSERT_NE(FramesUntil([this] { return board().resolvePasses > 0; }, 4), -1);
    EXPECT_NEAR(Time::time(), 2.2, 1.0 / 60);
}

TEST_F(LevelStartTest, ChosenBoostersWaitAFifthOfASecondBeforeThePass) {
    Stocks(3, 3, 3);
    player().tempData.magicSelectList = {1};
    Open(kNoColourOne);
    ASSERT_NE(FramesUntil([this] { return board().DestroyingItem() > 0; }), -1);
    const double spent = Time::time();
    EXPECT_NEAR(spent, 2.2, 1.0 / 60);
    EXPECT_EQ(board().resolvePasses, 0);
    ASSERT_NE(FramesUntil([this] { return board().resolvePasses > 0; }), -1);
    EXPECT_NEAR(Time::time() - spent, 0.2, 1.5 / 60);
}

// Two choices, one plain cookie: the second choice finds no piece and is not charged.
TEST_F(LevelStartTest, MoreChoicesThanCookiesChargesOnlyThePlacedOnes) {
    Stocks(3, 3, 3);
    player().tempData.magicSelectList = {1, 2};
    Open({"2 s1 s1", "s1 s1 s1"});
    UntilSettled();
    EXPECT_EQ(Specials(), (std::map<ItemType, int>{{ItemType::Cookie1BombBreaker, 1}}));
    EXPECT_EQ(Stocks(), (std::vector<int>{3, 2, 3}));
}

// The tutorial's swap cells and the tool lesson's cell keep their pieces: the
// only other cookie takes the booster, whatever the draw.
class TutorialCellsTest : public LevelStartTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialCellsTest, AreNeverConverted) {
    Stocks(3, 3, 3);
    player().tempData.magicSelectList = {2};
    Open({"2 3 2", "4 5 4"}, 6, [](LevelLoader& level) {
        level.helpPointsList = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
        level.helpMagic = "hammer";
        level.helpMagicPoint = {1, 2};
    });
    Random::Global().Seed(static_cast<std::uint64_t>(GetParam()));
    UntilSettled();
    ASSERT_NE(Piece(1, 1), nullptr);
    EXPECT_EQ(Piece(1, 1)->type, ItemType::CookieRainbow);
    EXPECT_EQ(Specials().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialCellsTest, ::testing::Values(1, 2, 3, 4));

struct LessonCase {
    const char* name;
    int progress;  // the player's level; the level played is 1
    bool hasHelp;
    bool opens;
};

void PrintTo(const LessonCase& c, std::ostream* out) {
    *out << c.name;
}

class LessonStartTest : public LevelStartTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonStartTest, OpensTwoAndAHalfSecondsInOnThePlayersOwnLevel) {
    const LessonCase& c = GetParam();
    player().SetLevelProgress(c.progress);
    Open(kNoColourOne, 6, [&c](LevelLoader& level) {
        level.level = 1;
        level.hasHelp = c.hasHelp;
    });
    Frames(155);  // 2.6 s less a frame
    EXPECT_FALSE(board().inNewbieHelp);
    Frames(2);
    EXPECT_EQ(board().inNewbieHelp, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonStartTest,
                         ::testing::Values(LessonCase{"OwnLevelWithALesson", 1, true, true},
                                           LessonCase{"AnEarlierLevel", 2, true, false},
                                           LessonCase{"NoLesson", 1, false, false}),
                         [](const ::testing::TestParamInfo<LessonCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace crumble::test
