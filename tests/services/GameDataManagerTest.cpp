/*
 * Takes GameDataManager through whole runs of the program: a case starts the service, changes
 * values through its setters and compares the record in memory with the one read back from the
 * save file. Restart separates two runs, so the second StartService finds what the first one left,
 * unless the case clears the folder or plants its own save text. UI_Refresh announcements are
 * counted or listened to on the way, since their order relative to the file write is part of the
 * behaviour under test. The last two tests need no running service and check how the command line
 * and environment become switches and a save key.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "PlayerDataFixture.h"
#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Base64.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "support/LogCapture.h"

namespace crumble::test {
namespace {

namespace fs = std::filesystem;

using GameDataManagerTest = PlayerDataTest;
using Switches = GameDataManager::Switches;

// The shipped switches with one change.
template <class Change>
Switches Switched(Change change) {
    // Cases name only the field they change, so a new default in Switches reaches all of them
    // without an edit here.
    Switches switches;
    change(switches);
    return switches;
}

TEST_F(GameDataManagerTest, AFirstStartWritesANewRecordAndAnnouncesNothing) {
    // Counting has to begin before the service starts, or an announcement made during the start
    // would be missed. The reference stays live, so later checks read the current count.
    const int& refreshes = CountRefreshes();
    GameDataManager& service = StartService();
    EXPECT_EQ(GameDataManager::Instance(), &service);
    EXPECT_EQ(refreshes, 0);
    ASSERT_TRUE(fs::is_regular_file(saveFile()));
    // Exactly one name is expected, so a temporary file or a copy kept aside would fail the test
    // too.
    EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav"}));

    const GameData saved = SavedRecord();
    EXPECT_EQ(saved, service.gameData);
    EXPECT_EQ(saved.coinCount, 1000);
    EXPECT_EQ(saved.levelProgress, 1);
    EXPECT_EQ(saved.lifeAmount, 5);
    EXPECT_EQ(saved.singleBoosterCount, 5);
    EXPECT_EQ(saved.bombBoosterCount, 5);
    EXPECT_EQ(saved.sameBoosterCount, 5);
    EXPECT_EQ(saved.gameBeforeItemRainbow, 0);
    EXPECT_FALSE(saved.lastLifeDownTime);
    EXPECT_FALSE(saved.levelStarList);
    EXPECT_FALSE(saved.dictPlayerIdAndImage);
    EXPECT_EQ(saved.playerLevelTaskDatas, GameData::NewLevelTasks());
    EXPECT_EQ(saved.playerStarTaskData, PlayerStarTaskData{});
    // The new quotas carry a time, so this equality holds only if the service takes its time from
    // the fixture's clock at Start().
    EXPECT_EQ(saved.dictVideoDatas, GameData::NewVideoDatas(Start()));
}

TEST_F(GameDataManagerTest, NewRecordsFollowTheSwitches) {
    struct Case {
        std::string what;
        GameDataManager::Switches switches;
        int coins, level, tools;
    };
    // An initial level past the end is limited to the last one, so 999 becomes 300, while 12 is
    // taken as it is. The test screen changes coins and tools but not the level.
    const Case cases[] = {
        {"shipped", {}, 1000, 1, 5},
        {"test screen", Switched([](Switches& s) { s.useTestScreen = true; }), 9, 1, 1},
        {"initial level 12", Switched([](Switches& s) { s.initialLevelProgress = 12; }), 1000, 12,
         5},
        {"initial level 999", Switched([](Switches& s) { s.initialLevelProgress = 999; }), 1000,
         300, 5},
    };
    for (const Case& c : cases) {
        // Without clearing the folder, the second case would read the record the first one saved,
        // and its switches for a new record would have no effect.
        fs::remove_all(saveFolder());
        Restart();
        const GameDataManager& service = StartService(c.switches);
        EXPECT_EQ(service.CoinCount(), c.coins) << c.what;
        EXPECT_EQ(service.LevelProgress(), c.level) << c.what;
        EXPECT_EQ(service.SingleBoosterCount(), c.tools) << c.what;
        EXPECT_EQ(SavedRecord(), service.gameData) << c.what;
    }
}

TEST_F(GameDataManagerTest, ASecondRunReadsWhatTheFirstSaved) {
    {
        GameDataManager& service = StartService();
        service.SetCoinCount(1234);
        service.SetLevelProgress(17);
        service.SetLevelStarList(std::vector<int>(300, 2));
        service.SetLastDailyRewardDate("2026-03-01");
        service.gameData.playerLevelTaskDatas[0].claimed = true;  // in place, rides along
        // This write carries the in-place change above into the file, because a setter saves the
        // whole record and not just its own field. If the claimed flag were set after the last
        // setter, the second run would not see it.
        service.SetRemoveAds(true);
    }
    // A copy rather than a reference, so the values of the first run can still be compared after
    // Restart.
    const GameData first = GameDataManager::Instance()->gameData;
    Restart();
    const GameDataManager& again = StartService();
    EXPECT_EQ(again.gameData, first);
    EXPECT_TRUE(again.PlayerLevelTaskData()[0].claimed);
}

// What a listener of "UI_Refresh" finds in the file at each announcement: "old" before the
// property's value reached the file, "new" after.
TEST_F(GameDataManagerTest, EachPropertyWritesTheFileAndAnnouncesInItsOwnOrder) {
    using Manager = GameDataManager;
    // `write` calls one setter, `written` tells from a saved record whether the new value is in
    // it, and `heard` lists what the listener should find, one entry for each announcement.
    // `written` must be false for a new record, or "old" could not be told from "new": a new
    // record has 1000 coins, so 77 works.
    struct Case {
        std::string property;
        std::function<void(Manager&)> write;
        std::function<bool(const GameData&)> written;
        std::vector<std::string> heard;
    };
    // These are the three patterns a setter may follow: save and announce once, save and then
    // announce twice, or announce both before and after the save. SetLevelProgress(9) shows the
    // last one: the first listener call still reads level 1 from the file and records "old", the
    // second reads 9 and records "new".
    const std::vector<std::string> once = {"new"};
    const std::vector<std::string> saveThenAgain = {"new", "new"};
    const std::vector<std::string> announceThenSave = {"old", "new"};
    const Case cases[] = {
        {"CoinCount", [](Manager& m) { m.SetCoinCount(77); },
         [](const GameData& d) { return d.coinCount == 77; }, saveThenAgain},
        {"LevelProgress", [](Manager& m) { m.SetLevelProgress(9); },
         [](const GameData& d) { return d.levelProgress == 9; }, announceThenSave},
        {"TotalPayMoney", [](Manager& m) { m.SetTotalPayMoney(4.99f); },
         [](const GameData& d) { return d.totalPayMoney == 4.99f; }, announceThenSave},
        {"LifeAmount", [](Manager& m) { m.SetLifeAmount(3); },
         [](const GameData& d) { return d.lifeAmount == 3; }, saveThenAgain},
        {"LastLifeDownTime", [](Manager& m) { m.SetLastLifeDownTime("2026-03-01 09:00:00"); },
         [](const GameData& d) { return d.lastLifeDownTime == "2026-03-01 09:00:00"; },
         saveThenAgain},
        {"LastRunGameDate", [](Manager& m) { m.SetLastRunGameDate("2026-03-01 09:00:00"); },
         [](const GameData& d) { return d.lastRunGameDate.has_value(); }, saveThenAgain},
        {"LastDailyRewardDate", [](Manager& m) { m.SetLastDailyRewardDate("2026-03-01"); },
         [](const GameData& d) { return d.lastDailyRewardDate == "2026-03-01"; }, saveThenAgain},
        {"DailyRewardDays", [](Manager& m) { m.SetDailyRewardDays(3); },
         [](const GameData& d) { return d.dailyRewardDays == 3; }, saveThenAgain},
        {"LevelStarList", [](Manager& m) { m.SetLevelStarList(std::vector<int>(300, 1)); },
         [](const GameData& d) { return d.levelStarList.has_value(); }, saveThenAgain},
        {"SingleBoosterCount", [](Manager& m) { m.SetSingleBoosterCount(8); },
         [](const GameData& d) { return d.singleBoosterCount == 8; }, once},
        {"BombBoosterCount", [](Manager& m) { m.SetBombBoosterCount(8); },
         [](const GameData& d) { return d.bombBoosterCount == 8; }, once},
        {"SameBoosterCount", [](Manager& m) { m.SetSameBoosterCount(8); },
         [](const GameData& d) { return d.sameBoosterCount == 8; }, once},
        {"GameBeforeItemColRowBreaker", [](Manager& m) { m.SetGameBeforeItemColRowBreaker(2); },
         [](const GameData& d) { return d.gameBeforeItemColRowBreaker == 2; }, once},
        {"GameBeforeItemBombBreaker", [](Manager& m) { m.SetGameBeforeItemBombBreaker(2); },
         [](const GameData& d) { return d.gameBeforeItemBombBreaker == 2; }, once},
        {"GameBeforeItemRainbow", [](Manager& m) { m.SetGameBeforeItemRainbow(2); },
         [](const GameData& d) { return d.gameBeforeItemRainbow == 2; }, once},
        {"RemoveAds", [](Manager& m) { m.SetRemoveAds(true); },
         [](const GameData& d) { return d.removeAds; }, once},
        {"PlayerLevelTaskData",
         [](Manager& m) {
             m.SetPlayerLevelTaskData({{5, true}});
         },
         [](const GameData& d) { return d.playerLevelTaskDatas.size() == 1; }, once},
        {"PlayerStarTaskData",
         [](Manager& m) {
             m.SetPlayerStarTaskData({20, false});
         },
         [](const GameData& d) { return d.playerStarTaskData.currentStar == 20; }, once},
        {"DictVideoDatas", [](Manager& m) { m.SetDictVideoDatas({}); },
         [](const GameData& d) { return d.dictVideoDatas.empty(); }, once},
        {"DictPlayerIdAndImage",
         [](Manager& m) {
             m.SetDictPlayerIdAndImage({{{"p", 1}}});
         },
         [](const GameData& d) { return d.dictPlayerIdAndImage.has_value(); }, once},
    };
    for (const Case& c : cases) {
        // Each property starts from a new record, so a value written by the case before it cannot
        // make `written` true too early.
        fs::remove_all(saveFolder());
        Restart();
        GameDataManager& service = StartService();
        std::vector<std::string> heard;
        // The listener is added after the start, so it hears only the setter. It reads the file
        // inside the announcement, which is the one moment when the order of saving and announcing
        // can be seen.
        const auto id = MessageCenter::AddListener(MessageEvents::UI_Refresh, [&] {
            heard.push_back(c.written(SavedRecord()) ? "new" : "old");
        });
        c.write(service);
        // The listener holds references to `heard` and `c`, which end with this pass of the loop,
        // so it must be gone before the next case announces anything.
        MessageCenter::RemoveListener(MessageEvents::UI_Refresh, id);
        EXPECT_EQ(heard, c.heard) << c.property;
        EXPECT_EQ(SavedRecord(), service.gameData) << c.property;
    }
}

TEST_F(GameDataManagerTest, ADayPastTheSeventhStartsTheWeekAgain) {
    GameDataManager& service = StartService();
    // Anything above 7 becomes 1 and does not wrap round: 30 would give 2 if it were counted in
    // weeks of seven. 8 alone could not tell the two rules apart, as both give 1. Zero is kept as
    // a valid value.
    for (const auto& [written, stored] : {std::pair{8, 1}, {7, 7}, {0, 0}, {1, 1}, {30, 1}}) {
        service.SetDailyRewardDays(written);
        EXPECT_EQ(service.DailyRewardDays(), stored) << written;
        EXPECT_EQ(SavedRecord().dailyRewardDays, stored) << written;
    }
}

TEST_F(GameDataManagerTest, WithoutTheSaveFileATestRecordIsUsedAndStillAnnounced) {
    struct Case {
        bool testScreen;
        int level, hammer, bomb, colour;
    };
    // The two test records differ in level and tools. Level 1000 lies beyond the 300 to which a
    // level read from a save is limited, and it is expected to stay as it is here.
    for (const Case& c : {Case{false, 1000, 999, 99, 0}, Case{true, 300, 999, 999, 999}}) {
        Restart();
        const int& refreshes = CountRefreshes();
        GameDataManager& service = StartService(Switched([&](Switches& s) {
            s.useLocalSaveFile = false;
            s.useTestScreen = c.testScreen;
        }));
        EXPECT_EQ(service.CoinCount(), 99999);
        EXPECT_EQ(service.LifeAmount(), 5);
        EXPECT_EQ(service.LevelProgress(), c.level);
        EXPECT_EQ(service.SingleBoosterCount(), c.hammer);
        EXPECT_EQ(service.BombBoosterCount(), c.bomb);
        EXPECT_EQ(service.SameBoosterCount(), c.colour);
        EXPECT_EQ(service.PlayerLevelTaskData().size(), 15u);
        EXPECT_EQ(service.DictVideoDatas().size(), 5u);
        service.SetCoinCount(5);
        service.SetRemoveAds(true);
        // SetCoinCount announces twice and SetRemoveAds once, which makes 3 and leaves none for
        // the start itself. Announcements therefore do not depend on there being a file to write.
        EXPECT_EQ(refreshes, 3);
        // The folder must not appear either, so neither the start nor the two setters may touch
        // the disk.
        EXPECT_FALSE(fs::exists(saveFolder()));
    }
}

TEST_F(GameDataManagerTest, AnUnreadableSaveIsKeptAsideAndANewRecordBegins) {
    // Seals any text the way a save is sealed. ToSaveText can only produce well-formed records, so
    // this is how a case gets past Base64 and decryption and fails at the JSON or at a single
    // value.
    const auto sealed = [](std::string_view json, std::string_view key) {
        return Base64::Encode(Aes256Ecb::Encrypt(json, key).value());
    };
    GameData progress;
    progress.coinCount = 4321;
    progress.levelProgress = 80;
    // `reason` is the part of the error that tells the cases apart. Where it is only the file
    // name, the case does not pin down which stage of reading rejects the text.
    struct Case {
        std::string what;
        std::string text;
        std::string reason;
    };
    // The numbers lie on either side of two limits: 1e400 is beyond a double (about 1.8e308),
    // while 1e39 fits a double but not a float (about 3.4e38), so it has to be caught by a
    // separate check. The deep nesting and the huge id are valid in form, and test that reading
    // stops in an orderly way and that the message stays short.
    const Case cases[] = {
        {"bad Base64", "this is not Base64!", "it is not Base64"},
        {"wrong key", progress.ToSaveText("zyxwvutsrqponmlkjihgfedcbazyxwvu").value(),
         "GameData.sav"},
        {"bad JSON", sealed("{\"coinCount\":", kTestKey), "it is not JSON"},
        {"not a record", sealed("[4321]", kTestKey), "not a record"},
        {"wrong kind of value", sealed(R"({"coinCount":"4321"})", kTestKey), "key 'coinCount'"},
        {"empty file", "", "it is empty"},
        {"cut short", progress.ToSaveText(kTestKey).value().substr(0, 30), "GameData.sav"},
        {"coins too large for a double", sealed(R"({"coinCount":1e400})", kTestKey), "too large"},
        {"money too large for a double", sealed(R"({"totalPayMoney":1e400})", kTestKey),
         "too large"},
        {"money too large for a float", sealed(R"({"totalPayMoney":1e39})", kTestKey),
         "key 'totalPayMoney' holds 1e+39, not a number within the range of a float"},
        {"money too small for a float", sealed(R"({"totalPayMoney":-1e39})", kTestKey),
         "key 'totalPayMoney'"},
        {"nested 100,000 deep",
         sealed(R"({"levelStarList":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                kTestKey),
         "nested more than 64 levels"},
        {"a huge player id",
         sealed(R"({"dictPlayerIdAndImage":{")" + std::string(400000, 'p') + R"(":"x"}})",
                kTestKey),
         "key 'dictPlayerIdAndImage.pppp"},
    };
    // The suffix is the time of the start, to the second, written without spaces or colons. It is
    // a fixed name only because the fixture's clock is fixed.
    const std::string keptName = "GameData.sav.bad-2026-03-01_10-00-00";
    for (const Case& c : cases) {
        fs::remove_all(saveFolder());
        PutSaveText(c.text);
        Restart();
        // A new capture for each case keeps the count of one error below from including errors of
        // earlier cases.
        LogCapture log;
        const int& refreshes = CountRefreshes();
        const GameDataManager& service = StartService();

        EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav", keptName})) << c.what;
        // The kept file must hold the unreadable text byte for byte, since it is the only copy
        // left of the player's progress.
        EXPECT_EQ(ReadFile(saveFolder() / keptName), c.text) << c.what;
        EXPECT_EQ(service.CoinCount(), 1000) << c.what;
        EXPECT_EQ(SavedRecord(), service.gameData) << c.what;
        EXPECT_EQ(refreshes, 0) << c.what;
        // A single error has to name the save, the reason and the kept file, so that whoever reads
        // the log can find the old data.
        EXPECT_EQ(log.Errors({saveFile().string(), c.reason, keptName}), 1) << c.what << log.All();
        // The limit matters for the 400,000-letter player id, whose key is part of the reason and
        // must be cut before it is logged.
        for (const std::string& line : log.lines) EXPECT_LT(line.size(), 400u) << c.what;
        // The next property write goes to the new record's file; the kept one stays.
        GameDataManager::Instance()->SetCoinCount(77);
        EXPECT_EQ(ReadFile(saveFolder() / keptName), c.text) << c.what;
        EXPECT_EQ(SavedRecord().coinCount, 77) << c.what;
    }
}

TEST_F(GameDataManagerTest, AnotherBadSaveInTheSameSecondGetsAName) {
    PutSaveText("first bad");
    // The name the service would choose first is already taken. Moving the bad save there would
    // destroy the older one, so the new one gets "-2" and both texts survive.
    WriteFile(saveFolder() / "GameData.sav.bad-2026-03-01_10-00-00", "older");
    StartService();
    EXPECT_EQ(ReadFile(saveFolder() / "GameData.sav.bad-2026-03-01_10-00-00"), "older");
    EXPECT_EQ(ReadFile(saveFolder() / "GameData.sav.bad-2026-03-01_10-00-00-2"), "first bad");
}

TEST_F(GameDataManagerTest, ASaveFolderWithoutTheFileStartsANewRecordAndSaysSo) {
    // The folder exists but the file does not, which is treated as a lost save: play starts with a
    // new record, and the log gets one error.
    fs::create_directories(saveFolder());
    LogCapture log;
    const GameDataManager& service = StartService();
    EXPECT_EQ(service.CoinCount(), 1000);
    EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav"}));
    EXPECT_EQ(log.Errors({saveFile().string(), "missing"}), 1);
}

TEST_F(GameDataManagerTest, ValuesReadOutOfRangeAreRepairedInMemoryUntilTheNextWrite) {
    // Three lives with no lastLifeDownTime is also out of order, because below five lives the
    // clock must have a start. The repair sets it to the time of the service's start and leaves
    // the lives at 3.
    GameData record = GameData{};
    record.coinCount = -50;
    record.levelProgress = 412;
    record.lifeAmount = 3;
    record.levelStarList = std::vector<int>(10, 3);
    record.bombBoosterCount = -1;
    PutSave(record);
    const std::string before = ReadFile(saveFile());

    LogCapture log;
    GameDataManager& service = StartService();
    EXPECT_EQ(service.CoinCount(), 0);
    EXPECT_EQ(service.LevelProgress(), 300);
    EXPECT_EQ(service.LifeAmount(), 3);
    EXPECT_EQ(service.LastLifeDownTime(), Start().ToString());
    EXPECT_EQ(service.LevelStarList()->size(), 300u);
    EXPECT_EQ(service.BombBoosterCount(), 0);
    // Loading must not write. The file still holds -50 coins and level 412 while the service
    // already answers 0 and 300.
    EXPECT_EQ(ReadFile(saveFile()), before);
    EXPECT_EQ(log.ErrorCount(), 0);

    // The setter for an unrelated value is enough to save the repairs, since the whole record is
    // written.
    service.SetSameBoosterCount(2);
    const GameData saved = SavedRecord();
    EXPECT_EQ(saved.levelProgress, 300);
    EXPECT_EQ(saved.coinCount, 0);
    EXPECT_EQ(saved.lastLifeDownTime, Start().ToString());
}

TEST_F(GameDataManagerTest, TheServiceOutlivesSceneLoadsAndASecondOneStandsDown) {
    app().scenes().RegisterScene("Splash", [] {});
    app().scenes().RegisterScene("LevelSelect", [] {});
    GameDataManager& first = StartService();
    first.SetCoinCount(555);
    const std::string file = ReadFile(saveFile());

    SceneManager::LoadScene("LevelSelect");
    app().Frame();
    ASSERT_EQ(GameDataManager::Instance(), &first);

    PutSaveText("something else");  // a second service must not read or write
    StartService();
    EXPECT_EQ(GameDataManager::Instance(), &first);
    // The second service gets a frame to go away before the objects are counted. Until then only
    // Instance() is checked, which must name the first one throughout.
    app().Frame();
    EXPECT_EQ(GameDataManager::Instance(), &first);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(first.CoinCount(), 555);
    EXPECT_EQ(ReadFile(saveFile()), "something else");
}

TEST_F(GameDataManagerTest, ANewGameForgetsThePreferencesAndTheSave) {
    {
        GameDataManager& service = StartService();
        service.SetCoinCount(3);
        // These three values are not fields of the GameData record, so deleting the save file
        // alone would leave them behind. They are set here to show that a new game clears them as
        // well.
        InitScript::SetNoLifeLimit();
        InitScript::AddContinuousLoginDays();
        InitScript::SetLaunchGameSomeday(Start());
    }
    Restart();
    const GameDataManager& service =
        StartService(Switched([](Switches& s) { s.startNewGame = true; }));
    EXPECT_EQ(service.CoinCount(), 1000);
    EXPECT_EQ(SavedRecord().coinCount, 1000);
    EXPECT_FALSE(InitScript::IsInfiniteLife());
    EXPECT_EQ(InitScript::GetContinuousLoginDays(), 0);
    EXPECT_FALSE(InitScript::IsLaunchGameSomeday(Start()));
}

TEST_F(GameDataManagerTest, ANewGameDeletesNothingOutsideTheDataFolder) {
    TempFolder outside;
    WriteFile(outside.path() / "keep.txt", "mine");
    // The save folder is a link to a folder elsewhere. A deletion that followed the link would
    // take keep.txt with it, so the new game may remove at most the link.
    fs::create_directory_symlink(outside.path(), saveFolder());
    StartService(Switched([](Switches& s) { s.startNewGame = true; }));
    EXPECT_EQ(ReadFile(outside.path() / "keep.txt"), "mine");
}

TEST_F(GameDataManagerTest, PlayerImagesAreMadeWhenMissingAndTheFirstIndexStays) {
    GameDataManager& service = StartService();
    const int& refreshes = CountRefreshes();
    EXPECT_EQ(service.GetPlayerHeadImageIndex("p1"), -1);
    EXPECT_EQ(refreshes, 1);
    // Asking for an unknown player already has an effect: the missing map is created empty and
    // saved, which is the one announcement counted above. The answer is -1, and no entry is made
    // for the player.
    EXPECT_EQ(SavedRecord().dictPlayerIdAndImage, (std::map<std::string, int>{}));

    service.AddPlayerHeadImageIndex("p1", 4);
    service.AddPlayerHeadImageIndex("p1", 9);
    // One announcement came from the lookup and one from each of the two calls to add, so the
    // second call announces even though index 4 stays and 9 is dropped.
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(service.GetPlayerHeadImageIndex("p1"), 4);
    EXPECT_EQ(SavedRecord().dictPlayerIdAndImage, (std::map<std::string, int>{{"p1", 4}}));
}

TEST_F(GameDataManagerTest, BoosterAmountsByTool) {
    GameDataManager& service = StartService();
    service.SetSingleBoosterCount(1);
    service.SetBombBoosterCount(2);
    service.SetSameBoosterCount(3);
    // The three amounts differ so that a mix-up between tools would show. None and a number
    // outside the named tools both give 0 rather than an error.
    const std::pair<BoosterType, int> cases[] = {{BoosterType::SingleDestroy, 1},
                                                 {BoosterType::BombDestroy, 2},
                                                 {BoosterType::SameDestroy, 3},
                                                 {BoosterType::None, 0},
                                                 {static_cast<BoosterType>(9), 0}};
    for (const auto& [type, amount] : cases) {
        EXPECT_EQ(service.GetBoosterItemAmount(type), amount) << static_cast<int>(type);
    }
}

TEST(GameDataManagerSettings, TestSwitchesNeedDev) {
    using Args = std::vector<std::string_view>;
    struct Case {
        Args args;
        Switches expected;
    };
    // The second row passes test switches without --dev and expects the defaults, initial level
    // included. The same switches after --dev take effect.
    const Case cases[] = {
        {{}, {}},
        {{"--new-game", "--no-save", "--cheat-ui", "--initial-level", "40"}, {}},
        {{"--dev"}, {}},
        {{"--dev", "--new-game"}, Switched([](Switches& s) { s.startNewGame = true; })},
        {{"--dev", "--no-save"}, Switched([](Switches& s) { s.useLocalSaveFile = false; })},
        {{"--dev", "--test-screen", "--test-mode"}, Switched([](Switches& s) {
             s.useTestScreen = true;
             s.TestMode = true;
         })},
        {{"--dev", "--cheat-ui"}, Switched([](Switches& s) { s.useCheatUI = true; })},
        {{"--dev", "--initial-level", "40"},
         Switched([](Switches& s) { s.initialLevelProgress = 40; })},
    };
    for (const Case& c : cases) {
        const auto parsed = Settings::Parse(c.args);
        // Parsing has to succeed even without --dev: the test switches are then ignored, not
        // refused.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        const Switches s = GameDataManager::SwitchesFrom(parsed.settings);
        const Switches& e = c.expected;
        EXPECT_EQ(s.useLocalSaveFile, e.useLocalSaveFile) << c.args.size();
        EXPECT_EQ(s.startNewGame, e.startNewGame) << c.args.size();
        EXPECT_EQ(s.useTestScreen, e.useTestScreen) << c.args.size();
        EXPECT_EQ(s.TestMode, e.TestMode) << c.args.size();
        EXPECT_EQ(s.useCheatUI, e.useCheatUI) << c.args.size();
        EXPECT_EQ(s.initialLevelProgress, e.initialLevelProgress) << c.args.size();
    }
}

TEST(GameDataManagerSettings, TheSaveKeyComesFromTheCommandLineThenTheEnvironment) {
    const std::string commandLine = "qwertyuiopasdfghjklzxcvbnmqwerty";
    const std::string environment = "mnbvcxzlkjhgfdsapoiuytrewqmnbvcx";
    Settings settings;
    // A value inherited from the shell that runs the tests would otherwise be taken for the
    // built-in key.
    unsetenv("CRUMBLE_SAVE_KEY");
    const std::string builtIn = GameDataManager::SaveKeyFrom(settings).value();
    EXPECT_TRUE(GameDataManager::IsSaveKey(builtIn));

    setenv("CRUMBLE_SAVE_KEY", environment.c_str(), 1);
    EXPECT_EQ(GameDataManager::SaveKeyFrom(settings).value(), environment);
    settings.saveKey = commandLine;
    EXPECT_EQ(GameDataManager::SaveKeyFrom(settings).value(), commandLine);

    // A key of the wrong form is an error, never replaced by the built-in key, and neither
    // the error nor the log shows it.
    for (const std::string bad :
         {"short", "QWERTYUIOPASDFGHJKLZXCVBNMQWERTY", "qwertyuiopasdfghjklzxcvbnmqwert1"}) {
        LogCapture log;
        // The environment still holds a valid key at this point, so the error also shows that a
        // bad key from the command line does not fall back to the environment. The three keys fail
        // by length, by capitals and by a digit.
        settings.saveKey = bad;
        const Result<std::string> key = GameDataManager::SaveKeyFrom(settings);
        ASSERT_FALSE(key.ok()) << bad;
        EXPECT_NE(key.error().find("32 lowercase letters"), std::string::npos) << key.error();
        EXPECT_EQ(key.error().find(bad), std::string::npos) << bad;
        EXPECT_EQ(log.Count(bad), 0) << bad;
    }
    // The environment belongs to the whole test process, so a key left here would reach tests that
    // run later.
    unsetenv("CRUMBLE_SAVE_KEY");
}

}  // namespace
}  // namespace crumble::test
