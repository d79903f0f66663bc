#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ingame/ScreenFixture.h"
#include "pieces/GiftBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "ui/ingame/UIBottom.h"
#include "ui/ingame/UIPause.h"

namespace crumble::test {
namespace {

class BottomBar : public ScreenFixture {
protected:
    Board& Open() { return OpenStill(); }
    UIBottom& bar() { return *board().bottomUI; }
    float Fill() { return bar().progressBarScore->fillAmount(); }
    static bool Shown(const Ref<Image>& image) { return image && image->gameObject().activeSelf(); }
    int StarsShown() {
        return int{Shown(bar().imageStar1)} + int{Shown(bar().imageStar2)} +
               int{Shown(bar().imageStar3)};
    }
};

// --- the score bar and its stars -----------------------------------------------------

struct ScoreCase {
    const char* name;
    float percent;   // score / target score
    float marks[3];  // the three star thresholds
    float seconds;   // of growth
    float fill;      // where the bar is then
    int star;        // the board's stars then
    int shown;       // marks shown: each growth step shows the highest one passed
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.name;
}

// The bar starts at 0.1 here and grows a quarter a second; the target score
// aims it at 0.728.
const ScoreCase kScoreCases[] = {
    {"a score of 0 leaves it at the start", 0, {0.3f, 0.5f, 0.7f}, 2, 0.1f, 0, 0},
    {"a second of growth towards the target", 1, {0.3f, 0.5f, 0.7f}, 1, 0.35f, 1, 1},
    {"two seconds: the second mark passed", 1, {0.3f, 0.5f, 0.7f}, 2, 0.6f, 2, 2},
    {"it stops at 0.728 for the target score", 1, {0.3f, 0.5f, 0.7f}, 4, 0.728f, 3, 3},
    {"half the target score", 0.5f, {0.3f, 0.5f, 0.7f}, 4, 0.414f, 1, 1},
    {"twice the target: full, never past 1", 2, {0.3f, 0.5f, 0.7f}, 6, 1, 3, 3},
    {"the default marks of 1 give nothing below a full bar", 1, {1, 1, 1}, 4, 0.728f, 0, 0},
    {"with the default marks a full bar gives three", 3, {1, 1, 1}, 6, 1, 3, 1},
};

class ScoreBar : public BottomBar, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreBar, GrowsAQuarterASecondAndPassesTheMarks) {
    const ScoreCase& c = GetParam();
    Board& b = Open();
    UIBottom& score = bar();
    // The scene's values, as a template would set them before the bar wakes.
    score.percentOffest = 0.1f;
    score.progressBarShowPercent = 0.1f;
    score.progressBarScore->SetFillAmount(0.1f);
    score.star1Percent = c.marks[0];
    score.star2Percent = c.marks[1];
    score.star3Percent = c.marks[2];
    b.AddScore(static_cast<int>(std::lround(c.percent * static_cast<float>(b.targetScore))));
    EXPECT_FLOAT_EQ(score.percent, c.percent);
    Frames(static_cast<int>(c.seconds * App::kFramesPerSecond));
    EXPECT_NEAR(Fill(), c.fill, 0.01f);
    EXPECT_EQ(bar().board.get(), &b);
    EXPECT_EQ(b.star, c.star);
    EXPECT_EQ(StarsShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreBar, ::testing::ValuesIn(kScoreCases));

// The first frame hides the star marks and sets the bar to its start.
TEST_F(BottomBar, StartsWithNoStarsAtItsOffset) {
    Open();
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FLOAT_EQ(Fill(), bar().percentOffest);
    EXPECT_FLOAT_EQ(bar().progressBarShowPercent, bar().percentOffest);
    EXPECT_EQ(board().star, 0);
}

// The fill never shrinks and a shown mark stays shown.
TEST_F(BottomBar, TheBarNeverGoesBack) {
    Board& b = Open();
    bar().star1Percent = 0.2f;
    b.AddScore(b.targetScore);
    Frames(2 * App::kFramesPerSecond);
    const float reached = Fill();
    bar().SetPercent(0);
    Frames(App::kFramesPerSecond);
    EXPECT_FLOAT_EQ(Fill(), reached);
    EXPECT_TRUE(Shown(bar().imageStar1));
}

// --- the charge meter -----------------------------------------------------------------

// A gain drains into the meter at one meter a second; the frame that brings it
// to full wraps it to 0, dropping that frame's extra.
TEST_F(BottomBar, TheChargeMeterWrapsAtFull) {
    Open();
    Image& meter = *bar().imageMagicToolProgress;
    EXPECT_FALSE(bar().effectCenter->activeSelf());
    meter.SetFillAmount(0.8f);
    bar().magicToolProgressFillAmountAdd = 0.5f;
    int wraps = 0;
    float last = meter.fillAmount();
    int frames = 0;
    while (bar().magicToolProgressFillAmountAdd > 0 && frames < 120) {
        Frames(1);
        ++frames;
        EXPECT_LT(meter.fillAmount(), 1);
        if (meter.fillAmount() < last) ++wraps;
        last = meter.fillAmount();
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_NEAR(frames, 30, 1);
    // 0.8 + 0.5 wrapped, less the frame dropped at the wrap.
    EXPECT_NEAR(meter.fillAmount(), 0.3f - 1.0f / App::kFramesPerSecond, 0.03f);
    EXPECT_LE(bar().magicToolProgressFillAmountAdd, 0);
    EXPECT_GT(bar().magicToolProgressFillAmountAdd, -1.0f / App::kFramesPerSecond - 1e-4f);
    // The centre shows once the meter moves, and has turned clockwise.
    EXPECT_TRUE(bar().effectCenter->activeSelf());
    EXPECT_NEAR(bar().effectCenter->transform().localEulerAngles().z,
                -bar().fxRotateSpeed * static_cast<float>(frames) / App::kFramesPerSecond, 2);
    // The next gain adds to the remainder.
    bar().magicToolProgressFillAmountAdd += 0.1f;
    Frames(10);
    EXPECT_NEAR(meter.fillAmount(), last + 0.1f, 0.03f);
}

// --- the gift button ------------------------------------------------------------------

struct GiftCase {
    GameState state;
    bool opens;
};

class GiftButton : public BottomBar, public ::testing::WithParamInterface<GiftCase> {};

// The gift opens once, by a tap while the board waits for a swap; the button
// is spent at that tap. Taps in any other phase do nothing.
TEST_P(GiftButton, OpensTheBoxOnlyWhileTheBoardWaits) {
    const GiftCase& c = GetParam();
    Board& b = Open();
    Button& button = *bar().btnGiftbox;
    EXPECT_FALSE(button.interactable());
    GiftBox* box = GameObject::Create("giftbox")->AddComponent<GiftBox>();
    bar().SetGiftbox(box);
    EXPECT_TRUE(box->canClick);
    EXPECT_TRUE(button.interactable());
    b.state = c.state;
    bar().OnGiftBox();
    EXPECT_EQ(box->canClick, !c.opens);
    EXPECT_EQ(button.interactable(), !c.opens);
    if (!c.opens) return;
    // A second tap reaches nothing.
    bar().OnGiftBox();
    Frames(2);
    EXPECT_FALSE(button.interactable());
}

INSTANTIATE_TEST_SUITE_P(Table, GiftButton,
                         ::testing::Values(GiftCase{GameState::WaitUserSwap, true},
                                           GiftCase{GameState::NoMatchesRegenerate, false},
                                           GiftCase{GameState::BonusTime, false},
                                           GiftCase{GameState::GameFailed, false},
                                           GiftCase{GameState::GameWin, false}));

// A box gone before the tap: the tap is spent and nothing breaks.
TEST_F(BottomBar, ATapOnAGoneBoxDoesNothing) {
    Open();
    GameObject* object = GameObject::Create("giftbox");
    bar().SetGiftbox(object->AddComponent<GiftBox>());
    GameObject::DestroyImmediate(object);
    bar().OnGiftBox();
    EXPECT_FALSE(bar().btnGiftbox->interactable());
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// A box that pays coins adds exactly 30 to the saved balance and shows its tip.
TEST_F(BottomBar, TheCoinTipPaysThirty) {
    Open();
    GameDataManager& data = *GameDataManager::Instance();
    data.SetCoinCount(100);
    EXPECT_FALSE(bar().textTipCoin->gameObject().activeSelf());
    EXPECT_FALSE(bar().imageTipText->gameObject().activeSelf());
    bar().ShowCoinTip();
    EXPECT_EQ(data.CoinCount(), 130);
    EXPECT_TRUE(bar().textTipCoin->gameObject().activeSelf());
    EXPECT_TRUE(bar().imageTipText->gameObject().activeSelf());
}

// The bottom pause button opens the pause panel, whatever the phase.
TEST_F(BottomBar, ThePauseButtonOpensThePanel) {
    Board& b = Open();
    b.state = GameState::BonusTime;
    bar().OnPause();
    EXPECT_TRUE(b.pauseUI->isShow);
}

}  // namespace
}  // namespace crumble::test
