/*
 * Checks how a board gathers charge, turns a full meter into a colour piece and offers a gift box
 * that can do the same. Tests open a small board, write the meter or start orbs and conversions,
 * then run frames until the conversions have landed and count the rainbow pieces. Meter and gift
 * box share one count of conversions in flight, magicChargings, and the flag inMagicCharging,
 * which stays up until that count is back at 0. Most rules are tables of named cases.
 */
#include <functional>
#include <string>
#include <vector>

#include "pieces/GiftBox.h"
#include "platform/sys/AdService.h"
#include "rules/UndecidedPlay.h"
#include "services/GameDataManager.h"
#include "services/VideoADData.h"

namespace crumble::test {
namespace {

// Nothing on these boards can line up, so a conversion's colour piece stays.
const std::vector<std::string> kOneCookie = {"2 s1 s1", "s1 s1 s1"};
// A stone keeps the two cookies apart. Two are there where a second conversion must be able to
// find a target, or where a surplus one would have to show up in the count.
const std::vector<std::string> kTwoCookies = {"2 s1 3", "s1 s1 s1"};

class ChargeTest : public UndecidedPlay {
protected:
    // Counts the colour pieces on the board, which is how these tests tell how many conversions
    // were completed. Null entries in the list are skipped.
    int Rainbows() {
        int found = 0;
        for (Item* piece : board().GetListItem())
            if (piece && piece->IsCookieRainbow()) ++found;
        return found;
    }
    // Until every conversion has landed and its piece has been replaced.
    int UntilConverted() {
        // Both conditions are needed: when the flag drops the cookie may still be on its way out,
        // and its replacement would be missed by Rainbows. Without a conversion both already hold,
        // so cases that start none can wait here too. Callers take -1 for a wait that ran out.
        return FramesUntil(
            [this] { return !board().inMagicCharging && board().DestroyingItem() == 0; });
    }
};

// --- the meter's arithmetic ------------------------------------------------------------------

struct MeterCase {
    const char* name;
    int need;
    int before;
    int added;
    // The meter right after the write, before the conversion has landed.
    int after;
    bool converts;
};

// googletest finds this overload through the type's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const MeterCase& c, std::ostream* out) {
    *out << c.name;
}

class MeterTest : public ChargeTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(MeterTest, AFullMeterKeepsTheSurplusAndConvertsOnce) {
    const MeterCase& c = GetParam();
    Open(kTwoCookies);
    board().MagicChargeNeed = c.need;
    // Written straight to the field, past SetChargePoint, so that the starting value cannot set
    // off a conversion of its own.
    board().chargePoint = c.before;
    board().SetChargePoint(c.before + c.added);
    EXPECT_EQ(board().ChargePoint(), c.after);
    EXPECT_EQ(board().inMagicCharging, c.converts);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(Rainbows(), c.converts ? 1 : 0);
}

// A total that reaches the need loses it once: 180 + 36 = 216 leaves 16, and 164 + 36 = 200 leaves
// 0, so equality converts as well. With a need of 50, 40 + 25 = 65 leaves 15. If the negative need
// were taken literally, a total of 136 would convert.
INSTANTIATE_TEST_SUITE_P(Charges, MeterTest,
                         ::testing::Values(MeterCase{"BelowTheNeed", 200, 100, 36, 136, false},
                                           MeterCase{"PastTheNeed", 200, 180, 36, 16, true},
                                           MeterCase{"ExactlyTheNeed", 200, 164, 36, 0, true},
                                           MeterCase{"AnotherNeed", 50, 40, 25, 15, true},
                                           // A file's need of 0 or less is the default 200.
                                           MeterCase{"NoNeed", 0, 180, 36, 16, true},
                                           MeterCase{"ANegativeNeed", -5, 100, 36, 136, false}),
                         [](const ::testing::TestParamInfo<MeterCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ChargeTest, AChargeThatArrivesDuringAConversionWaitsForTheNextWrite) {
    Open(kTwoCookies);
    board().SetChargePoint(210);
    ASSERT_TRUE(board().inMagicCharging);
    EXPECT_EQ(board().ChargePoint(), 10);
    board().SetChargePoint(230);  // above the need, but a conversion flies
    EXPECT_EQ(board().ChargePoint(), 230);
    ASSERT_NE(UntilConverted(), -1);
    // The landing itself does not look at the meter, which still holds 230. This write does: 234 -
    // 200 leaves 34 and starts the second conversion.
    board().SetChargePoint(board().ChargePoint() + 4);
    EXPECT_EQ(board().ChargePoint(), 34);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(Rainbows(), 2);
}

// --- the orbs ---------------------------------------------------------------------------------

TEST_F(ChargeTest, AnOrbAddsItsChargeASecondAfterItStarts) {
    Open(kTwoCookies);
    board().AddChargePoint(9, {0, 0, 0});
    Frames(59);
    EXPECT_EQ(board().ChargePoint(), 0);
    Frames(1);
    EXPECT_EQ(board().ChargePoint(), 9);
}

struct EndedCase {
    const char* name;
    GameState state;
};

class OrbAfterTheEndTest : public ChargeTest, public ::testing::WithParamInterface<EndedCase> {};

TEST_P(OrbAfterTheEndTest, StartsNoOrb) {
    Open(kTwoCookies);
    board().state = GetParam().state;
    board().AddChargePoint(9, {0, 0, 0});
    // Longer than the 60 frames an orb takes, so one that had started would have arrived by now.
    Frames(90);
    EXPECT_EQ(board().ChargePoint(), 0);
}

INSTANTIATE_TEST_SUITE_P(States, OrbAfterTheEndTest,
                         ::testing::Values(EndedCase{"BonusTime", GameState::BonusTime},
                                           EndedCase{"GameFailed", GameState::GameFailed},
                                           EndedCase{"GameWin", GameState::GameWin}),
                         [](const ::testing::TestParamInfo<EndedCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ChargeTest, AnOrbThatLeftBeforeTheEndStillArrivesAndMayConvert) {
    Open(kTwoCookies);
    board().chargePoint = 195;
    // The orb has to start before the state changes, since none starts afterwards. On arrival 195
    // + 9 = 204 passes the need of 200, which leaves 4 and starts a conversion although the game
    // is already won.
    board().AddChargePoint(9, {0, 0, 0});
    board().state = GameState::GameWin;
    Frames(60);
    EXPECT_EQ(board().ChargePoint(), 4);
    EXPECT_TRUE(board().inMagicCharging);
}

// --- what a conversion may pick --------------------------------------------------------------

struct PickCase {
    const char* name;
    std::function<void(Item&)> spoil;  // makes the only cookie unfit, or leaves it
    bool picked;
};

void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

class PickTest : public ChargeTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, OnlyAnIdlePlainCookieIsPicked) {
    Open(kOneCookie);
    Item& cookie = *Piece(0, 0);
    GetParam().spoil(cookie);
    // The search also fills canChangeTypeCookieItem with the pieces it may choose from, so the
    // size below must be read after this call. With a single cookie on the board the list holds
    // one entry or none.
    EXPECT_EQ(board().GetCanChangeTypeCookieItem() == &cookie, GetParam().picked);
    EXPECT_EQ(board().canChangeTypeCookieItem.size(), GetParam().picked ? 1u : 0u);
}

// Apart from the idle case, each one changes a single thing about the same cookie, so a failure
// points at one condition. A flag, a pending kind or a kind other than a plain cookie is enough to
// rule the piece out.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PickTest,
    ::testing::Values(
        PickCase{"Idle", [](Item&) {}, true},
        PickCase{"Falling", [](Item& p) { p.dropping = true; }, false},
        PickCase{"Destroying", [](Item& p) { p.destroying = true; }, false},
        PickCase{"Swapping", [](Item& p) { p.swapping = true; }, false},
        PickCase{"MarkedForAMatch", [](Item& p) { p.toBeDestroy = true; }, false},
        PickCase{"WithAPendingKind", [](Item& p) { p.SetNext(ItemType::Cookie2BombBreaker); },
                 false},
        PickCase{"ABreaker", [](Item& p) { p.ChangeType(ItemType::Cookie2RowBreaker); }, false},
        PickCase{"AColourPiece", [](Item& p) { p.ChangeType(ItemType::CookieRainbow); }, false}),
    [](const ::testing::TestParamInfo<PickCase>& param) { return std::string(param.param.name); });

TEST_F(ChargeTest, TwoConversionsAtOnceNeverPickTheSameCookie) {
    Open(kTwoCookies);
    board().OnMagicChargeComplete();
    // The second call has to take the cookie the first one left. Had both taken the same one, the
    // board would end with one rainbow instead of two.
    board().OnMagicChargeComplete();
    EXPECT_EQ(board().magicChargings, 2);
    ASSERT_EQ(board().magicChargeTargets.size(), 2u);
    EXPECT_NE(board().magicChargeTargets[0], board().magicChargeTargets[1]);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(Rainbows(), 2);
}

// The meter's conversion and the gift box's fly together: the first to land
// does not release the wait the resolve pass makes for the other.
TEST_F(ChargeTest, TheChargingFlagHoldsUntilTheLastConversionLands) {
    Open(kTwoCookies);
    board().OnMagicChargeComplete();
    // The head start of two frames keeps the landings apart, so that there is a moment with
    // exactly one conversion still flying.
    Frames(2);
    // GiftboxOpen starts a conversion when more than five moves are left.
    board().moveLeft = 10;
    board().GiftboxOpen();
    EXPECT_EQ(board().magicChargings, 2);
    ASSERT_NE(FramesUntil([this] { return board().magicChargings == 1; }), -1);
    EXPECT_TRUE(board().inMagicCharging);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(board().magicChargings, 0);
    EXPECT_EQ(Rainbows(), 2);
}

// Stones alone offer nothing to pick. Flag and count must be down again when the call returns,
// because no landing will follow to lower them.
TEST_F(ChargeTest, AConversionWithoutACookieReleasesTheBoardAtOnce) {
    Open({"s1 s1", "s1 s1"});
    board().OnMagicChargeComplete();
    EXPECT_FALSE(board().inMagicCharging);
    EXPECT_EQ(board().magicChargings, 0);
}

TEST_F(ChargeTest, ATargetThatGoesDuringTheFlightIsPickedAgain) {
    Open(kTwoCookies);
    board().OnMagicChargeComplete();
    ASSERT_EQ(board().magicChargeTargets.size(), 1u);
    // Copied out of the list and held as a Ref, so that the piece can still be checked after the
    // flight, whatever the new pick does to the list.
    const Ref<Item> first = board().magicChargeTargets.front();
    first->ChangeType(ItemType::Cookie2BombBreaker);  // no longer a plain cookie
    ASSERT_NE(UntilConverted(), -1);
    // The other cookie became the rainbow, while the first target keeps the kind it was given in
    // between.
    EXPECT_EQ(Rainbows(), 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, ItemType::Cookie2BombBreaker);
}

// No other cookie is there to pick instead, so the conversion ends without a rainbow. It must
// still lower the count and the flag, or the wait below would run out.
TEST_F(ChargeTest, AConversionWhoseOnlyTargetGoesIsCancelled) {
    Open(kOneCookie);
    board().OnMagicChargeComplete();
    Piece(0, 0)->ChangeType(ItemType::Cookie2BombBreaker);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(Rainbows(), 0);
    EXPECT_EQ(board().magicChargings, 0);
}

// --- the gift box ------------------------------------------------------------------------------

struct GiftCase {
    const char* name;
    int groups;
    bool video;
    bool quota;
    bool offered;
};

void PrintTo(const GiftCase& c, std::ostream* out) {
    *out << c.name;
}

class GiftboxTest : public ChargeTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftboxTest, OnlyTheSecondGroupWithAVideoReadyBringsTheBox) {
    const GiftCase& c = GetParam();
    Open(kTwoCookies);
    GameDataManager& data = *GameDataManager::Instance();
    // Videos are shown for the gift position until its quota is used up, which is when
    // CanShowVideo turns false and ends the loop.
    if (!c.quota) {
        while (data.CanShowVideo(VideoADPosition::Gift)) data.ShowVideo(VideoADPosition::Gift);
    }
    // A video on the screen is one that is not ready.
    if (!c.video) {
        ASSERT_TRUE(AdService::Instance()->ShowRewardedVideo());
    }
    for (int group = 0; group < c.groups; ++group) board().GiftboxCounterDown({0, 0, 0});
    Frames(1);
    // This flag follows the number of groups alone: the second group sets it even when a missing
    // video or quota keeps the box away.
    EXPECT_EQ(board().generatedGiftbox, c.groups >= 2);
    EXPECT_EQ(GameObject::FindObjectOfType<GiftBox>() != nullptr, c.offered);
}

