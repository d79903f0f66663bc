/*
 * Opens the shipped menu panels one after another and checks that the members their code drives
 * are bound, then runs a stretch of frames and expects a log without errors or warnings. The
 * tabbed and pop-up panels come through the panel registry, while the booster purchase pop-up is
 * made straight from its template and shown by its own call. Panels opened after the store are
 * left open, so the closing frames run with them side by side. The log is read last so that it can
 * take in complaints from building as well as from running.
 */
#include <gtest/gtest.h>

#include "MetaPanelsFixture.h"
#include "ui/menus/UIBuyLife.h"
#include "ui/menus/UIBuyProps.h"
#include "ui/menus/UIDailyReward.h"
#include "ui/menus/UIDailyRewardItem.h"
#include "ui/menus/UIGetProps.h"
#include "ui/menus/UIGiftboxTip.h"
#include "ui/menus/UIQuitGame.h"
#include "ui/menus/UIRank.h"
#include "ui/menus/UIStore.h"
#include "ui/menus/UIVideoReward.h"

namespace crumble::test {
namespace {

class ShippedMetaPanelsTest : public MetaPanelsFixture {};

// Every panel's template names only fields its components read, every picture
// loads, and every part the code looks for is there.
TEST_F(ShippedMetaPanelsTest, EveryPanelBuildsWiredAndWithoutComplaint) {
    // The life count is fixed before the first panel opens, so that panels reading it start from a
    // known state.
    player().SetLifeAmount(3);
    auto* store = Open<UIStore>(UIType::Store);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->btnFreeCoin && store->textCoinCount && store->goRawImage &&
                store->TransTitle && store->btnClose);
    panels().HidePanel(UIType::Store, true);
    auto* life = Open<UIBuyLife>(UIType::BuyLife);
    ASSERT_NE(life, nullptr);
    EXPECT_TRUE(life->button && life->textButtonContent && life->btnAD && life->transNoAdPos &&
                life->btnClose);
    auto* daily = Open<UIDailyReward>(UIType::DailyReward);
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->btnAD && daily->transNoADPosition && daily->btnClose);
    // The null test comes first in the chain, so an unbound cell fails the expectation instead of
    // crashing on the members behind it.
    for (const auto& cell : daily->items) {
        EXPECT_TRUE(cell && cell->imageFG && cell->imageComplete && cell->effect_glow);
    }
    auto* summary = Open<UIVideoReward>(UIType::VideoReward);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->PropTemplate && summary->grid && summary->btn && summary->mAnimator &&
                summary->btnClose);
    EXPECT_EQ(summary->videoRewardItems.size(), 8u);
    auto* tip = Open<UIGiftboxTip>(UIType::GiftboxTip);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->txtContentBlue && tip->txtContentRed && tip->imgGiftbox && tip->txtTitle &&
                tip->spriteBlue && tip->spriteRed && tip->btnClose);
    auto* gift = Open<UIGetProps>(UIType::GetProps);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->imageProp && gift->textPropCount && gift->TransProps &&
                gift->TransPropMoveTarget && gift->goGiftbox && gift->skinBlue.closed &&
                gift->skinBlue.opened && gift->skinRed.closed && gift->skinRed.opened);
    // The count is pinned before the loop because a loop over an empty list would pass without
    // checking a picture.
    EXPECT_EQ(gift->propStructs.size(), 6u);
    for (const auto& entry : gift->propStructs) EXPECT_TRUE(entry.propImage);
    auto* rank = Open<UIRank>(UIType::Rank);
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->TransContent && rank->TransGoogleConnect && rank->btnConnect &&
                rank->ImageLoading && rank->imageComingSoon && rank->playerRankItem &&
                rank->rankItemPrefab);
    auto* quit = Open<UIQuitGame>(UIType::QuitGame);
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->btnQuit && quit->btnClose);
    GameObject* popup = Make("Prefabs/UI/PanelBuyProps");
    // A template that cannot be made gives a null component here, and the assertion below then
    // ends the test before Show is called on it.
    auto* props = popup == nullptr ? nullptr : popup->GetComponent<UIBuyProps>();
    ASSERT_NE(props, nullptr);
    props->Show(BoosterType::SameDestroy);
    EXPECT_TRUE(props->spriteSingleBooster && props->spriteBombBooster &&
                props->spriteSameBooster && props->imageBooster && props->textMagicPrice &&
                props->txtCoinCount && props->contentGo && props->startPosTrans &&
                props->endPosTrans && props->btnClose && props->btnBuy && props->btnFree &&
                props->btnBuyCoin);
    // Frames are run after the last panel is shown so that complaints raised by updates, not just
    // by building, reach the log checks.
    app().RunFrames(60);
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
    EXPECT_EQ(log().Warnings({}), 0) << log().All();
}

}  // namespace
}  // namespace crumble::test
