/*
 * Opens a play screen on a small board, clicks the booster bar's buttons and checks what is armed,
 * what is highlighted and whether the purchase pop-up shows. Stocks live in the player's data and
 * the level number decides the locks, so the tests that need either set them up to the moment the
 * screen opens. Two parameterized suites cover sequences of taps and the levels at which tools
 * unlock; the remaining tests cover lessons, spending, buying and stock changes.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/UndecidedPlay.h"
#include "services/GameDataManager.h"
#include "ui/ingame/Booster.h"
#include "ui/ingame/UIBoosterItem.h"
#include "ui/menus/UIBuyProps.h"

namespace crumble::test {
namespace {

// A move is left (the 2 below the 3 into the top row), so no reshuffle comes.
const std::vector<std::string> kBoard = {"2 2 3 4", "3 4 2 5", "4 5 4 3"};

// Call Stocks before Open when the screen should start with those counts. The bar and its buttons
// exist only after Open, since the helpers dereference the board's boosterUI unchecked.
class BoosterBarTest : public UndecidedPlay {
protected:
    GameDataManager& player() { return *GameDataManager::Instance(); }

    // The order hammer, bomb, colour tool is also the order of the bar's buttons, and the tables
    // below rely on it.
    void Stocks(int hammer, int bomb, int same) {
        player().SetSingleBoosterCount(hammer);
        player().SetBombBoosterCount(bomb);
        player().SetSameBoosterCount(same);
    }
    // The bar of the play screen on level `number` (the picture's board).
    Booster& Open(int number) {
        // This Open hides the inherited one, so the call has to name its class. The callback sets
        // the level number on the loader, and one frame runs before the bar is read.
        UndecidedPlay::Open(kBoard, 6, [number](LevelLoader& level) { level.level = number; });
        Frames(1);
        EXPECT_TRUE(board().boosterUI);
        return *board().boosterUI;
    }
    Booster& bar() { return *board().boosterUI; }
    UIBoosterItem& Button(BoosterType tool) {
        for (const Ref<UIBoosterItem>& item : bar().boosterItems)
            if (item && item->boosterType == tool) return *item;
        // Returning a reference needs some button, so a missing tool is recorded as a failure and
        // the first button stands in for it.
        ADD_FAILURE() << "no button for the tool";
        return *bar().boosterItems.front();
    }
    // Invokes the click handler directly, with no pointer input and no frame run, so the effects
    // checked right after a tap are those of the handler itself.
    void Tap(BoosterType tool) { Button(tool).btnBoost->onClick().Invoke(); }
    bool PopupOpen() const {
        // A pop-up that exists but is inactive counts as closed, and so does none at all.
        const UIBuyProps* popup = GameObject::FindObjectOfType<UIBuyProps>(true);
        return popup && popup->gameObject().activeSelf();
    }
    // Ask only when PopupOpen is true: the pop-up found here is dereferenced without a check.
    BoosterType PopupTool() const {
        return GameObject::FindObjectOfType<UIBuyProps>(true)->currentBoosterType;
    }
    // Which buttons show their selection effect.
    std::vector<bool> Selected() {
        // One entry per button in bar order; a button without an effect object counts as not
        // selected.
        std::vector<bool> shown;
        for (const Ref<UIBoosterItem>& item : bar().boosterItems)
            shown.push_back(item->effect && item->effect->activeSelf());
        return shown;
    }
};

// The order pinned here gives the indexes in every expected list below their meaning.
TEST_F(BoosterBarTest, HasAButtonForEachToolAndThePopupWaitsHidden) {
    Open(20);
    ASSERT_EQ(bar().boosterItems.size(), 3u);
    EXPECT_EQ(bar().boosterItems[0]->boosterType, BoosterType::SingleDestroy);
    EXPECT_EQ(bar().boosterItems[1]->boosterType, BoosterType::BombDestroy);
    EXPECT_EQ(bar().boosterItems[2]->boosterType, BoosterType::SameDestroy);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// --- the state machine -------------------------------------------------------------------------

struct TapCase {
    const char* name;
    std::vector<int> stocks;  // hammer, bomb, colour tool
    std::vector<BoosterType> taps;
    // The tool left armed after all the taps, None when the last tap disarmed it or nothing was
    // armed.
    BoosterType armed;
    std::vector<bool> selected;
    BoosterType offered;  // the tool the purchase pop-up shows, None when it stays shut
};

// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// struct.
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class BoosterTapTest : public BoosterBarTest, public ::testing::WithParamInterface<TapCase> {};

constexpr BoosterType kHammer = BoosterType::SingleDestroy;
constexpr BoosterType kBomb = BoosterType::BombDestroy;
constexpr BoosterType kSame = BoosterType::SameDestroy;
constexpr BoosterType kNone = BoosterType::None;

// The armed tool is held in three places: the bar's type, the board's type and the bar's open
// button. They have to agree after any sequence of taps, or the board would act on a tool the
// player does not see selected.
TEST_P(BoosterTapTest, ArmsAtMostOneToolAndTellsTheBoard) {
    const TapCase& c = GetParam();
    Stocks(c.stocks[0], c.stocks[1], c.stocks[2]);
    Open(20);
    for (const BoosterType tool : c.taps) Tap(tool);
    EXPECT_EQ(bar().boosterType, c.armed);
    EXPECT_EQ(board().boosterType, c.armed);
    // The open button is null exactly when no tool is armed.
    EXPECT_EQ(bar().currentOpenBooster.get() == nullptr, c.armed == kNone);
    if (bar().currentOpenBooster) {
        EXPECT_EQ(bar().currentOpenBooster->boosterType, c.armed);
    }
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(PopupOpen(), c.offered != kNone);
    if (c.offered != kNone) {
        EXPECT_EQ(PopupTool(), c.offered);
    }
}

// A tap on the armed tool disarms it, so three taps on the bomb go armed, disarmed, armed. A tap
// on another tool in stock moves the selection there, so at most one entry is ever true. A tap on
// a tool with no stock only opens the offer for that tool and changes nothing that is armed.
INSTANTIATE_TEST_SUITE_P(
    Taps, BoosterTapTest,
    ::testing::Values(
        TapCase{"Nothing", {1, 1, 1}, {}, kNone, {false, false, false}, kNone},
        TapCase{"OneTap", {1, 1, 1}, {kBomb}, kBomb, {false, true, false}, kNone},
        TapCase{
            "TheSameButtonTwice", {1, 1, 1}, {kBomb, kBomb}, kNone, {false, false, false}, kNone},
        TapCase{"ThreeTimes", {1, 1, 1}, {kBomb, kBomb, kBomb}, kBomb, {false, true, false}, kNone},
        TapCase{"AnotherButton", {1, 1, 1}, {kHammer, kSame}, kSame, {false, false, true}, kNone},
        TapCase{"NoneLeft", {0, 1, 1}, {kHammer}, kNone, {false, false, false}, kHammer},
        // Out of hammers: the offer opens, the bomb stays armed.
        TapCase{"NoneLeftWhileAnotherIsArmed",
                {0, 1, 1},
                {kBomb, kHammer},
                kBomb,
                {false, true, false},
                kHammer}),
    [](const ::testing::TestParamInfo<TapCase>& param) { return std::string(param.param.name); });

TEST_F(BoosterBarTest, DeselectingAllLeavesTheArmedToolAsItIs) {
    Stocks(1, 1, 1);
    Open(20);
    Tap(kSame);
    // This clears the highlights alone. The bar still holds its tool afterwards, so the effects
    // cannot be used to tell whether something is armed.
    bar().DeselectAllBooster();
    EXPECT_EQ(bar().boosterType, kSame);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

// --- the locks ---------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    int level;
    // With the test screen on, the level no longer locks any tool.
    bool testScreen;
    std::vector<bool> locked;  // hammer, bomb, colour tool
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class BoosterLockTest : public BoosterBarTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(BoosterLockTest, ATooEarlyToolShowsOnlyItsLock) {
    const LockCase& c = GetParam();
    // The empty hammer stock makes the buy button meaningful: it should show for index 0 once
    // unlocked, and stay hidden while the lock is up even though the stock is zero.
    Stocks(0, 2, 2);
    player().useTestScreen = c.testScreen;
    Open(c.level);
    for (std::size_t k = 0; k < bar().boosterItems.size(); ++k) {
        SCOPED_TRACE(k);
        const UIBoosterItem& item = *bar().boosterItems[k];
        // The lock takes the place of the item's picture and its button, so these are always
        // opposite to each other.
        const bool locked = c.locked[k];
        EXPECT_EQ(item.imageLock->gameObject().activeSelf(), locked);
        EXPECT_EQ(item.imageItem->gameObject().activeSelf(), !locked);
        EXPECT_EQ(item.btn->activeSelf(), !locked);
        // Only the hammer is out of stock: its buy button shows once it is open.
        EXPECT_EQ(item.btnBuy->gameObject().activeSelf(), !locked && k == 0);
    }
}

// The hammer opens at level 7, the bomb at 8 and the colour tool at 16. The levels on both sides
// of each step are listed, 6 and 7, 7 and 8, 15 and 16, so a threshold that moves by one fails a
// case.
INSTANTIATE_TEST_SUITE_P(
    Levels, BoosterLockTest,
    ::testing::Values(LockCase{"Level6", 6, false, {true, true, true}},
                      LockCase{"Level7", 7, false, {false, true, true}},
                      LockCase{"Level8", 8, false, {false, false, true}},
                      LockCase{"Level15", 15, false, {false, false, true}},
                      LockCase{"Level16", 16, false, {false, false, false}},
                      LockCase{"TestScreenOnLevel1", 1, true, {false, false, false}}),
    [](const ::testing::TestParamInfo<LockCase>& param) { return std::string(param.param.name); });

TEST_F(BoosterBarTest, ALockedButtonTakesNoTap) {
    // Every tool is in stock, so it is the lock that stops the taps. The pop-up stays shut too: a
    // locked tool is not offered for sale.
    Stocks(2, 2, 2);
    Open(6);
    Tap(kHammer);
    Tap(kSame);
    EXPECT_EQ(bar().boosterType, kNone);
    EXPECT_FALSE(PopupOpen());
}

// The same stocks one level later, where the tap that was ignored on level 6 arms the hammer.
TEST_F(BoosterBarTest, OnLevel7TheHammerArms) {
    Stocks(2, 2, 2);
    Open(7);
    Tap(kHammer);
    EXPECT_EQ(bar().boosterType, kHammer);
}

// A tool lesson's button is tapped on the lesson's level, whatever the lock:
// the first tap ends the wait and arms.
TEST_F(BoosterBarTest, ALessonsFirstTapEndsTheWaitBeforeTheStockTest) {
    Stocks(0, 2, 2);
    Open(6);
    // Set by hand in place of a running lesson. Level 6 locks the bomb, so without this flag the
    // tap would not arm it.
    bar().inHelp = true;
    Tap(kBomb);
    EXPECT_FALSE(bar().inHelp);
    EXPECT_EQ(bar().boosterType, kBomb);
}

// --- the counts --------------------------------------------------------------------------------

TEST_F(BoosterBarTest, SpendingTheLastBombShowsZeroAndItsBuyButton) {
    Stocks(1, 1, 1);
    Open(20);
    UIBoosterItem& bomb = Button(kBomb);
    EXPECT_EQ(bomb.textAmount->text(), "1");
    EXPECT_FALSE(bomb.btnBuy->gameObject().activeSelf());
    Tap(kBomb);
    // Uses the armed bomb on the piece at (1, 1) by calling the board directly. The frames that
    // follow give the tool time to finish before the counts are read.
    board().StartMagicTool(*Piece(1, 1));
    Frames(60);
    EXPECT_EQ(bomb.textAmount->text(), "0");
    EXPECT_TRUE(bomb.btnBuy->gameObject().activeSelf());
    // Using a tool also disarms it and clears its highlight, so the next one needs a new tap.
    EXPECT_EQ(bar().boosterType, kNone);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

TEST_F(BoosterBarTest, TheBuyButtonOffersItsTool) {
    Stocks(1, 0, 1);
    Open(20);
    // The buy button has its own handler, which opens the pop-up for its tool without going
    // through the tap on the tool.
    Button(kBomb).btnBuy->onClick().Invoke();
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTool(), kBomb);
}

TEST_F(BoosterBarTest, AStockChangedElsewhereShowsAtOnce) {
    Stocks(1, 1, 1);
    Open(20);
    // No frame runs between this call and the check, so the label has to change within the setter;
    // refreshing it once per frame would fail here.
    player().SetSameBoosterCount(4);  // a purchase, a reward
    EXPECT_EQ(Button(kSame).textAmount->text(), "4");
}

}  // namespace
}  // namespace crumble::test
