/*
 * Creates pieces from board tokens or by direct calls on a cell and checks their kind, colour,
 * cell and look. Picture and Skin read the look back from the piece, so one table covers pieces
 * drawn by a child sprite, by their own renderer or by a skeleton. The table test runs a frame
 * before it reads them, since a piece builds its picture when it starts. The remaining tests cover
 * the rules of creation: random draws, countdowns, spawning from above, and requests that must
 * make nothing.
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

// What a piece shows once it has started: the picture on its "Sprite" child
// (or the monster's child), else on its own renderer, and the skin of a
// special piece's skeleton.
std::string Picture(const Item& piece) {
    // The places are tried in order and one without a sprite is passed over, so an empty child
    // does not hide a picture on the piece's own renderer.
    if (piece.goSprite)
        if (const auto* renderer = piece.goSprite->GetComponentInChildren<SpriteRenderer>(true))
            if (renderer->sprite()) return renderer->sprite()->name();
    if (piece.spriteView && piece.spriteView->sprite()) return piece.spriteView->sprite()->name();
    // Looks below the piece for pictures held elsewhere. If that finds nothing the answer is
    // empty, as the skeleton cases expect.
    if (const auto* shown = piece.gameObject().GetComponentInChildren<SpriteRenderer>())
        if (shown->sprite()) return shown->sprite()->name();
    return {};
}

// Empty when the piece has no skeleton object and also when that object lacks the component, so
// cases shown by a picture can expect an empty skin.
std::string Skin(const Item& piece) {
    if (!piece.goSpineSprite) return {};
    auto* skeleton = piece.goSpineSprite->GetComponent<SkeletonAnimation>();
    return skeleton ? skeleton->skeleton().skinName() : std::string();
}

// Each row of the table fills just one of picture and skin, so the test also proves that the other
// look is absent.
struct CreationCase {
    const char* name;
    const char* token;
    ItemType kind;
    // Colours count from 1, while the numbers in picture and skin names often trail by one: C3 has
    // colour 3 and skin col2, F4 has colour 4 and picture fish3. Stones have colour 0.
    int color;
    const char* picture;  // "" for a piece shown by its skeleton
    const char* skin;     // "" for a piece shown by a picture
    bool pictureChild;    // shown on a "Sprite" child rather than its own renderer
};

void PrintTo(const CreationCase& c, std::ostream* out) {
    *out << c.name;
}

class PieceCreationTest : public test::BoardFixture,
                          public ::testing::WithParamInterface<CreationCase> {};

TEST_P(PieceCreationTest, MakesTheKindWithItsLook) {
    const CreationCase& c = GetParam();
    Build({c.token});
    app().Frame();  // the piece starts and builds its picture
    Item* piece = Piece(0, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->gameObject().name(), "Item " + std::string(ItemTypes::Name(c.kind)));
    EXPECT_EQ(piece->type, c.kind);
    EXPECT_EQ(piece->color, c.color);
    EXPECT_EQ(piece->node.get(), &Cell(0, 0));
    EXPECT_EQ(piece->transform().localPosition().z, Item::kDepth);
    EXPECT_EQ(Picture(*piece), c.picture);
    EXPECT_EQ(Skin(*piece), c.skin);
    // The same picture can sit in either place: s3 uses its own renderer, but s3/l1, under a lock,
    // gets a child.
    EXPECT_EQ(bool(piece->goSprite), c.pictureChild);
    EXPECT_FALSE(piece->showSpineAnimCreate) << "placed at build, so no creation animation";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PieceCreationTest,
    ::testing::Values(
        CreationCase{"Plain", "2", ItemType::Cookie2, 2, "f1", "", true},
        CreationCase{"ColumnBreaker", "C3", ItemType::Cookie3ColumnBreaker, 3, "", "col2", false},
        CreationCase{"RowBreaker", "R1", ItemType::Cookie1RowBreaker, 1, "", "row0", false},
        CreationCase{"Bomb", "B6", ItemType::Cookie6BombBreaker, 6, "", "bomb5", false},
        CreationCase{"ColourPiece", "S", ItemType::CookieRainbow, 0, "", "same", false},
        CreationCase{"FishOfColourFourShowsFish3", "F4", ItemType::Butterfly4, 4, "fish3", "",
                     true},
        CreationCase{"Egg", "E2", ItemType::Egg2, 2, "egg1", "", true},
        CreationCase{"TimeBomb", "T5", ItemType::Timebomb, 5, "timer_bomb4", "", false},
        CreationCase{"FirstCat", "K1", ItemType::Cat1, 1, "f12", "", true},
        CreationCase{"SecondCat", "K2", ItemType::Cat2, 2, "f13", "", true},
        CreationCase{"StoneKeepsItsOwnPicture", "s3", ItemType::Stone3Layer, 0, "stone3", "",
                     false},
        CreationCase{"StoneUnderALockGetsAChild", "s3/l1", ItemType::Stone3Layer, 0, "stone3", "",
                     true},
        CreationCase{"Coconut", "N2", ItemType::Coconut2Layer, 0, "move_stone2", "", true},
        CreationCase{"Monster", "M", ItemType::Monster, 99, "monster", "", true},
        CreationCase{"HardStoneByItsLayers", "H3", ItemType::HardStone, 0, "hardstone3", "", false},
        CreationCase{"ChocolateOfTwoLayers", "X2", ItemType::Chocolate, 0, "chocolate2", "",
                     false}),
    [](const ::testing::TestParamInfo<CreationCase>& param) {
        // GoogleTest builds the test's name from this, so each case name must be unique and hold
        // only letters, digits or underscores.
        return std::string(param.param.name);
    });

class PieceCreationRuleTest : public test::BoardFixture {};

TEST_F(PieceCreationRuleTest, ChocolateWithoutALayerCountHasOne) {
    Build({"X"});
    EXPECT_EQ(Piece(0, 0)->layerNumber, 1);
    app().Frame();
    EXPECT_EQ(Picture(*Piece(0, 0)), "chocolate1");
}

// GenerateItem makes nothing for EggRandom, although InstantiateItem in the next test accepts it;
// the two calls are not interchangeable.
TEST_F(PieceCreationRuleTest, NothingAndRandomEggsMakeNoPiece) {
    Build({"_ _"});
    Cell(0, 0).GenerateItem(ItemType::None);
    Cell(0, 1).GenerateItem(ItemType::EggRandom);
    EXPECT_FALSE(Cell(0, 0).item);
    EXPECT_FALSE(Cell(0, 1).item);
}

TEST_F(PieceCreationRuleTest, ARandomEggBecomesAnEggOfItsDrawnColour) {
    Build({"_"});
    Cell(0, 0).InstantiateItem(ItemType::EggRandom);
    Item* egg = Piece(0, 0);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->gameObject().name(), "Item EggRandom");
    EXPECT_TRUE(egg->IsEgg());
    // An egg kind's number is 60 plus its colour, so 62 must come with colour 2. The object's name
    // keeps the kind that was asked for, while type holds the one drawn.
    EXPECT_EQ(ItemTypes::Value(egg->type) - 60, egg->color);
}

TEST_F(PieceCreationRuleTest, RandomPiecesKeepToTheLevelsColours) {
    Build({"_"}, 3);
    std::set<ItemType> seen;
    // Were the three colours equally likely, 60 draws would miss a given one with a chance of
    // (2/3)^60, about 3 in 100 billion, so the full set can be demanded.
    for (int k = 0; k < 60; ++k) {
        Cell(0, 0).GenerateItem();
        seen.insert(Piece(0, 0)->type);
        // The removal is immediate so that the next draw finds an empty cell; a piece left there
        // can steer the draw, as the fish test below shows.
        GameObject::DestroyImmediate(&Piece(0, 0)->gameObject());
    }
    EXPECT_EQ(seen, (std::set<ItemType>{ItemType::Cookie1, ItemType::Cookie2, ItemType::Cookie3}));
}

TEST_F(PieceCreationRuleTest, ARandomPieceOnAFishIsAFishOfAnyColour) {
    Build({"F1"}, 2);
    std::set<int> colours;
    // Nothing is removed between draws, so each one falls on a fish. The level has 2 colours, yet
    // all 6 must turn up, so its limit does not bind this draw.
    for (int k = 0; k < 60; ++k) {
        Cell(0, 0).GenerateItem();
        ASSERT_TRUE(Piece(0, 0)->IsButterfly());
        colours.insert(Piece(0, 0)->color);
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(PieceCreationRuleTest, TimeBombShowsItsCountdown) {
    Build({"T4"}, 6, [](LevelLoader& level) {
        // Two entries feed two places: this one becomes the piece's counter, 7, and the matrix
        // entry picks the digit picture, num12. The differing numbers show which is used where.
        level.timebombValue[0] = "7";
        level.timebommValueMatrix[0][0] = "12";
    });
    Item* bomb = Piece(0, 0);
    EXPECT_EQ(bomb->timebombNumber, 7);
    Transform* digit = bomb->transform().Find("timer_bomb/bomb_timer_frame/num");
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->gameObject().GetComponent<SpriteRenderer>()->sprite()->name(), "num12");
}

TEST_F(PieceCreationRuleTest, ATimeBombWithoutAWholeCountdownIsNotMade) {
    Build({"T4"}, 6, [](LevelLoader& level) { level.timebombValue[0] = "soon"; });
    EXPECT_FALSE(Cell(0, 0).item);
    EXPECT_EQ(log.Count(Log::Level::Error, {"countdown"}), 1);
}

TEST_F(PieceCreationRuleTest, ASpawnThatMakesNoPieceStartsNothingFalling) {
    Build({"_"});
    Cell(0, 0).SpawnItemByList({ItemType::None});
    EXPECT_FALSE(Cell(0, 0).item);
    EXPECT_EQ(board().DroppingItem(), 0);
    Cell(0, 0).SpawnItemByList({ItemType::Cookie4});
    ASSERT_TRUE(Cell(0, 0).item);
    EXPECT_TRUE(Piece(0, 0)->dropping);
    EXPECT_EQ(board().DroppingItem(), 1);
    // The new piece starts one cell height above its cell and has to fall into it.
    EXPECT_FLOAT_EQ(Piece(0, 0)->transform().position().y,
                    Cell(0, 0).transform().position().y + board().nodeSize);
}

TEST_F(PieceCreationRuleTest, LayeredBlockerNextLayerComesFromItsPicture) {
    Build({"_"});
    // A layer of -1 gives no piece, while 2 gives a hard stone with two layers and the picture
    // hardstone2. No frame runs before the picture is read, so the call itself must set it.
    Cell(0, 0).InstantiateItem(ItemType::Chocolate, 0, -1);
    EXPECT_FALSE(Cell(0, 0).item);
    Cell(0, 0).InstantiateItem(ItemType::HardStone, 0, 2);
    Item* stone = Piece(0, 0);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->layerNumber, 2);
    EXPECT_EQ(stone->spriteView->sprite()->name(), "hardstone2");
    EXPECT_NE(stone->GetComponent<Animator>(), nullptr);
}

}  // namespace
}  // namespace crumble
