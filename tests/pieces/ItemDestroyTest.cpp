/*
 * Follows a piece from the call that removes it to the frame in which its cell changes. Destroy
 * either starts a removal that lasts kRemovalFrames, spends the hit on a lock, oil or shell, or
 * refuses. While a removal runs, the piece stays marked as destroying and the board counts it.
 * Other entry points are DestroyByCombine for groups, TimebombBomb for an instant blast and OnHit
 * for hits from the side. The tests advance the game by counted frames, so durations are checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/DestroyFixture.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/Oil.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble::test {
namespace {

using ItemDestroyTest = DestroyFixture;

// --- plain removal ------------------------------------------------------------------------

TEST_F(ItemDestroyTest, PlainPieceShrinksThenLeavesItsCellAfterTheRemovalTime) {
    Board& board = Build({"1 2 3"});
    Item* piece = Piece(0, 1);
    // Once the removal is over the raw pointer dangles, so only this reference, which turns false
    // with the object, may be asked about the piece.
    const Ref<Item> watched(piece);
    piece->Destroy();
    EXPECT_TRUE(piece->destroying);
    EXPECT_EQ(board.DestroyingItem(), 1);
    EXPECT_EQ(Piece(0, 1), piece) << "the cell keeps the piece while it shrinks";
    const int frames = FramesUntil([&] { return Piece(0, 1) == nullptr; });
    EXPECT_EQ(frames, kRemovalFrames);
    // The cell is emptied first. The board's count and the object itself are looked at one frame
    // later.
    Frames(1);
    EXPECT_EQ(board.DestroyingItem(), 0);
    EXPECT_FALSE(watched) << "the piece's object is gone";
}

TEST_F(ItemDestroyTest, SecondDestroyWhileRemovingDoesNothing) {
    Board& board = Build({"1 2 3"});
    Item* piece = Piece(0, 0);
    piece->Destroy();
    Frames(3);
    // Even a forced call must not start again: the piece is counted once, and the wait below is
    // what was left of the first removal, not a full one.
    piece->Destroy(true, true);
    EXPECT_EQ(board.DestroyingItem(), 1);
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames - 3);
}

// The end of a removal may clear the cell only if the cell still holds the piece being removed.
// Without that test the newcomer, placed two frames into the removal, would vanish when the old
// piece's time runs out.
TEST_F(ItemDestroyTest, CompletionLeavesACellThatTookAnotherPiece) {
    Build({"1 2 3"});
    Item* old = Piece(0, 0);
    old->Destroy();
    Frames(2);
    Cell(0, 0).GenerateItem(ItemType::Cookie5);
    Item* newcomer = Piece(0, 0);
    ASSERT_NE(newcomer, old);
    Frames(kRemovalFrames);
    EXPECT_EQ(Piece(0, 0), newcomer);
}

// K1 and S refuse a hit when bare but accept one under a lock or oil, because the marker takes
// that hit and the piece itself is not removed.
TEST_F(ItemDestroyTest, DestroyableTable) {
    struct Row {
        const char* token;
        bool destroyable;
    };
    const std::vector<Row> rows = {
        {"3", true},  {"C3", true},   {"B3", true},   {"s2", true}, {"K1", false}, {"K1/l1", true},
        {"S", false}, {"S/l1", true}, {"S/o1", true}, {"M", false}, {"H2", true},  {"X", true},
    };
    for (const Row& row : rows) {
        Build({row.token});
        EXPECT_EQ(Piece(0, 0)->Destroyable(), row.destroyable) << row.token;
    }
}

TEST_F(ItemDestroyTest, CollectableCatIsRemovedOnlyByForce) {
    Build({"K1 2"});
    Item* cat = Piece(0, 0);
    cat->Destroy();
    EXPECT_FALSE(cat->destroying);
    // The first argument is the force flag. The refused call before it left no trace, so the
    // forced removal takes its full time.
    cat->Destroy(true);
    EXPECT_TRUE(cat->destroying);
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames);
}

// --- the peel table: what the cell holds once a removal has started ---------------------------

struct PeelCase {
    const char* name;
    ItemType kind;
    int layers;
    ItemType after;  // the cell's piece once the removal has started
    int layersAfter;
};

TEST_F(ItemDestroyTest, PeelTable) {
    const std::vector<PeelCase> cases = {
        {"stone 1", ItemType::Stone1Layer, -1, ItemType::None, -1},
        {"stone 3", ItemType::Stone3Layer, -1, ItemType::Stone2Layer, -1},
        {"stone 5", ItemType::Stone5Layer, -1, ItemType::Stone4Layer, -1},
        {"oil stone", ItemType::StoneOil, -1, ItemType::None, -1},
        {"movable stone 1", ItemType::MoveStaticStone1, -1, ItemType::None, -1},
        {"movable stone 3", ItemType::MoveStaticStone3, -1, ItemType::MoveStaticStone2, -1},
        {"coconut 1", ItemType::Coconut1Layer, -1, ItemType::None, -1},
        {"coconut 2", ItemType::Coconut2Layer, -1, ItemType::Coconut1Layer, -1},
        {"coconut 5", ItemType::Coconut5Layer, -1, ItemType::Coconut4Layer, -1},
        {"chocolate 1", ItemType::Chocolate, 1, ItemType::None, -1},
        {"chocolate 2", ItemType::Chocolate, 2, ItemType::Chocolate, 1},
        {"hard stone 1", ItemType::HardStone, 1, ItemType::None, -1},
        {"hard stone 3", ItemType::HardStone, 3, ItemType::HardStone, 2},
    };
    for (const PeelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The underscore leaves cell (0, 1) empty in the picture, and the second list fills it
        // with the kind under test.
        BuildWith({"1 _ 2"}, {{0, 1, c.kind, c.layers}});
        Item* old = Piece(0, 1);
        ASSERT_NE(old, nullptr);
        ASSERT_EQ(old->type, c.kind);
        old->Destroy();
        // The next layer is already in the cell one frame after the hit, long before the old piece
        // has finished shrinking.
        Frames(1);
        EXPECT_EQ(KindAt(0, 1), c.after);
        if (c.after != ItemType::None) {
            // The next layer is a new object, so a pointer kept from before the hit refers to the
            // outgoing piece.
            EXPECT_NE(Piece(0, 1), old);
            EXPECT_EQ(Piece(0, 1)->layerNumber, c.layersAfter);
        }
        // By now the old piece's removal has ended. It must not clear the cell, which has belonged
        // to the next layer since the start.
        Frames(kRemovalFrames);
        EXPECT_EQ(KindAt(0, 1), c.after) << "the completed removal leaves the next layer alone";
    }
}

// The peeled chocolate is replaced by a new piece with one layer, yet the outgoing one drops from
// 2 to 1 as well. Code that still holds the old piece during its removal therefore reads the
// lowered number.
TEST_F(ItemDestroyTest, TwoLayerChocolateAlsoLowersTheOldPiece) {
    BuildWith({"1 _"}, {{0, 1, ItemType::Chocolate, 2}});
    Item* old = Piece(0, 1);
    old->Destroy();
    Frames(1);
    EXPECT_EQ(old->layerNumber, 1);
}

// --- hidden pieces ----------------------------------------------------------------------------

TEST_F(ItemDestroyTest, HiddenPieceTable) {
    struct Row {
        const char* name;
        ItemType kind;
        int layers;
        bool reveals;
    };
    // A hidden piece comes out when the last layer goes, so a two-layer stone keeps it for later.
    // The oil stone has a single layer too, but never reveals what is hidden.
    const std::vector<Row> rows = {
        {"stone 1", ItemType::Stone1Layer, -1, true},
        {"chocolate 1", ItemType::Chocolate, 1, true},
        {"oil stone", ItemType::StoneOil, -1, false},
        {"stone 2", ItemType::Stone2Layer, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Index 1 in the hidden list is cell (0, 1), the second cell of the top row.
        BuildWith({"1 _ 2"}, {{0, 1, row.kind, row.layers}}, {{1, ItemType::Cookie4}});
        Item* old = Piece(0, 1);
        old->Destroy();
        Frames(1);
        if (row.reveals) {
            EXPECT_EQ(KindAt(0, 1), ItemType::Cookie4);
            // The entry is cleared as the piece comes out. If it stayed, the same cell could
            // reveal it a second time.
            EXPECT_EQ(level().hideConfigItemLayerData[1], ItemType::None) << "it comes out once";
            EXPECT_TRUE(old->useHideConfig);
        } else {
            EXPECT_NE(KindAt(0, 1), ItemType::Cookie4);
            // The entry must survive here, so that a later layer can still reveal it.
            EXPECT_EQ(level().hideConfigItemLayerData[1], ItemType::Cookie4);
        }
        Frames(kRemovalFrames);
        if (row.reveals) {
            EXPECT_EQ(KindAt(0, 1), ItemType::Cookie4) << "completion keeps it";
        }
    }
}

// --- eggs
// ------------------------------------------------------------------------------------------

TEST_F(ItemDestroyTest, EggHatchesAPlainPieceOfAnyColourOrItsNextKind) {
    // Slots are indexed by colour, 1 to 6, and slot 0 is unused by those colours. The level is
    // built with two colours, so a hit in slot 5 or 6 shows that the hatch ignores the level's
    // limit.
    std::vector<bool> seen(7, false);
    for (int seed = 0; seed < 60; ++seed) {
        Build({"E2 _"}, 2);
        // Seeding comes after Build, so whatever the build draws cannot shift the colour that
        // hatches.
        Random::Global().Seed(static_cast<std::uint64_t>(seed));
        Piece(0, 0)->Destroy();
        Frames(1);
        seen[static_cast<std::size_t>(Piece(0, 0)->color)] = true;
    }
    EXPECT_TRUE(seen[5] || seen[6]) << "colours beyond the level's two hatch too";

    Build({"E2 _"});
    Item* egg = Piece(0, 0);
    // A set next kind replaces the random hatch. It appears within a frame, unlike the next of a
    // plain piece, which waits for the end of the removal. The completion must then not make it
    // again.
    egg->SetNext(ItemType::Cookie3RowBreaker);
    egg->Destroy();
    Frames(1);
    EXPECT_EQ(KindAt(0, 0), ItemType::Cookie3RowBreaker);
    Frames(kRemovalFrames);
    EXPECT_EQ(KindAt(0, 0), ItemType::Cookie3RowBreaker) << "the egg's next is not made twice";
}

// --- next kinds and bombs that blast twice
// --------------------------------------------------------

TEST_F(ItemDestroyTest, NextKindIsMadeInTheCellWhenTheRemovalEnds) {
    Build({"3 _"});
    Item* piece = Piece(0, 0);
    piece->SetNext(ItemType::Cookie3ColumnBreaker);
    piece->Destroy();
    // One frame before the end the cell still holds the old piece, so the switch happens exactly
    // on the last frame.
    Frames(kRemovalFrames - 1);
    EXPECT_EQ(KindAt(0, 0), ItemType::Cookie3);
    Frames(1);
    EXPECT_EQ(KindAt(0, 0), ItemType::Cookie3ColumnBreaker);
}

TEST_F(ItemDestroyTest, ArmedBombRefusesUnforcedDestroyButNeighbourFlag) {
    Build({"B3 _"});
    Item* bomb = Piece(0, 0);
    // Arming sets isSecondBomb and makes the bomb's own kind its next, which is how a second bomb
    // comes to stand in the same cell after the first blast.
    bomb->SetToSecondBomb();
    ASSERT_TRUE(bomb->isSecondBomb);
    EXPECT_EQ(bomb->Next(), ItemType::Cookie3BombBreaker);
    // The second argument says whether neighbours are hit. It is stored inverted in
    // dontDestroyNeighbor before the refusal, so even a call that removes nothing changes the
    // flag.
    bomb->Destroy(false, false);
    EXPECT_FALSE(bomb->destroying);
    EXPECT_TRUE(bomb->dontDestroyNeighbor) << "the flag is written on every call";
    EXPECT_FALSE(bomb->Destroyable());
}

TEST_F(ItemDestroyTest, BombBlastsTwiceKeepingItsRange) {
    Board& board = Build({"B3 _"});
    Item* bomb = Piece(0, 0);
    bomb->bombRange = 3;
    bomb->SetToSecondBomb();
    // Force is needed because an armed bomb refuses a plain Destroy.
    bomb->Destroy(true, false);
    Frames(kRemovalFrames);
    Item* copy = Piece(0, 0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, bomb);
    EXPECT_EQ(copy->type, ItemType::Cookie3BombBreaker);
    // The copy starts out armed but without a next kind, and that ends the chain: its own removal
    // leaves the cell empty. The range of 3 has to be carried over, since the copy is a new
    // object.
    EXPECT_TRUE(copy->isSecondBomb);
    EXPECT_EQ(copy->bombRange, 3);
    EXPECT_EQ(copy->Next(), ItemType::None);
    copy->SetToSecondBomb();
    EXPECT_EQ(copy->Next(), ItemType::None) << "an armed copy is not armed again";
    copy->Destroy(true, false);
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames);
    Frames(1);
    EXPECT_EQ(board.DestroyingItem(), 0);
}

// Only a bare bomb can be armed. A lock, oil or a shell over it prevents that, as does being any
// other kind, here a column breaker and a plain piece.
TEST_F(ItemDestroyTest, SetToSecondBombTable) {
    struct Row {
        const char* token;
        bool arms;
    };
    const std::vector<Row> rows = {
        {"B3", true}, {"B3/l1", false}, {"B3/o1", false}, {"C3", false}, {"3", false},
    };
    for (const Row& row : rows) {
        Build({row.token});
        Item* piece = Piece(0, 0);
        piece->SetToSecondBomb();
        EXPECT_EQ(piece->isSecondBomb, row.arms) << row.token;
    }
    Build({"B3"});
    Shell(*Piece(0, 0), 1);
    Piece(0, 0)->SetToSecondBomb();
    EXPECT_FALSE(Piece(0, 0)->isSecondBomb) << "a bomb in a moving-oil shell";
}

// --- the special effect a removal fires
// ------------------------------------------------------------

TEST_F(ItemDestroyTest, RemovalFiresTheEffectOfItsKindOrItsSetEffect) {
    struct Row {
        const char* name;
        const char* centre;
        BreakerEffect effect;
        const char* rowAfter;     // row 2's first pieces once it settled, '#' still there
        const char* columnAfter;  // column 2 likewise
    };
    // Position 2 of both strings is the centre, which always goes. A row sweep thus reads "....."
    // across and "##.##" down, a column sweep the reverse, and a piece that fires nothing leaves
    // "##.##" in both.
    const std::vector<Row> rows = {
        {"a row breaker sweeps its row", "R3", BreakerEffect::None, ".....", "##.##"},
        {"a column breaker sweeps its column", "C3", BreakerEffect::None, "##.##", "....."},
        {"a set effect wins over the kind", "C3", BreakerEffect::Row, ".....", "##.##"},
        {"a plain piece with a cross effect", "3", BreakerEffect::Cross, ".....", "....."},
        {"a plain piece fires nothing", "3", BreakerEffect::None, "##.##", "##.##"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The 6s on the right keep a move whatever the sweep takes (a 6 of
        // row 2 into column 4), so no reshuffle renews the pieces.
        Build({"1 2 4 5 6", "2 4 5 6 1", std::string("4 5 ") + row.centre + " 6 2", "5 6 1 2 6",
               "6 1 2 4 6"});
        // The original pieces are tracked by reference and not by cell, since falling pieces and
        // refills would make a swept row look full again.
        std::vector<Ref<Item>> inRow;
        std::vector<Ref<Item>> inColumn;
        for (int k = 0; k < 5; ++k) {
            inRow.emplace_back(Piece(2, k));
            inColumn.emplace_back(Piece(k, 2));
        }
        Item* centre = Piece(2, 2);
        // None leaves the choice to the piece's kind. A set effect wins, so the C3 given a Row
        // effect sweeps its row and spares its column.
        centre->effect = row.effect;
        centre->Destroy(true, true);
        // Three seconds give the sweep and the falls after it time to finish before the survivors
        // are counted.
        Frames(3 * App::kFramesPerSecond);
        std::string across;
        std::string down;
        for (int k = 0; k < 5; ++k) {
            across += inRow[static_cast<std::size_t>(k)] ? '#' : '.';
            down += inColumn[static_cast<std::size_t>(k)] ? '#' : '.';
        }
        EXPECT_EQ(across, row.rowAfter);
        EXPECT_EQ(down, row.columnAfter);
    }
}

// --- removal as a member of a group
// ---------------------------------------------------------------

TEST_F(ItemDestroyTest, GroupMemberFliesToTheCombinePointAndTheCarrierLandsFirst) {
    Build({"3 3 3"});
    Item* carrier = Piece(0, 1);
    Item* member = Piece(0, 0);
    const Vector3 point = Cell(0, 1).transform().position();
    // The carrier is the piece that holds a next kind. It already stands at the combine point, and
    // the new piece must be there before the other members arrive.
    carrier->SetNext(ItemType::Cookie3RowBreaker);
    carrier->DestroyByCombine(point);
    member->DestroyByCombine(point);
    EXPECT_TRUE(member->collected) << "a member is counted when its flight begins";
    // The carrier flies for 0.25 s, the others for 0.45 s.
    EXPECT_EQ(FramesUntil([&] { return KindAt(0, 1) == ItemType::Cookie3RowBreaker; }), 15);
    // FramesUntil counts from its own call. At 60 frames a second 0.45 s is 27 frames, and 15 of
    // them passed while waiting for the carrier, so 12 remain.
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), 27 - 15);
}

// A locked member does not take part in the flight. The lock absorbs the hit at once, so the piece
// is neither collected nor counted as being destroyed.
TEST_F(ItemDestroyTest, GroupMemberUnderALockStaysAndPeelsTheLock) {
    Board& board = Build({"3/l1 3 3"});
    Item* member = Piece(0, 0);
    member->DestroyByCombine(Cell(0, 1).transform().position());
    EXPECT_FALSE(Cell(0, 0).lockScript);
    EXPECT_FALSE(member->collected);
    EXPECT_EQ(board.DestroyingItem(), 0);
    // Waiting past a whole removal shows that nothing was merely delayed: the piece is still in
    // its cell and free to be hit again.
    Frames(kRemovalFrames + 10);
    EXPECT_EQ(Piece(0, 0), member);
    EXPECT_FALSE(member->destroying);
}

TEST_F(ItemDestroyTest, FishAndEggInAGroupAreRemovedInPlace) {
    Build({"F3 E3"});
    Item* fish = Piece(0, 0);
    Item* egg = Piece(0, 1);
    const Vector3 fishAt = fish->transform().position();
    // The combine point lies away from the fish, so any flight towards it would show as a changed
    // position five frames later.
    fish->DestroyByCombine(Vector3{5, 5, 0});
    egg->DestroyByCombine(Vector3{5, 5, 0});
    EXPECT_TRUE(fish->destroying);
    EXPECT_TRUE(egg->destroying);
    Frames(5);
    EXPECT_EQ(fish->transform().position(), fishAt);
}

// --- markers that take the hit meant for the piece
// ------------------------------------------------

struct MarkerCase {
    const char* token;
    // The digit in the token is the strength of the lock or oil, and each point of strength
    // absorbs one hit.
    int hitsBeforeThePiece;
};

TEST_F(ItemDestroyTest, LockAndOilTakeHitsEveryQuarterSecond) {
    const std::vector<MarkerCase> cases = {{"3/l2", 2}, {"3/l1", 1}, {"3/o2", 2}, {"3/o1", 1}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.token);
        Build({c.token, "_"});
        Item* piece = Piece(0, 0);
        for (int hit = 0; hit < c.hitsBeforeThePiece; ++hit) {
            piece->Destroy();
            // A hit on a marker sets the same flag as a real removal, but only for
            // kMarkerResetFrames. Meanwhile further hits are dropped, which stops one blast from
            // peeling two layers at once.
            EXPECT_TRUE(piece->destroying);
            Frames(kMarkerResetFrames - 1);
            piece->Destroy();  // inside the quarter second: nothing
            EXPECT_TRUE(piece->destroying);
            // This frame completes the quarter second counted from the first hit. The ignored call
            // one frame earlier did not restart the wait, or the flag would still be set.
            Frames(1);
            EXPECT_FALSE(piece->destroying) << "hit " << hit;
            EXPECT_EQ(Piece(0, 0), piece);
        }
        EXPECT_FALSE(Cell(0, 0).lockScript);
        EXPECT_FALSE(Cell(0, 0).oil);
        // With the marker gone the next hit reaches the piece itself and runs a normal removal.
        piece->Destroy();
        EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames);
    }
}

TEST_F(ItemDestroyTest, MarkerStrengthsStepDown) {
    Build({"3/l2 4/o2"});
    Piece(0, 0)->Destroy();
    Piece(0, 1)->Destroy();
    ASSERT_TRUE(Cell(0, 0).lockScript);
    ASSERT_TRUE(Cell(0, 1).oil);
    // Markers lose strength in place and at once, before any frame has run: Lock2 becomes Lock1,
    // and Oil2 becomes Oil1.
    EXPECT_EQ(Cell(0, 0).lockScript->type, LockType::Lock1);
    EXPECT_EQ(Cell(0, 1).oil->type, OilType::Oil1);
}

TEST_F(ItemDestroyTest, MovingOilShellLosesALayerPerHit) {
    Build({"3 _"});
    Item* piece = Piece(0, 0);
    // The shell belongs to the piece and not to the cell, but takes hits like a lock. With two
    // layers it goes from 2 to 1 to gone, and only the third hit removes the piece.
    MovableOil& shell = Shell(*piece, 2);
    piece->Destroy();
    EXPECT_EQ(shell.layerNumber, 1);
    EXPECT_EQ(FramesUntil([&] { return !piece->destroying; }), kMarkerResetFrames);
    piece->Destroy();
    EXPECT_FALSE(piece->movableOil);
    Frames(kMarkerResetFrames);
    piece->Destroy();
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames);
}

TEST_F(ItemDestroyTest, MovingOilShellStaysUprightWhileItsPieceTurns) {
    Build({"3 _"});
    Item* piece = Piece(0, 0);
    MovableOil& shell = Shell(*piece, 1);
    // The shell follows its piece around the board, yet its world angle must stay 0 while the
    // piece reads 30 from its cell.
    Cell(0, 0).transform().SetEulerAngles({0, 0, 30});  // the piece turns with its cell
    Frames(1);
    EXPECT_FLOAT_EQ(shell.transform().eulerAngles().z, 0);
    EXPECT_FLOAT_EQ(piece->transform().eulerAngles().z, 30);
}

// --- jelly under a removal
// ------------------------------------------------------------------------------

TEST_F(ItemDestroyTest, JellyUnderARemovalTable) {
    struct Row {
        const char* token;
        bool hit;
    };
    // A coconut reaches the jelly only with its last layer, so N1 hits it and N2 does not. The s1,
    // E3 and H1 pieces leave the jelly alone even though the removal is forced.
    const std::vector<Row> rows = {
        {"3/j1", true},  {"C3/j1", true},  {"R3/j1", true},  {"B3/j1", true},  {"F3/j1", true},
        {"N1/j1", true}, {"N2/j1", false}, {"s1/j1", false}, {"E3/j1", false}, {"H1/j1", false},
    };
    for (const Row& row : rows) {
        Build({row.token});
        Piece(0, 0)->Destroy(true);
        Frames(1);
        // A single jelly disappears when hit, so an empty reference means the hit arrived.
        EXPECT_EQ(!Cell(0, 0).jelly, row.hit) << row.token;
    }
}

TEST_F(ItemDestroyTest, DoubleJellyNeedsTwoHits) {
    Build({"_/j2"});
    // The first hit turns Jelly2 into Jelly1 in the same cell, and the second removes it. Both
    // take effect without a frame in between.
    Cell(0, 0).JellyExplode();
    ASSERT_TRUE(Cell(0, 0).jelly);
    EXPECT_EQ(Cell(0, 0).jelly->type, JellyType::Jelly1);
    Cell(0, 0).JellyExplode();
    EXPECT_FALSE(Cell(0, 0).jelly);
}

// --- time bombs, fireflies, factories
// -------------------------------------------------------------

TEST_F(ItemDestroyTest, TimeBombGoesOffAtOnceTakingLockAndOil) {
    Board& board = Build({"T3/l1o2 _"});
    Item* timebomb = Piece(0, 0);
    ASSERT_NE(timebomb, nullptr);
    // The blast bypasses Destroy and its one-marker-per-hit rule: piece, lock and double oil all
    // go within this call. No frame runs, and the bomb is neither collected nor counted as being
    // destroyed.
    timebomb->TimebombBomb();
    EXPECT_EQ(Piece(0, 0), nullptr);
    EXPECT_FALSE(Cell(0, 0).lockScript);
    EXPECT_FALSE(Cell(0, 0).oil);
    EXPECT_FALSE(timebomb->collected);
    EXPECT_EQ(board.DestroyingItem(), 0);
}

TEST_F(ItemDestroyTest, FireflyBoxLosesALayerPerHitAndGoesWithItsLast) {
    BuildWith({"_ 1"}, {{0, 0, ItemType::FireflyBox, 3}});
    Item* box = Piece(0, 0);
    ASSERT_NE(box, nullptr);
    const Ref<Item> watched(box);
    box->Destroy();
    EXPECT_FALSE(box->destroying) << "only side hits reach it";
    // Side hits need no pause between them, so two in the same frame take the box from 3 layers to
    // 1. The one that brings it to 0 starts an ordinary removal.
    box->OnHit();
    box->OnHit();
    EXPECT_EQ(box->layerNumber, 1);
    EXPECT_FALSE(box->destroying);
    box->OnHit();
    EXPECT_EQ(box->layerNumber, 0);
    EXPECT_TRUE(box->destroying);
    EXPECT_EQ(FramesUntil([&] { return Piece(0, 0) == nullptr; }), kRemovalFrames);
    Frames(1);
    EXPECT_FALSE(watched);
}

TEST_F(ItemDestroyTest, FactoryStepsItsBasketAndProducesOnTheThirdHit) {
    Board& board = BuildWith({"_ 1"}, {{0, 0, ItemType::Factory, -1, 2}});
    Item* factory = Piece(0, 0);
    ASSERT_NE(factory, nullptr);
    // Reads the basket's stage from the last character of its sprite name, so a name ending in '3'
    // gives 3. Zero stands for no basket or no picture.
    const auto stage = [&] {
        const auto* basket =
            factory->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
        return basket && basket->sprite() ? basket->sprite()->name().back() - '0' : 0;
    };
    ASSERT_EQ(stage(), 3);
    // At 60 frames a second 0.2 s is 12 frames, so 13 puts the next hit outside the window in
    // which it would be ignored.
    const int pause = 13;  // just over 0.2 s
    factory->OnHit();
    EXPECT_EQ(stage(), 2);
    factory->OnHit();
    EXPECT_EQ(stage(), 2) << "a hit within 0.2 s is ignored";
    Frames(pause);
    factory->OnHit();
    EXPECT_EQ(stage(), 1);
    Frames(pause);
    // The neighbour has to be hit before the factory. Its removal keeps the production waiting, so
    // inProducing is still set when the later hit is tried.
    Piece(0, 1)->Destroy();  // a removal under way holds the production back
    factory->OnHit();
    // The third counted hit refills the basket from stage 1 to 3 at once and starts a production,
    // which the board counts as a flying item until it is over.
    EXPECT_EQ(stage(), 3);
    EXPECT_TRUE(factory->inProducing);
    EXPECT_EQ(board.FlyingItem(), 1);
    Frames(pause);
    factory->OnHit();
    EXPECT_EQ(stage(), 3) << "hits during a production are ignored";
    EXPECT_GT(FramesUntil([&] { return !factory->inProducing; }), 0);
    EXPECT_EQ(board.FlyingItem(), 0);
    EXPECT_EQ(board.DestroyingItem(), 0);
}

}  // namespace
}  // namespace crumble::test
