#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Configure.h"
#include "ui/ingame/UITarget.h"

namespace crumble::test {
namespace {

const std::vector<std::string> kBoard = {"1 2 3", "2 3 1", "3 1 2"};

// The target bar of a level opened with `count` cookie targets of amount 5
// (or the given amounts).
class TargetBar : public PlayFixture {
protected:
    UITarget& Open(const std::vector<int>& amounts) {
        Play(kBoard, 6, [&amounts](LevelLoader& model) {
            int colour = 1;
            for (const int amount : amounts)
                model.AddTarget(GameTarget(GameTargetType::Cookie, colour++, amount,
                                           std::string(Configure::Cookie1)));
        });
        EXPECT_TRUE(board().targetUI);
        return *board().targetUI;
    }
    GameTarget& Target(int index) {
        return *level().gameTargetData[static_cast<std::size_t>(index)];
    }
    static GameObject& Icon(UITarget& bar, int index) {
        return *bar.targetItems[static_cast<std::size_t>(index)];
    }
    static Text& Count(UITarget& bar, int index) {
        return *Icon(bar, index).GetComponentInChildren<Text>(true);
    }
    static bool TickShown(UITarget& bar, int index) {
        return Icon(bar, index).transform().Find(UITarget::kTickName)->gameObject().activeSelf();
    }
    static Animator& Animation(UITarget& bar, int index) {
        return *Icon(bar, index).GetComponent<Animator>();
    }
};

// --- layout -----------------------------------------------------------------------------

class TargetBarLayout : public TargetBar, public ::testing::WithParamInterface<int> {};

// One icon per target, 64 units apart, the row centred on the bar.
TEST_P(TargetBarLayout, PlacesTheIconsSixtyFourUnitsApartAroundTheCentre) {
    const int n = GetParam();
    UITarget& bar = Open(std::vector<int>(static_cast<std::size_t>(n), 5));
    ASSERT_EQ(bar.targetItems.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector3 at =
            bar.transform().InverseTransformPoint(Icon(bar, i).transform().position());
        EXPECT_NEAR(at.x, (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 64, 0.01f) << i;
        EXPECT_EQ(Count(bar, i).text(), "5");
        EXPECT_FALSE(TickShown(bar, i));
    }
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Counts, TargetBarLayout, ::testing::Values(1, 2, 3, 4));

TEST_F(TargetBar, ALevelWithoutTargetsHasNoIcons) {
    UITarget& bar = Open({});
    EXPECT_TRUE(bar.targetItems.empty());
    EXPECT_EQ(bar.itemContainer->transform().childCount(), 0);
}

TEST_F(TargetBar, ABearTargetsIconIsThirtyFiveByFiftyFive) {
    Play(kBoard, 6, [](LevelLoader& model) {
        model.AddTarget(GameTarget(GameTargetType::Cookie, 1, 3, std::string(Configure::Cookie1)));
        model.AddTarget(GameTarget(GameTargetType::Bear, GameTarget::kColourless, 2,
                                   std::string(Configure::JellyBear)));
    });
    UITarget& bar = *board().targetUI;
    const auto size = [&bar](int index) {
        return Icon(bar, index)
            .transform()
            .Find(UITarget::kIconName)
            ->gameObject()
            .GetComponent<RectTransform>()
            ->sizeDelta();
    };
    EXPECT_EQ(size(1), UITarget::kBearIconSize);
    EXPECT_NE(size(0), UITarget::kBearIconSize);
}

// --- the two counter forms ----------------------------------------------------------------

// The redraw reads the model: a lower count bounces the icon; an unchanged one does not.
TEST_F(TargetBar, TheRedrawBouncesOnlyALowerCount) {
    UITarget& bar = Open({5, 5});
    Target(0).amount = 3;
    bar.UpdateTargetAmount();
    Frames(1);
    EXPECT_EQ(Count(bar, 0).text(), "3");
    EXPECT_TRUE(Animation(bar, 0).IsInState("Collect"));
    EXPECT_EQ(Count(bar, 1).text(), "5");
    EXPECT_TRUE(Animation(bar, 1).IsInState("Idle"));
}

// A met target gets its tick once: later redraws neither repeat the
// completion nor touch its text.
TEST_F(TargetBar, TheRedrawMarksAMetTargetCompleteOnce) {
    UITarget& bar = Open({5});
    Target(0).amount = 0;
    bar.UpdateTargetAmount();
    EXPECT_TRUE(TickShown(bar, 0));
    EXPECT_FALSE(Count(bar, 0).enabled());
    EXPECT_TRUE(Animation(bar, 0).GetBool(UITarget::kCompleteFlag));
    Animation(bar, 0).SetBool(UITarget::kCompleteFlag, false);
    Count(bar, 0).SetText("marker");
    bar.UpdateTargetAmount();
    EXPECT_FALSE(Animation(bar, 0).GetBool(UITarget::kCompleteFlag));
    EXPECT_EQ(Count(bar, 0).text(), "marker");
}

// A target met before the level starts shows its number until the first redraw.
TEST_F(TargetBar, ATargetMetAtTheStartShowsItsNumberUntilTheFirstRedraw) {
    UITarget& bar = Open({0, 4});
    EXPECT_EQ(Count(bar, 0).text(), "0");
    EXPECT_FALSE(TickShown(bar, 0));
    bar.UpdateTargetAmount();
    EXPECT_TRUE(TickShown(bar, 0));
    EXPECT_FALSE(TickShown(bar, 1));
}

// An arrival ticks the bar's own countdown, never the model, and bounces the
// icon every time, the completing one too.
TEST_F(TargetBar, AnArrivalTicksTheBarsOwnCountdown) {
    UITarget& bar = Open({2});
    Target(0).amount = 0;  // the collection lowered the model already
    bar.UpdateTargetAmount(Target(0));
    Frames(1);
    EXPECT_EQ(bar.CountOf(0), 1);
    EXPECT_EQ(Count(bar, 0).text(), "1");
    EXPECT_TRUE(Animation(bar, 0).IsInState("Collect"));
    EXPECT_FALSE(TickShown(bar, 0));
    Frames(30);
    bar.UpdateTargetAmount(Target(0));
    Frames(1);
    EXPECT_EQ(bar.CountOf(0), 0);
    EXPECT_TRUE(Animation(bar, 0).IsInState("Collect"));
    EXPECT_TRUE(TickShown(bar, 0));
    EXPECT_FALSE(Count(bar, 0).enabled());
    EXPECT_TRUE(Animation(bar, 0).GetBool(UITarget::kCompleteFlag));
    EXPECT_EQ(Target(0).amount, 0);
}

TEST_F(TargetBar, ATargetTheBarDoesNotKnowHasNoIconAndNoSlot) {
    UITarget& bar = Open({3});
    const GameTarget stranger(GameTargetType::Cookie, 1, 3, std::string(Configure::Cookie1));
    bar.UpdateTargetAmount(stranger);
    EXPECT_EQ(bar.CountOf(0), 3);
    EXPECT_FALSE(bar.GetTargetItemPosition(stranger));
    EXPECT_FALSE(bar.IconIndexOf(stranger));
}

// --- the fly-to point ------------------------------------------------------------------------

// The slot is the icon's centre in the board's world: it maps back to the
// icon's place on the screen, above the board.
TEST_F(TargetBar, TheSlotIsTheIconsCentreInTheBoardsWorld) {
    UITarget& bar = Open({3, 3});
    const auto slot = bar.GetTargetItemPosition(Target(1));
    ASSERT_TRUE(slot);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 screen = camera->WorldToScreenPoint(*slot);
    const auto corners = Icon(bar, 1).GetComponent<RectTransform>()->GetWorldCorners();
    const Canvas* canvas = Icon(bar, 1).GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Vector2 centre = canvas->WorldToScreenPoint((corners[0] + corners[2]) / 2);
    EXPECT_NEAR(screen.x, centre.x, 0.5f);
    EXPECT_NEAR(screen.y, centre.y, 0.5f);
    const float boardTop = board().NodeLocalPosition(0, 0).y + board().nodeSize / 2;
    EXPECT_GT(slot->y, boardTop);
}

// --- fading at the bonus phase -------------------------------------------------------------

TEST_F(TargetBar, FadesOutInAThirdOfASecondOnceHidden) {
    UITarget& bar = Open({3});
    CanvasGroup& group = *bar.canvasGroup;
    Frames(10);
    EXPECT_EQ(group.alpha(), 1);
    bar.Hide();
    Frames(10);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    Frames(11);
    EXPECT_EQ(group.alpha(), 0);
    Frames(30);
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_TRUE(bar.hide);
}

}  // namespace
}  // namespace crumble::test