INSTANTIATE_TEST_SUITE_P(Groups, GiftboxTest,
                         ::testing::Values(GiftCase{"TheFirstGroup", 1, true, true, false},
                                           GiftCase{"TheSecondGroup", 2, true, true, true},
                                           GiftCase{"TheThirdGroup", 3, true, true, true},
                                           GiftCase{"NoVideo", 2, false, true, false},
                                           GiftCase{"NoQuota", 2, true, false, false}),
                         [](const ::testing::TestParamInfo<GiftCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ChargeTest, TheBoxOnlyEverComesOnce) {
    Open(kTwoCookies);
    for (int group = 0; group < 4; ++group) board().GiftboxCounterDown({0, 0, 0});
    Frames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<GiftBox>().size(), 1u);
    // The counter rests at 0: the third and fourth groups neither take it below nor bring another
    // box.
    EXPECT_EQ(board().giftboxCounter, 0);
}

struct OpenCase {
    const char* name;
    int moves;
    bool converts;
};

class GiftOpenTest : public ChargeTest, public ::testing::WithParamInterface<OpenCase> {};

// Five moves is the border: with 5 left nothing starts, with 6 one cookie is converted.
TEST_P(GiftOpenTest, ConvertsWithMoreThanFiveMovesLeft) {
    Open(kTwoCookies);
    board().moveLeft = GetParam().moves;
    board().GiftboxOpen();
    EXPECT_EQ(board().inMagicCharging, GetParam().converts);
    ASSERT_NE(UntilConverted(), -1);
    EXPECT_EQ(Rainbows(), GetParam().converts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, GiftOpenTest,
                         ::testing::Values(OpenCase{"FiveLeft", 5, false},
                                           OpenCase{"SixLeft", 6, true}),
                         [](const ::testing::TestParamInfo<OpenCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace crumble::test
