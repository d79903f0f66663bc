/*
 * Checks how lives are spent, added, regenerated and made unlimited, and how the clock of the last
 * lost life moves with them. Tests set the life count and the clock text directly in
 * GameDataManager's record, call one operation or run frames, and then compare the record with the
 * expected moment or the save file. Unlimited lives come from InitScript's preferences instead, so
 * a case that must start clean has to clear those as well as restart. Time comes from the
 * fixture's fixed start, moved by hand or by the frames.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"
#include "platform/storage/Prefs.h"
#include "services/InitScript.h"
#include "support/LogCapture.h"

namespace crumble::test {
namespace {

using LivesTest = PlayerDataTest;

// The level map's life bar, as far as lives go: one regeneration step a frame.
class LifeBarStandIn : public Component {
public:
    std::vector<std::pair<Ticks, int>> lifeAdded;  // (frame time, lives after)

protected:
    // Asks once a frame, so a backlog of due lives is paid out over several frames. The entry is
    // noted after the call and therefore holds the count with the new life included.
    void Update() override {
        GameDataManager* service = GameDataManager::Instance();
        if (service->RegenerateDueLife())
            lifeAdded.emplace_back(Time::ticks(), service->LifeAmount());
    }
};

std::string TextOf(const DateTime& moment) {
    return moment.ToString();
}

TEST_F(LivesTest, SpendingALife) {
    const std::string earlier = TextOf(Start().AddSeconds(-600));
    struct Case {
        std::string what;
        int lives;
        bool unlimited;
        int livesAfter;
        std::string clockAfter;
    };
    // The clock restarts only when a life is taken from the full five. Below that a period is
    // already running, and restarting it would cost the player the 600 seconds waited so far.
    const Case cases[] = {
        {"from full the clock starts", 5, false, 4, TextOf(Start())},
        {"below full the clock runs on", 3, false, 2, earlier},
        {"at none nothing changes", 0, false, 0, earlier},
        {"unlimited, even at full", 5, true, 5, earlier},
        {"unlimited below full", 2, true, 2, earlier},
    };
    for (const Case& c : cases) {
        Restart();
        // Unlimited lives granted in one row are kept in the preferences, so without this they
        // would leak into the next row.
        Prefs::Instance().DeleteAll();
        if (c.unlimited) InitScript::SetInfiniteLifeTime(1);
        GameDataManager& service = StartService();
        service.gameData.lifeAmount = c.lives;
        service.gameData.lastLifeDownTime = earlier;
        // Taken after the record was changed in memory but before LifeDown(), so a save made by
        // that call would write the edited clock and the comparison below would notice it.
        const std::string file = ReadFile(saveFile());
        service.LifeDown();
        EXPECT_EQ(service.LifeAmount(), c.livesAfter) << c.what;
        EXPECT_EQ(service.LastLifeDownTime(), c.clockAfter) << c.what;
        if (c.livesAfter == c.lives) {
            EXPECT_EQ(ReadFile(saveFile()), file) << c.what << ": nothing to save";
        } else {
            EXPECT_EQ(SavedRecord(), service.gameData) << c.what;
        }
    }
}

TEST_F(LivesTest, AddingALife) {
    // 2000 seconds old, one period of 1800 and 200 over. Moving the clock by one period, rather
    // than to now, keeps those 200 seconds towards the next life.
    const DateTime clock = Start().AddSeconds(-2000);
    struct Case {
        std::string what;
        int lives;
        bool isAutoUp;
        int livesAfter;
        DateTime clockAfter;
    };
    // The clock moves only for a regenerated life that leaves the count below five. A bought life
    // does not touch the running period, and a count above full, here 7, is neither raised nor cut
    // back.
    const Case cases[] = {
        {"regenerated, the clock moves one period", 3, true, 4, clock.AddSeconds(1800)},
        {"regenerated fifth, the clock stays", 4, true, 5, clock},
        {"at full nothing", 5, true, 5, clock},
        {"above full nothing", 7, false, 7, clock},
        {"bought, the clock stays", 2, false, 3, clock},
        {"regenerated from none", 0, true, 1, clock.AddSeconds(1800)},
    };
    for (const Case& c : cases) {
        Restart();
        GameDataManager& service = StartService();
        service.gameData.lifeAmount = c.lives;
        service.gameData.lastLifeDownTime = TextOf(clock);
        service.LifeUp(c.isAutoUp);
        EXPECT_EQ(service.LifeAmount(), c.livesAfter) << c.what;
        EXPECT_EQ(service.LastLifeDownMoment(), c.clockAfter) << c.what;
    }
}

// One life left and the clock two hours old when the map opens: three lives come in three
// frames, the fifth once the clock is strictly more than 1800 s old, a second later.
TEST_F(LivesTest, RegenerationMakesUpOneLifeAFrameThenWaitsStrictlyPastThePeriod) {
    FollowFrames();
    GameDataManager& service = StartService();
    service.gameData.lifeAmount = 1;
    service.gameData.lastLifeDownTime = TextOf(Start().AddSeconds(-7200));
    auto* bar = GameObject::Create("LifeBar")->AddComponent<LifeBarStandIn>();

    app().RunFrames(120);
    // Three lives move the clock from -7200 to -1800 seconds, one period each. At that point it is
    // exactly 1800 seconds old, which is not enough, so the frames up to tick 60000 add nothing.
    const std::vector<std::pair<Ticks, int>> expected = {
        {1000, 2}, {2000, 3}, {3000, 4}, {60000, 5}};
    EXPECT_EQ(bar->lifeAdded, expected);
    // The fifth life fills the bar and leaves the clock alone, so it stays where the fourth put
    // it.
    EXPECT_EQ(service.LastLifeDownMoment(), Start().AddSeconds(-1800));
    EXPECT_EQ(SavedRecord().lifeAmount, 5);
}

TEST_F(LivesTest, NoRegenerationWhileUnlimitedOrAtFull) {
    FollowFrames();
    GameDataManager& service = StartService();
    auto* bar = GameObject::Create("LifeBar")->AddComponent<LifeBarStandIn>();
    // The clock is long overdue in both halves of the test, so only the full count, and later the
    // unlimited flag, can hold regeneration back.
    service.gameData.lastLifeDownTime = TextOf(Start().AddSeconds(-7200));
    app().RunFrames(3);
    EXPECT_TRUE(bar->lifeAdded.empty());

    service.gameData.lifeAmount = 2;
    InitScript::SetNoLifeLimit();
    app().RunFrames(3);
    EXPECT_TRUE(bar->lifeAdded.empty());
    EXPECT_EQ(service.LifeAmount(), 2);
}

TEST_F(LivesTest, UnlimitedUntilAMomentEndsExactlyThen) {
    const DateTime until = Start().AddHours(2);
    Prefs::Instance().SetString(InitScript::INFINITE_LIFE_TIME_UNTIL, TextOf(until));
    // The stored end is exclusive: one second before it lives are unlimited, at the very moment
    // they no longer are.
    const std::pair<DateTime, bool> cases[] = {
        {Start(), true},
        {until.AddSeconds(-1), true},
        {until, false},
        {until.AddSeconds(1), false},
    };
    for (const auto& [now, unlimited] : cases) {
        DateTime::SetNowForTests(now);
        EXPECT_EQ(InitScript::IsInfiniteLife(), unlimited) << TextOf(now);
    }
}

TEST_F(LivesTest, ExtendingUnlimitedLives) {
    const DateTime until = Start().AddHours(5);
    const DateTime past = Start().AddDays(-3);
    struct Case {
        std::string what;
        std::optional<DateTime> storedEnd;
        bool forGood;
        DateTime expected;
    };
    // Hours are added to the stored end while lives are unlimited, otherwise to now. The permanent
    // flag counts as unlimited, so an end three days past becomes two days past. With no end
    // stored, the base is a day before now, and 24 hours on top land on the start itself.
    const Case cases[] = {
        {"running", until, false, until.AddHours(24)},
        {"over", past, false, Start().AddHours(24)},
        {"never set", std::nullopt, false, Start().AddHours(24)},
        {"for good, end in the past", past, true, past.AddHours(24)},
        {"for good, no end", std::nullopt, true, Start().AddDays(-1).AddHours(24)},
    };
    for (const Case& c : cases) {
        Prefs::Instance().DeleteAll();
        if (c.storedEnd) {
            Prefs::Instance().SetString(InitScript::INFINITE_LIFE_TIME_UNTIL, TextOf(*c.storedEnd));
        }
        if (c.forGood) InitScript::SetNoLifeLimit();
        InitScript::SetInfiniteLifeTime(24);
        EXPECT_EQ(Prefs::Instance().GetString(InitScript::INFINITE_LIFE_TIME_UNTIL),
                  TextOf(c.expected))
            << c.what;
    }
}

TEST_F(LivesTest, AnUnreadableEndOfUnlimitedLivesIsForgottenOnce) {
    Prefs::Instance().SetString(InitScript::INFINITE_LIFE_TIME_UNTIL, "soon");
    LogCapture log;
    // The failed read falls back to a day before now, so lives count as limited, and it drops the
    // key. That is why the second query finds nothing to complain about and one error is logged in
    // total.
    EXPECT_EQ(InitScript::GetInfiniteLifeTime(), Start().AddDays(-1));
    EXPECT_FALSE(InitScript::IsInfiniteLife());
    EXPECT_FALSE(Prefs::Instance().HasKey(InitScript::INFINITE_LIFE_TIME_UNTIL));
    EXPECT_EQ(log.Errors({"/INFINITE_LIFE_TIME_UNTIL/", "soon"}), 1);
}

TEST_F(LivesTest, AnUnreadableClockReadsAsNow) {
    GameDataManager& service = StartService();
    service.gameData.lifeAmount = 3;
    service.gameData.lastLifeDownTime = "garbled";
    EXPECT_EQ(service.LastLifeDownMoment(), Start());
    // A clock read as now is 0 seconds old, so no life is due.
    EXPECT_FALSE(service.RegenerateDueLife());
    service.LifeUp(true);
    // One period is added to the fallback moment, which replaces the garbled text with a readable
    // one again.
    EXPECT_EQ(service.LastLifeDownTime(), TextOf(Start().AddSeconds(1800)));
}

}  // namespace
}  // namespace crumble::test
