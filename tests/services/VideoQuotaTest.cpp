/*
 * Tests the limits on how often a video may be shown in each placement: a number of views a day
 * and a shortest interval between two views. CanShowVideo only answers, while ShowVideo also
 * counts the view and notes its time when it is allowed. Each test starts the service through the
 * fixture, then edits the quotas in gameData or asks for views. Some compare the record in memory
 * with the save file, because counting a view does not write the file by itself.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"

namespace crumble::test {
namespace {

using VideoQuotaTest = PlayerDataTest;
using Position = VideoADPosition;

// A panel that asks for a video of its placement every frame and notes when it got one.
class EagerViewer : public Component {
public:
    explicit EagerViewer(Position position) : position_(position) {}
    std::vector<Ticks> shown;

protected:
    void Update() override {
        // ShowVideo checks and counts in one call, so the list holds the ticks of granted views
        // and a refused frame leaves no trace.
        if (GameDataManager::Instance()->ShowVideo(position_)) shown.push_back(Time::ticks());
    }

private:
    Position position_;
};

TEST_F(VideoQuotaTest, ANewRecordHasTheQuotaTableAndAllowsEachPlacementAtOnce) {
    struct Case {
        Position position;
        int recycle, perDay;
    };
    // The numbers are the seconds between two views and the views allowed in a day.
    const Case cases[] = {{Position::RightTopBar, 60, 5},
                          {Position::LevelInfo, 300, 5},
                          {Position::Life, 60, 10},
                          {Position::GameWin, 300, 5},
                          {Position::Gift, 5, 10}};
    const GameDataManager& service = StartService();
    // With exactly five entries and each of the five placements found below, the table can hold no
    // others.
    ASSERT_EQ(service.DictVideoDatas().size(), 5u);
    for (const Case& c : cases) {
        const VideoADData& quota = service.DictVideoDatas().at(c.position);
        EXPECT_EQ(quota.adPosition, c.position);
        EXPECT_EQ(quota.recycleTIme, c.recycle);
        EXPECT_EQ(quota.totalTimesOneDay, c.perDay);
        EXPECT_EQ(quota.playTimesToday, 0);
        // A new record pretends that the last view was 500 seconds ago. That is longer than the
        // longest interval of 300, so no placement has to wait at first.
        EXPECT_EQ(quota.lastWatchTime, Start().AddSeconds(-500).ToString());
        EXPECT_TRUE(service.CanShowVideo(c.position));
    }
}

TEST_F(VideoQuotaTest, TheQuotaTest) {
    struct Case {
        std::string what;
        int perDay, recycle, secondsSinceLast, viewsToday;
        bool allowed;
    };
    // Both limits must allow the view. The cap refuses at 5 of 5 but not at 4, and the interval is
    // over at exactly 60 of 60 seconds, not at 59.
    const Case cases[] = {
        {"fresh", 5, 60, 500, 0, true},
        {"day's cap reached", 5, 60, 500, 5, false},
        {"one below the cap", 5, 60, 500, 4, true},
        {"no cap", VideoADData::kNoDailyLimit, 60, 500, 1000, true},
        {"interval not over", 5, 60, 59, 0, false},
        {"interval just over", 5, 60, 60, 0, true},
        {"last view ahead of now", 5, 0, -1, 0, false},
    };
    GameDataManager& service = StartService();
    for (const Case& c : cases) {
        // The time since the last view is taken off the start time, so the row with -1 puts that
        // view one second into the future; even an interval of 0 does not allow it.
        VideoADData quota(Position::Life, c.recycle,
                          Start().AddSeconds(-c.secondsSinceLast).ToString(), c.perDay);
        quota.playTimesToday = c.viewsToday;
        service.gameData.dictVideoDatas[Position::Life] = quota;
        EXPECT_EQ(service.CanShowVideo(Position::Life), c.allowed) << c.what;
        // Asking twice and then comparing the whole quota shows that the question uses up nothing.
        EXPECT_EQ(service.CanShowVideo(Position::Life), c.allowed) << c.what << " (again)";
        EXPECT_EQ(service.DictVideoDatas().at(Position::Life), quota) << c.what;
    }
}

TEST_F(VideoQuotaTest, APlacementWithoutAQuotaShowsNothingAndCountsNothing) {
    GameDataManager& service = StartService();
    service.gameData.dictVideoDatas.erase(Position::GameWin);
    EXPECT_FALSE(service.CanShowVideo(Position::GameWin));
    EXPECT_FALSE(service.ShowVideo(Position::GameWin));
    // The lookup must not add an entry for the missing placement, as operator[] on a map would.
    EXPECT_FALSE(service.DictVideoDatas().contains(Position::GameWin));
}

// The gift box asks every frame: a view every 5 s of wall time, ten in the day, then none.
TEST_F(VideoQuotaTest, TheGiftBoxGetsAVideoEveryFiveSecondsTenADay) {
    FollowFrames();
    StartService();
    auto* viewer = GameObject::Create("GiftBox")->AddComponent<EagerViewer>(Position::Gift);
    // 70 seconds at 60 frames a second. The tenth view comes at 45 seconds, so there is time for
    // five more if the daily cap did not hold.
    app().RunFrames(70 * 60);
    // The first view falls in the first frame, at tick 1000; the other nine fall on 5, 10 and so
    // on up to 45 seconds.
    std::vector<Ticks> expected = {1000};
    for (int view = 1; view < 10; ++view) expected.push_back(view * 5 * kTicksPerSecond);
    EXPECT_EQ(viewer->shown, expected);
    EXPECT_EQ(GameDataManager::Instance()->DictVideoDatas().at(Position::Gift).playTimesToday, 10);
}

TEST_F(VideoQuotaTest, CountedViewsAndTheDayResetReachTheFileWithTheNextWrite) {
    GameDataManager& service = StartService();
    // Kept to show below that views change the record in memory and not the file.
    const std::string file = ReadFile(saveFile());
    EXPECT_TRUE(service.ShowVideo(Position::RightTopBar));
    // Refused because the 60 seconds since the view just counted have not passed; the count
    // therefore stays at 1.
    EXPECT_FALSE(service.ShowVideo(Position::RightTopBar));
    EXPECT_TRUE(service.ShowVideo(Position::Life));
    EXPECT_EQ(ReadFile(saveFile()), file);

    const VideoADData& topBar = service.DictVideoDatas().at(Position::RightTopBar);
    EXPECT_EQ(topBar.playTimesToday, 1);
    EXPECT_EQ(topBar.lastWatchTime, Start().ToString());

    // Any change that saves will do: writing the coins writes the whole record, and the counted
    // views go with it.
    service.SetCoinCount(1);
    EXPECT_EQ(SavedRecord().dictVideoDatas.at(Position::RightTopBar).playTimesToday, 1);

    service.ResetVideoData();
    for (const auto& [position, quota] : service.DictVideoDatas()) {
        EXPECT_EQ(quota.playTimesToday, 0) << VideoADPositionName(position);
    }
    // The reset is in memory only, so the file still holds the one view written with the coins.
    EXPECT_EQ(SavedRecord().dictVideoDatas.at(Position::Life).playTimesToday, 1);
    // The day's reset leaves the interval alone: the last view still counts.
    EXPECT_FALSE(service.CanShowVideo(Position::RightTopBar));
}

TEST_F(VideoQuotaTest, CreateStaticDataPutsTheNewTableBackUnsaved) {
    GameDataManager& service = StartService();
    // Emptying the table first means that the entries compared below can only come from
    // CreateStaticData.
    service.gameData.dictVideoDatas.clear();
    const std::string file = ReadFile(saveFile());
    service.CreateStaticData();
    EXPECT_EQ(service.DictVideoDatas(), GameData::NewVideoDatas(Start()));
    EXPECT_EQ(ReadFile(saveFile()), file);
}

}  // namespace
}  // namespace crumble::test
