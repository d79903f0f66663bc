/*
 * Checks what Item::CombineSwap sets off for each pair of pieces, whichever of the two was
 * dragged. Each PairCase is drawn into the top left corner of a small board, swapped once, and
 * judged by the Outcome it names. Most outcomes can be read from flags on the pieces and the board
 * right after the call, while the colour piece's conversion and the double colour piece need some
 * frames first. RainbowBombTest follows one conversion further, until a piece on the board has
 * really changed.
 */
#include <string>
#include <tuple>
#include <vector>

#include "pieces/BoardFixture.h"

namespace crumble {
namespace {

// What a special swap makes of its pair, seen right after the eight
// combinations ran (the colour piece's conversion: once it has chosen its targets).
enum class Outcome {
    Nothing,          // no combination knows the pair
    RainbowClears,    // the board clears the partner's colour
    RainbowConverts,  // the board turns the partner's colour into the partner's kind
    TwoRainbows,      // the board's two-colour-piece wave
    LineSweeps,       // the line breaker goes with its own direction
    BombArmed,        // the bomb is armed and blasts from its timer
    TwoBombsArmed,    // both bombs armed with the larger blast
    CrossSweep,       // the dragged breaker sweeps row and column; the partner is plain
    BigCross,         // the dragged piece fires the big cross; the partner is plain
};

// One pair and its expected outcome. The pieces are written in the board drawing's own notation,
// and the outcome has to hold for both drag directions.
struct PairCase {
    const char* name;
    const char* first;   // drawn at (0, 0)
    const char* second;  // drawn at (0, 1)
    Outcome outcome;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

// The partner colour is 2; one more piece of it stands at (1, 2).
std::vector<std::string> PairBoard(const PairCase& c) {
    // Apart from the pair, colour 2 appears only at (1, 2), so that cell alone shows which colour
    // was hit. The fixed pieces form no line of three, so no match among them can disturb the
    // result.
    return {std::string(c.first) + " " + c.second + " 3 4", "5 6 2 3", "4 3 5 6"};
}

// The bool in the parameter tells whether the piece at (0, 0) or the one at (0, 1) is the dragged
// one.
class SwapCombinationTest : public test::BoardFixture,
                            public ::testing::WithParamInterface<std::tuple<PairCase, bool>> {
protected:
    // Finds the piece with a given trait in either drag order. Only a is tested and b is returned
    // otherwise, so the caller must know that one of them qualifies; if both do, a wins.
    Item* Of(Item* a, Item* b, bool (Item::*test)() const) { return (a->*test)() ? a : b; }

    // Covers every way a piece can be set off here: its own destruction, an armed bomb, a firing
    // colour piece, and being marked as a colour piece's target.
    void ExpectNothingFired(const Item& piece) {
        EXPECT_FALSE(piece.destroying);
        EXPECT_FALSE(piece.isSecondBomb);
        EXPECT_FALSE(piece.rainbowDestroying);
        EXPECT_FALSE(piece.destroyingRainbow);
    }

    // The kind becomes Cookie1 whatever the colour was. In ColumnColumn with the first piece
    // dragged, the partner C2 ends as a Cookie1 that still has colour 2.
    void ExpectPlain(const Item& partner, int colourBefore) {
        EXPECT_EQ(partner.type, ItemType::Cookie1);
        EXPECT_EQ(partner.effect, BreakerEffect::None);
        EXPECT_EQ(partner.color, colourBefore) << "only the kind and the effect change";
        EXPECT_FALSE(partner.destroying);
    }
};

TEST_P(SwapCombinationTest, FiresWhatThePairMakes) {
    const auto& [c, firstDragged] = GetParam();
    Build(PairBoard(c));
    Item* dragged = firstDragged ? Piece(0, 0) : Piece(0, 1);
    Item* partner = firstDragged ? Piece(0, 1) : Piece(0, 0);
    // Read before the swap, because CombineSwap may rewrite the partner and ExpectPlain needs the
    // earlier value.
    const int partnerColour = partner->color;
    Item::CombineSwap(dragged, partner);
    Board& b = board();
    switch (c.outcome) {
        case Outcome::Nothing:
            ExpectNothingFired(*dragged);
            ExpectNothingFired(*partner);
            // Matters for the colour piece with a coconut or a cat: such a pair must not start the
            // board's clearing either.
            EXPECT_FALSE(b.inRainbowDestroy);
            break;
        case Outcome::RainbowClears: {
            Item* rainbow = Of(dragged, partner, &Item::IsCookieRainbow);
            Item* other = rainbow == dragged ? partner : dragged;
            EXPECT_TRUE(rainbow->rainbowDestroying);
            EXPECT_TRUE(b.inRainbowDestroy);
            EXPECT_TRUE(other->destroyingRainbow)
                << "the partner is one of its own colour's targets";
            EXPECT_TRUE(Piece(1, 2)->destroyingRainbow)
                << "the partner's colour is the one cleared";
            // This neighbour has colour 3, so a mark on it would mean that the wrong colour, or
            // every colour, was chosen.
            EXPECT_FALSE(Piece(0, 2)->destroyingRainbow);
            break;
        }
        case Outcome::RainbowConverts: {
            Item* rainbow = Of(dragged, partner, &Item::IsCookieRainbow);
            Item* breaker = rainbow == dragged ? partner : dragged;
            EXPECT_TRUE(rainbow->rainbowDestroying);
            EXPECT_TRUE(b.inRainbowDestroy);
            EXPECT_EQ(rainbow->effect, BreakerEffect::None);
            // A line breaker already carries its own direction at this point. Bombs come through
            // this case too and skip the check, as they have no direction.
            if (breaker->IsColOrRowBreaker()) {
                EXPECT_EQ(breaker->effect, Item::IsRomBreaker(breaker->type)
                                               ? BreakerEffect::Row
                                               : BreakerEffect::Column);
            }
            // The board picks its targets some frames after the swap. A negative result means the
            // list stayed empty for all 30 frames, and the assert stops the test before the list
            // is read.
            ASSERT_GE(FramesUntil([&] { return !b.changeItemsList.empty(); }, 30), 0);
            EXPECT_FALSE(breaker->destroyingRainbow) << "converted targets carry no mark";
            std::vector<Item*> targets;
            for (const Ref<Item>& target : b.changeItemsList) targets.push_back(target.get());
            // Vector equality checks order and completeness: the breaker itself comes first, then
            // the piece at (1, 2), and the colour piece is not among them.
            EXPECT_EQ(targets, (std::vector<Item*>{breaker, Piece(1, 2)}));
            break;
        }
        case Outcome::TwoRainbows:
            EXPECT_TRUE(b.inRainbowDestroy);
            EXPECT_TRUE(b.changeItemsList.empty()) << "no single colour-piece effect";
            // The board is flagged at once, but the wave itself starts later, so up to 60 frames
            // are allowed for it.
            ASSERT_GE(FramesUntil([&] { return b.inBreakerEffect; }, 60), 0) << "the wave grows";
            break;
        case Outcome::LineSweeps: {
            // Just one of the pair is a line breaker in these cases, so Of gives the same piece in
            // both drag orders.
            Item* breaker = Of(dragged, partner, &Item::IsColOrRowBreaker);
            Item* other = breaker == dragged ? partner : dragged;
            EXPECT_TRUE(breaker->destroying);
            EXPECT_EQ(breaker->effect, Item::IsRomBreaker(breaker->type) ? BreakerEffect::Row
                                                                         : BreakerEffect::Column);
            // The partner gets no effect and is not destroyed by the swap itself, even if it is a
            // fish, an egg or a time bomb.
            EXPECT_EQ(other->effect, BreakerEffect::None);
            EXPECT_FALSE(other->destroying);
            break;
        }
        case Outcome::BombArmed: {
            Item* bomb = Of(dragged, partner, &Item::IsBombBreaker);
            Item* other = bomb == dragged ? partner : dragged;
            EXPECT_TRUE(bomb->isSecondBomb);
            // A single armed bomb has range 2; two bombs swapped together get 3 each, as the next
            // case checks.
            EXPECT_EQ(bomb->bombRange, 2);
            EXPECT_FALSE(bomb->destroying) << "an armed bomb blasts from its own timer";
            ExpectNothingFired(*other);
            break;
        }
        case Outcome::TwoBombsArmed:
            // Both bombs must be armed, so neither the drag direction nor Of plays a part here.
            for (const Item* bomb : {dragged, partner}) {
                EXPECT_TRUE(bomb->isSecondBomb);
                EXPECT_EQ(bomb->bombRange, 3);
            }
            break;
        case Outcome::CrossSweep:
            // The dragged piece takes the cross whichever way it pointed before: in ColumnRow it
            // is the column breaker in one run and the row breaker in the other.
            EXPECT_EQ(dragged->effect, BreakerEffect::Cross);
            EXPECT_TRUE(dragged->destroying);
            ExpectPlain(*partner, partnerColour);
            break;
        case Outcome::BigCross:
            // The dragged piece may be the bomb or the line breaker, and the result is the same.
            // The other one loses its power, so the pair fires once and not twice.
            EXPECT_EQ(dragged->effect, BreakerEffect::BigCross);
            EXPECT_TRUE(dragged->destroying);
            EXPECT_TRUE(b.inBigCross);
            ExpectPlain(*partner, partnerColour);
            break;
    }
}

// Combine runs each of the 30 pairs with both values of the bool, which makes 60 tests. A pair
// therefore needs listing in one order only.
INSTANTIATE_TEST_SUITE_P(
    EveryPair, SwapCombinationTest,
    ::testing::Combine(
        ::testing::Values(PairCase{"RainbowPlain", "S", "2", Outcome::RainbowClears},
                          PairCase{"RainbowFish", "S", "F2", Outcome::RainbowClears},
                          PairCase{"RainbowEgg", "S", "E2", Outcome::RainbowClears},
                          PairCase{"RainbowTimeBomb", "S", "T2", Outcome::RainbowClears},
                          PairCase{"RainbowRainbow", "S", "S", Outcome::TwoRainbows},
                          PairCase{"RainbowBomb", "S", "B2", Outcome::RainbowConverts},
                          PairCase{"RainbowColumn", "S", "C2", Outcome::RainbowConverts},
                          PairCase{"RainbowRow", "S", "R2", Outcome::RainbowConverts},
                          PairCase{"RainbowCoconut", "S", "N2", Outcome::Nothing},
                          PairCase{"RainbowCat", "S", "K1", Outcome::Nothing},
                          PairCase{"ColumnPlain", "C1", "2", Outcome::LineSweeps},
                          PairCase{"RowPlain", "R1", "2", Outcome::LineSweeps},
                          PairCase{"ColumnCoconut", "C1", "N2", Outcome::LineSweeps},
                          PairCase{"RowCat", "R1", "K1", Outcome::LineSweeps},
                          PairCase{"ColumnFish", "C1", "F2", Outcome::LineSweeps},
                          PairCase{"RowEgg", "R1", "E2", Outcome::LineSweeps},
                          PairCase{"ColumnTimeBomb", "C1", "T2", Outcome::LineSweeps},
                          PairCase{"ColumnColumn", "C1", "C2", Outcome::CrossSweep},
                          PairCase{"RowRow", "R1", "R2", Outcome::CrossSweep},
                          PairCase{"ColumnRow", "C1", "R2", Outcome::CrossSweep},
                          PairCase{"BombPlain", "B1", "2", Outcome::BombArmed},
                          PairCase{"BombCoconut", "B1", "N2", Outcome::BombArmed},
                          PairCase{"BombCat", "B1", "K1", Outcome::BombArmed},
                          PairCase{"BombFish", "B1", "F2", Outcome::BombArmed},
                          PairCase{"BombEgg", "B1", "E2", Outcome::BombArmed},
                          PairCase{"BombTimeBomb", "B1", "T2", Outcome::BombArmed},
                          PairCase{"BombBomb", "B1", "B2", Outcome::TwoBombsArmed},
                          PairCase{"BombColumn", "B1", "C2", Outcome::BigCross},
                          PairCase{"BombRow", "B1", "R2", Outcome::BigCross},
                          PairCase{"PlainPlain", "1", "2", Outcome::Nothing}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PairCase, bool>>& param) {
        // The suffix keeps the two runs of a pair apart, as test names within a suite must be
        // unique.
        return std::string(std::get<0>(param.param).name) +
               (std::get<1>(param.param) ? "_FirstDragged" : "_SecondDragged");
    });

// A colour piece with a bomb of colour 4 hands the board the bomb's own kind
// and colour, whichever of the two was dragged.
class RainbowBombTest : public test::BoardFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RainbowBombTest, ConvertsThePiecesOfItsColourIntoThatBomb) {
    // Colour 4 appears twice, in the bomb and in the plain piece at (0, 3), so that plain piece is
    // the one to watch for the conversion.
    Build({"S B4 1 4", "2 3 1 2"});
    Item* bomb = Piece(0, 1);
    Item* rainbow = Piece(0, 0);
    // True drags the bomb onto the colour piece, false the other way round. Both must end in the
    // same conversion.
    if (GetParam())
        Item::CombineSwap(bomb, rainbow);
    else
        Item::CombineSwap(rainbow, bomb);
    // The piece is looked up again on every frame, so the wait does not depend on whether the
    // conversion changes it in place or puts a new one in its cell.
    ASSERT_GE(FramesUntil([&] { return Piece(0, 3)->type != ItemType::Cookie4; }, 120), 0);
    EXPECT_EQ(Piece(0, 3)->type, ItemType::Cookie4BombBreaker);
    // Kind and colour are separate fields, so a converted piece is checked for both: the bomb's
    // kind and the bomb's colour 4.
    EXPECT_EQ(Piece(0, 3)->color, 4);
}

INSTANTIATE_TEST_SUITE_P(EitherDragged, RainbowBombTest, ::testing::Bool());

}  // namespace
}  // namespace crumble
