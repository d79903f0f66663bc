/*
 * Checks what a piece answers about itself and how it changes kind, colour and look. Boards are
 * built from short tokens in which a letter gives the family, a digit the colour or layer, and a
 * suffix the cell's markers. The tables cover the questions about moving, matching and covering,
 * and the special kinds derived from a colour. The later tests change a piece in place and compare
 * its type with the sprite, skin or animation shown. Some looks are read only after a frame has
 * run.
 */
#include <set>
#include <string>
#include <vector>

#include "pieces/BoardFixture.h"
#include "pieces/Footcloth.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Oil.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

// A separate sprite object takes precedence over the piece's own view. The result is empty when
// there is no renderer or no sprite, which is also how a piece drawn by a skeleton reads.
std::string ShownPicture(const Item& piece) {
    const SpriteRenderer* renderer =
        piece.goSprite ? piece.goSprite->GetComponent<SpriteRenderer>() : piece.spriteView.get();
    return renderer && renderer->sprite() ? renderer->sprite()->name() : std::string();
}

// What the piece's own state and its cell's markers add to the kind tests.
struct StateCase {
    const char* name;
    const char* token;
    bool movable;
    bool matchable;
    bool upperLayer;
};

void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class PieceStateTest : public test::BoardFixture,
                       public ::testing::WithParamInterface<StateCase> {};

