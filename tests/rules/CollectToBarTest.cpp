#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Board.h"
#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "pieces/Jelly.h"
#include "platform/ui/Text.h"
#include "rules/CollectFlight.h"
#include "services/Configure.h"
#include "ui/ingame/UITarget.h"

namespace crumble::test {
namespace {

// A level on the whole play screen whose flights land on the real target bar.
class CollectToBar : public PlayFixture {
protected:
    Board& Open(const std::vector<std::string>& rows, const std::vector<GameTarget>& targets) {
        return Play(rows, 6, [&targets](LevelLoader& model) {
            for (const GameTarget& target : targets) model.AddTarget(target);
        });
    }
    static GameTarget Line(int amount) {
        return {GameTargetType::Line, GameTarget::kColourless, amount,
                std::string(Configure::TargetLinePrefab)};
    }
    static GameTarget Stone(int amount) {
        return {GameTargetType::Stone, 0, amount, std::string(Configure::Stone1)};
    }
    GameTarget& Target(int index) {
        return *level().gameTargetData[static_cast<std::size_t>(index)];
    }
    UITarget& Bar() { return *board().targetUI; }
};

const std::vector<std::string> kLineInTheMiddle = {"1 2 1", "2 C3 2", "1 2 1"};

// The model drops at collection; the bar's own counter when the icon lands on
// its slot, after the arc's time (the frame after the step that passed it).
TEST_F(CollectToBar, AnIconFliesItsArcAndTicksTheBarOnArrival) {
    Board& board = Open(kLineInTheMiddle, {Line(3)});
    Item* piece = Piece(1, 1);
    const Vector3 from = piece->transform().position();
    board.CollectItem(piece);
    EXPECT_EQ(Target(0).amount, 2);
    EXPECT_EQ(Bar().CountOf(0), 3);
    EXPECT_EQ(piece->transform().localScale(), Vector3::zero());
    ASSERT_EQ(board.listFlyingCollectableItem.size(), 1u);
    const Ref<GameObject> icon = board.listFlyingCollectableItem.front();
    const auto slot = Bar().GetTargetItemPosition(Target(0));
    ASSERT_TRUE(slot);
    const CollectFlight arc({from.x, from.y, -19}, {slot->x, slot->y, -19}, 15, 3);
    const int expected = static_cast<int>(std::ceil(arc.duration() * 60));
    Vector3 last = icon->transform().position();
    Vector3 lastScale = icon->transform().localScale();
    const int frames = FramesUntil([&] {
        if (icon) {
            last = icon->transform().position();
            lastScale = icon->transform().localScale();
        }
        return board.listFlyingCollectableItem.empty();
    });
    EXPECT_NEAR(frames, expected, 1);
    // The last place seen is the step before the landing: within a frame's
    // travel at the arc's speed (15 units a second) of the slot.
    constexpr float kOneStep = 15.0f / 60;
    EXPECT_NEAR(last.x, slot->x, kOneStep);
    EXPECT_NEAR(last.y, slot->y, kOneStep);
    EXPECT_EQ(last.z, -19);
    EXPECT_LT(lastScale.x, 1);  // it shrinks over the last stretch
    EXPECT_EQ(Bar().CountOf(0), 2);
    EXPECT_EQ(Target(0).amount, 2);
    Frames(1);
    EXPECT_FALSE(icon);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// The arrival that meets the last target keeps the board resolving from
// 0.52 s later on; until it lands, nothing is started.
TEST_F(CollectToBar, TheArrivalThatCompletesTheLevelRepeatsTheResolvePass) {
    Board& board = Open(kLineInTheMiddle, {Line(1)});
    board.CollectItem(Piece(1, 1));
    EXPECT_TRUE(board.IsLevelComplete());
    EXPECT_GE(FramesUntil([&board] { return board.listFlyingCollectableItem.empty(); }), 1);
    EXPECT_FALSE(board.IsInvoking("FindMatches"));
    Frames(30);
    EXPECT_FALSE(board.IsInvoking("FindMatches"));
    Frames(2);
    EXPECT_TRUE(board.IsInvoking("FindMatches"));
    EXPECT_EQ(board.matchCount, 0);
}

// Things without an icon show on the bar at once.
TEST_F(CollectToBar, AThingWithoutAnIconShowsAtOnce) {
    Board& board = Open({"1 2 1", "2 s1 2", "1 2 1"}, {Stone(3)});
    board.CollectItem(Piece(1, 1));
    EXPECT_TRUE(board.listFlyingCollectableItem.empty());
    EXPECT_EQ(Target(0).amount, 2);
    EXPECT_EQ(Bar().targetItems[0]->GetComponentInChildren<Text>(true)->text(), "2");
}

// A bar that goes while an icon flies: the icon lands nowhere and is
// dropped, and the board goes on.
TEST_F(CollectToBar, AnIconWhoseBarHasGoneIsDropped) {
    Board& board = Open(kLineInTheMiddle, {Line(3)});
    board.CollectItem(Piece(1, 1));
    const Ref<GameObject> icon = board.listFlyingCollectableItem.front();
    Frames(5);
    GameObject::Destroy(&Bar().gameObject());
    EXPECT_GE(FramesUntil([&board] { return board.listFlyingCollectableItem.empty(); }), 0);
    Frames(1);
    EXPECT_FALSE(icon);
    EXPECT_EQ(Target(0).amount, 2);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// The freed bear holds the board's refill while it flies, shrinks toward a
// fifth of its size, and counts when it lands.
TEST_F(CollectToBar, AFreedBearHoldsTheBoardUntilItLands) {
    Board& board = Play({"1 2 1", "2 1 2", "3/j1 1/j1 3"}, 6, [](LevelLoader& model) {
        for (int k = 0; k < 9; ++k) model.bearLayerData.emplace_back("0", std::nullopt, k);
        model.bearLayerData[6].type = "a";
        model.AddTarget(GameTarget(GameTargetType::Bear, GameTarget::kColourless, 1,
                                   std::string(Configure::JellyBear)));
    });
    Cell(2, 0).JellyExplode();
    Cell(2, 1).JellyExplode();
    const int released = FramesUntil([&board] { return board.FlyingItem() > 0; });
    EXPECT_NEAR(released, 30, 1);
    EXPECT_EQ(Target(0).amount, 1);
    Frames(5);
    EXPECT_EQ(board.FlyingItem(), 1);
    EXPECT_GE(FramesUntil([&board] { return board.FlyingItem() == 0; }), 1);
    EXPECT_EQ(Target(0).amount, 0);
    EXPECT_TRUE(
        Bar().targetItems[0]->transform().Find(UITarget::kTickName)->gameObject().activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// Every departing cat's icon flies, also once its target is met; the model
// stops at 0.
TEST_F(CollectToBar, EveryDepartingCatsIconFlies) {
    Board& board =
        Open({"1 2 1", "2 1 2", "K1 K1 3"},
             {GameTarget(GameTargetType::Cat, ItemType::Cat1, 1, 1, std::string(Configure::Cat1))});
    EXPECT_GE(FramesUntil([&board] { return !board.listFlyingCollectableItem.empty(); }), 30);
    EXPECT_EQ(board.listFlyingCollectableItem.size(), 2u);
    EXPECT_EQ(Target(0).amount, 0);
    EXPECT_GE(FramesUntil([&board] { return board.listFlyingCollectableItem.empty(); }), 1);
    EXPECT_EQ(Bar().CountOf(0), -1);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

}  // namespace
}  // namespace crumble::test