// A lock or oil pins the piece and counts as an upper layer, but the piece still matches where it
// stands. Jelly changes none of the three answers. The coconut and the colour piece move without
// matching, while stone and chocolate do neither.
TEST_P(PieceStateTest, ReadsTheCellsMarkers) {
    const StateCase& c = GetParam();
    Build({c.token});
    const Item& piece = *Piece(0, 0);
    EXPECT_EQ(piece.Movable(), c.movable);
    EXPECT_EQ(piece.Matchable(), c.matchable);
    EXPECT_EQ(piece.HasUpperLayer(), c.upperLayer);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, PieceStateTest,
    ::testing::Values(StateCase{"Plain", "3", true, true, false},
                      StateCase{"PlainUnderALock", "3/l1", false, true, true},
                      StateCase{"PlainUnderDoubleOil", "3/o2", false, true, true},
                      StateCase{"PlainOnJelly", "3/j2", true, true, false},
                      StateCase{"Stone", "s1", false, false, false},
                      StateCase{"Coconut", "N3", true, false, false},
                      StateCase{"Fish", "F2", true, true, false},
                      StateCase{"ColourPiece", "S", true, false, false},
                      StateCase{"TimeBomb", "T2", true, true, false},
                      StateCase{"Chocolate", "X", false, false, false}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

class ItemTest : public test::BoardFixture {};

TEST_F(ItemTest, ALockOfNoStrengthLeavesThePieceMovableButCovered) {
    Build({"3"});
    // A lock added this way has been given no strength. Movable looks at the strength, while
    // HasUpperLayer is satisfied by the lock being there at all.
    Cell(0, 0).lockScript = Cell(0, 0).gameObject().AddComponent<Lock>();
    EXPECT_TRUE(Piece(0, 0)->Movable());
    EXPECT_TRUE(Piece(0, 0)->HasUpperLayer());
}

TEST_F(ItemTest, AnArmedBombNoLongerMatches) {
    Build({"B2"});
    EXPECT_TRUE(Piece(0, 0)->Matchable());
    // The flag is set directly, so nothing else about the bomb changes and the lost match comes
    // from the flag alone.
    Piece(0, 0)->isSecondBomb = true;
    EXPECT_FALSE(Piece(0, 0)->Matchable());
}

TEST_F(ItemTest, ACatInAnOilShellIsNotCollectable) {
    // The callback edits the level data from which the pieces are made. Entry 1 is the second
    // cell, so only K2 gets a shell, and K1 serves as the comparison.
    Build({"K1 K2"}, 6, [](LevelLoader& level) {
        level.itemDetailedInfomation[1].movableOil = MovableOilData(2);
    });
    EXPECT_TRUE(Piece(0, 0)->IsCollectable());
    ASSERT_TRUE(Piece(0, 1)->movableOil);
    EXPECT_EQ(Piece(0, 1)->movableOil->layerNumber, 2);
    EXPECT_FALSE(Piece(0, 1)->IsCollectable());
    EXPECT_TRUE(Piece(0, 1)->HasUpperLayer());
}

struct DerivationCase {
    const char* name;
    const char* token;
    Vector3 direction;
    ItemType lineBreaker;
    ItemType bomb;
};

void PrintTo(const DerivationCase& c, std::ostream* out) {
    *out << c.name;
}

class DerivationTest : public test::BoardFixture,
                       public ::testing::WithParamInterface<DerivationCase> {};

// A direction with no vertical part gives a row breaker, and any other gives a column breaker, so
// {1, 1, 0} counts as vertical. The colour comes from the piece's own kind, and kinds without one,
// such as S and N1, give None for both.
TEST_P(DerivationTest, MakesTheSpecialPieceOfItsColour) {
    const DerivationCase& c = GetParam();
    Build({c.token});
    const Item& piece = *Piece(0, 0);
    EXPECT_EQ(piece.GetColRowBreaker(piece.type, c.direction), c.lineBreaker);
    EXPECT_EQ(piece.GetBombBreaker(piece.type), c.bomb);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DerivationTest,
    ::testing::Values(
        DerivationCase{"TimeBombAcross",
                       "T4",
                       {1, 0, 0},
                       ItemType::Cookie4RowBreaker,
                       ItemType::Cookie4BombBreaker},
        DerivationCase{"TimeBombUp",
                       "T4",
                       {0, 1, 0},
                       ItemType::Cookie4ColumnBreaker,
                       ItemType::Cookie4BombBreaker},
        DerivationCase{"DiagonalCountsAsVertical",
                       "T4",
                       {1, 1, 0},
                       ItemType::Cookie4ColumnBreaker,
                       ItemType::Cookie4BombBreaker},
        DerivationCase{"BombAcross",
                       "B2",
                       {1, 0, 0},
                       ItemType::Cookie2RowBreaker,
                       ItemType::Cookie2BombBreaker},
        DerivationCase{"RowBreakerMakesItsBomb",
                       "R5",
                       {0, 1, 0},
                       ItemType::Cookie5ColumnBreaker,
                       ItemType::Cookie5BombBreaker},
        DerivationCase{
            "Egg", "E3", {0, 1, 0}, ItemType::Cookie3ColumnBreaker, ItemType::Cookie3BombBreaker},
        DerivationCase{
            "Fish", "F6", {1, 0, 0}, ItemType::Cookie6RowBreaker, ItemType::Cookie6BombBreaker},
        DerivationCase{"ColourPieceHasNone", "S", {1, 0, 0}, ItemType::None, ItemType::None},
        DerivationCase{"CoconutHasNone", "N1", {1, 0, 0}, ItemType::None, ItemType::None}),
    [](const ::testing::TestParamInfo<DerivationCase>& param) {
        return std::string(param.param.name);
    });

// These static helpers accept fewer kinds than GetColRowBreaker. The column version knows plain
// pieces and eggs but not butterflies, and the row version refuses the egg as well, so one cannot
// stand in for the other.
TEST_F(ItemTest, PlainAndEggBreakersForTheBoardsOwnUse) {
    EXPECT_EQ(Item::GetColumnBreaker(ItemType::Cookie2), ItemType::Cookie2ColumnBreaker);
    EXPECT_EQ(Item::GetColumnBreaker(ItemType::Egg5), ItemType::Cookie5ColumnBreaker);
    EXPECT_EQ(Item::GetColumnBreaker(ItemType::Butterfly1), ItemType::None);
    EXPECT_EQ(Item::GetRowBreaker(ItemType::Cookie6), ItemType::Cookie6RowBreaker);
    EXPECT_EQ(Item::GetRowBreaker(ItemType::Egg5), ItemType::None);
}

TEST_F(ItemTest, GenerateColorAvoidsEveryNeighboursColour) {
    Build({"5 1 5", "2 3 4", "5 2 5"}, 6);
    // The four neighbours rule out 1, 2 and 4, which leaves 3, 5 and 6. The 5s in the corners do
    // not count, since only cells sharing a side are looked at.
    Item& middle = *Piece(1, 1);  // next to 1, 2, 4 and 2
    std::set<int> drawn;
    for (int k = 0; k < 60; ++k) {
        middle.GenerateColor();
        drawn.insert(middle.color);
        EXPECT_EQ(middle.type, *ItemTypes::Cookie(middle.color));
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 5, 6}));
    // The picture is read only after a frame, whereas colour and type were already right inside
    // the loop. Picture names count from 0, so colour 3 shows "f2".
    app().Frame();
    EXPECT_EQ(ShownPicture(middle), "f" + std::to_string(middle.color - 1));
}

TEST_F(ItemTest, GenerateColorKeepsToTheLevelsColoursAndKeepsItsOwnWhenNoneIsLeft) {
    Build({"_ 1 _", "2 1 _"}, 2);
    Item& piece = *Piece(1, 1);
    // The level has two colours, with 1 above and 2 to the left, so no choice is left. The piece
    // then keeps colour 1 although it equals the neighbour above, and callers cannot count on a
    // colour without a match.
    piece.GenerateColor();
    EXPECT_EQ(piece.color, 1) << "colours 1 and 2 are both next door";
    EXPECT_EQ(piece.type, ItemType::Cookie1);
}

// The new colour is applied within the family: an egg stays an egg and a column breaker stays one.
// Eggs and plain pieces change their sprite, the breaker its skeleton skin, and both are numbered
// one below the colour, so 5 gives "egg4", "col4" and "f4".
TEST_F(ItemTest, ChangeSpriteRecoloursByFamily) {
    Build({"E3 C1 1"});
    Piece(0, 0)->ChangeSprite(5);
    EXPECT_EQ(Piece(0, 0)->type, ItemType::Egg5);
    EXPECT_EQ(Piece(0, 0)->spriteView->sprite()->name(), "egg4");
    Piece(0, 1)->ChangeSprite(5);
    EXPECT_EQ(Piece(0, 1)->type, ItemType::Cookie5ColumnBreaker);
    EXPECT_EQ(Piece(0, 1)->goSpineSprite->GetComponent<SkeletonAnimation>()->skeleton().skinName(),
              "col4");
    Piece(0, 2)->ChangeSprite(5);
    EXPECT_EQ(Piece(0, 2)->type, ItemType::Cookie5);
    EXPECT_EQ(Piece(0, 2)->spriteView->sprite()->name(), "f4");
}

TEST_F(ItemTest, ChangeColorMakesThePlainPieceOfThatColour) {
    Build({"1"});
    app().Frame();
    Piece(0, 0)->ChangeColor(3);
    EXPECT_EQ(Piece(0, 0)->color, 3);
    EXPECT_EQ(Piece(0, 0)->type, ItemType::Cookie3);
    EXPECT_EQ(ShownPicture(*Piece(0, 0)), "f2");
}

TEST_F(ItemTest, ChangeTypeAlwaysChangesTheKindAndTheLook) {
    Build({"1 2 R3"});
    app().Frame();
    Item& plain = *Piece(0, 0);
    // The kind may change family here, unlike with ChangeSprite, and the colour of the new kind
    // picks the picture.
    plain.ChangeType(ItemType::Butterfly3);
    EXPECT_EQ(plain.type, ItemType::Butterfly3);
    EXPECT_EQ(ShownPicture(plain), "fish2") << "a fish of colour c shows fish c - 1";
    Item& toSpecial = *Piece(0, 1);
    // A plain piece has to gain a skeleton and drop its sprite, or both would be drawn on top of
    // each other.
    toSpecial.ChangeType(ItemType::Cookie1BombBreaker);
    EXPECT_EQ(toSpecial.type, ItemType::Cookie1BombBreaker);
    ASSERT_TRUE(toSpecial.goSpineSprite);
    EXPECT_EQ(toSpecial.goSpineSprite->GetComponent<SkeletonAnimation>()->skeleton().skinName(),
              "bomb0");
    EXPECT_EQ(ShownPicture(toSpecial), "") << "the skeleton shows it now";
    Item& special = *Piece(0, 2);
    // This piece already has a skeleton, so the change from row to column breaker shows as another
    // skin on it.
    special.ChangeType(ItemType::Cookie3ColumnBreaker);
    EXPECT_EQ(special.goSpineSprite->GetComponent<SkeletonAnimation>()->skeleton().skinName(),
              "col2");
}

TEST_F(ItemTest, EveryWriteOfNextIsKept) {
    Build({"5"});
    Item& piece = *Piece(0, 0);
    std::set<ItemType> drawn;
    for (int k = 0; k < 60; ++k) {
        // A next kind that is already set must not block a new one. If the first write stuck, the
        // set would hold a single kind instead of the three breakers of colour 5.
        piece.SetRandomCookieBreakerNextType();
        drawn.insert(piece.Next());
    }
    EXPECT_EQ(drawn,
              (std::set<ItemType>{ItemType::Cookie5ColumnBreaker, ItemType::Cookie5RowBreaker,
                                  ItemType::Cookie5BombBreaker}));
}

TEST_F(ItemTest, SpecialPiecesPlayCreateOnlyWhenMadeInPlay) {
    Build({"S _"});
    // The piece in (0, 0) came with the board and goes straight to "normal". This one is made
    // during play, so it plays "create" first and has moved on to "normal" 61 frames later.
    Cell(0, 1).GenerateItem(ItemType::CookieRainbow);
    app().Frame();
    const auto current = [](const Item& piece) {
        auto* skeleton = piece.goSpineSprite->GetComponent<SkeletonAnimation>();
        return skeleton->state().GetCurrent(0)->animationName();
    };
    EXPECT_EQ(current(*Piece(0, 0)), "normal");
    EXPECT_EQ(current(*Piece(0, 1)), "create");
    app().RunFrames(61);
    EXPECT_EQ(current(*Piece(0, 1)), "normal");
}

TEST_F(ItemTest, ThePieceBindsTheHintShakeEventsToItsBoard) {
    Build({"1"});
    // A frame has to pass before the animator is used, so that the piece has started and its
    // events are bound.
    app().Frame();
    auto* animator = Piece(0, 0)->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->Play("HintShake");
    app().Frame();
    // The clip raises the board's flag through an event near its start and lowers it through
    // another one, which has fired by the time 40 more frames have run.
    EXPECT_TRUE(board().inShakeAnim);
    app().RunFrames(40);
    EXPECT_FALSE(board().inShakeAnim);
}

}  // namespace
}  // namespace crumble
