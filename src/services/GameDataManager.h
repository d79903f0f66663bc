#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/storage/Files.h"
#include "platform/sys/Settings.h"
#include "services/BoosterType.h"
#include "services/GameData.h"
#include "services/GamePlayTempData.h"
#include "services/IOHelper.h"
#include "services/RankItemData.h"
#include "services/VideoADData.h"

namespace crumble {

class DateTime;

// The player-data service: owns the saved player record for the whole run. Every change goes
// through a property, which stores the value, rewrites the whole save file and announces
// "UI_Refresh". A few changes are made in place on `gameData` (video view counts, star list
// entries, chest records); they reach the file with the next property write.
//
// The save file is <data folder>/Save/GameData.sav: Base64 of the AES-256 encryption of the
// record's JSON, written and read through IOHelper. A damaged file is kept aside and a new
// record begins; a file the game may not read is left alone and the run is not saved.
class GameDataManager : public Component {
public:
    static constexpr int LifeRecoveryTime = 1800;  // seconds per regenerated life
    static constexpr int MaxLife = 5;
    static constexpr int kLevelCount = 300;

    // The switches of a run. The defaults are the shipped game.
    struct Switches {
        bool useLocalSaveFile = true;  // off: an in-memory test record, no file read or written
        bool startNewGame = false;     // delete the preferences and the save folder first
        bool useTestScreen = false;    // test levels, unlocked boosters, small new record
        bool TestMode = false;         // the board's test switch
        bool useCheatUI = false;       // the developer panel
        int initialLevelProgress = 1;  // levelProgress of a new record
    };
    struct Setup {
        std::filesystem::path dataFolder;
        // 32 lowercase letters; empty: the built-in key. With any other form the save file is
        // neither read nor written (and that is logged).
        std::string saveKey;
        Switches switches;
    };

    // The service wakes as soon as it is added: the record is there when AddComponent returns.
    explicit GameDataManager(Setup setup);
    GameDataManager(const GameDataManager&) = delete;

    // The one service of the run, or none.
    static GameDataManager* Instance();

    // The run's set-up from the command line: the test switches need --dev; the key comes
    // from --save-key (or the settings file), else $CRUMBLE_SAVE_KEY, else the built-in one.
    // A key of the wrong form is an error that names where it came from, never the key.
    static Result<Setup> SetupFrom(const Settings& settings);
    static Switches SwitchesFrom(const Settings& settings);
    static Result<std::string> SaveKeyFrom(const Settings& settings);
    static bool IsSaveKey(std::string_view key);

    // --- configuration switches, read directly by the board and the panels ---
    bool useLocalSaveFile;
    bool startNewGame;
    bool useTestScreen;
    bool TestMode;
    bool useCheatUI;
    int initialLevelProgress;

    // --- the records ---
    GamePlayTempData tempData;  // not saved
    GameData gameData;          // the saved record; read freely, change through properties

    // --- what the menus remember between scenes, this run only ---
    Vector3 scrollViewContentPos;
    int bigLevelGroupIndex = -1;
    int smallLevelGroupIndex = -1;
    Vector3 bigLevelGroupContentLocalPosition;
    Vector3 smallLevelGroupContentLocalPosition;
    Vector3 bigLevelGroupContentInitialPosition;
    Vector3 smallLevelGroupContentInitialPosition;
    bool setupLevelSelectInitialPosition = false;
    bool loadedResources = false;  // the start screen's preload has finished
    int totalLevelNum = kLevelCount;
    int lastPlayedLevelNumber = 1;
    bool disableRank = true;
    bool isConnectedToGoogle = false;
    std::optional<std::vector<RankItemData>> RankDataList;  // from the native layer
    std::optional<RankItemData> PlayerRankData;
    const std::string saveFileName = "GameData.sav";
    std::function<void()> isAddCoin;  // not used: nothing sets or calls it

    // --- properties over the saved record ---
    int CoinCount() const { return gameData.coinCount; }
    void SetCoinCount(int value);
    int LevelProgress() const { return gameData.levelProgress; }
    void SetLevelProgress(int value);
    float TotalPayMoney() const { return gameData.totalPayMoney; }
    void SetTotalPayMoney(float value);
    int LifeAmount() const { return gameData.lifeAmount; }
    void SetLifeAmount(int value);
    const std::optional<std::string>& LastLifeDownTime() const { return gameData.lastLifeDownTime; }
    void SetLastLifeDownTime(std::optional<std::string> value);
    const std::optional<std::string>& LastRunGameDate() const { return gameData.lastRunGameDate; }
    void SetLastRunGameDate(std::optional<std::string> value);
    const std::optional<std::string>& LastDailyRewardDate() const {
        return gameData.lastDailyRewardDate;
    }
    void SetLastDailyRewardDate(std::optional<std::string> value);
    int DailyRewardDays() const { return gameData.dailyRewardDays; }
    // A day past the seventh starts the week again at 1.
    void SetDailyRewardDays(int value);
    const std::optional<std::vector<int>>& LevelStarList() const { return gameData.levelStarList; }
    void SetLevelStarList(std::optional<std::vector<int>> value);

    int SingleBoosterCount() const { return gameData.singleBoosterCount; }
    void SetSingleBoosterCount(int value);
    int BombBoosterCount() const { return gameData.bombBoosterCount; }
    void SetBombBoosterCount(int value);
    int SameBoosterCount() const { return gameData.sameBoosterCount; }
    void SetSameBoosterCount(int value);
    int GameBeforeItemColRowBreaker() const { return gameData.gameBeforeItemColRowBreaker; }
    void SetGameBeforeItemColRowBreaker(int value);
    int GameBeforeItemBombBreaker() const { return gameData.gameBeforeItemBombBreaker; }
    void SetGameBeforeItemBombBreaker(int value);
    int GameBeforeItemRainbow() const { return gameData.gameBeforeItemRainbow; }
    void SetGameBeforeItemRainbow(int value);
    bool RemoveAds() const { return gameData.removeAds; }
    void SetRemoveAds(bool value);

    using LevelTasks = std::vector<crumble::PlayerLevelTaskData>;
    using VideoDatas = std::map<VideoADPosition, VideoADData>;
    using PlayerImages = std::map<std::string, int>;
    const LevelTasks& PlayerLevelTaskData() const { return gameData.playerLevelTaskDatas; }
    void SetPlayerLevelTaskData(LevelTasks value);
    const crumble::PlayerStarTaskData& PlayerStarTaskData() const {
        return gameData.playerStarTaskData;
    }
    void SetPlayerStarTaskData(crumble::PlayerStarTaskData value);
    const VideoDatas& DictVideoDatas() const { return gameData.dictVideoDatas; }
    void SetDictVideoDatas(VideoDatas value);
    const std::optional<PlayerImages>& DictPlayerIdAndImage() const {
        return gameData.dictPlayerIdAndImage;
    }
    void SetDictPlayerIdAndImage(std::optional<PlayerImages> value);

    // --- saving ---
    std::filesystem::path SaveFilePath() const;  // the save folder
    std::filesystem::path SaveFile() const;      // the save folder + saveFileName
    // Writes the whole record (when the save file is on), then announces "UI_Refresh".
    void SaveData();

    // --- stocks and the leaderboard ---
    int GetBoosterItemAmount(BoosterType type) const;
    // Makes the avatar table when the record has none (saved); -1 for an unknown player.
    int GetPlayerHeadImageIndex(const std::string& playerId);
    // The first index given to a player stays; saves either way.
    void AddPlayerHeadImageIndex(const std::string& playerId, int imageHeadIndex);
    // Puts the quota table of a new record in place, unsaved.
    void CreateStaticData();

    // --- lives ---
    // Spends a life; spending the first of full lives starts the regeneration clock. Nothing
    // happens while lives are unlimited.
    void LifeDown();
    // Adds a life. A regenerated one (`isAutoUp`) moves the clock on by exactly one period
    // unless it is the fifth; a bought one leaves the clock alone.
    void LifeUp(bool isAutoUp);
    // The life bar's step, once a frame: adds one life when more than LifeRecoveryTime seconds
    // have passed on the clock. Returns whether it did; a long absence is made up one life a
    // frame.
    bool RegenerateDueLife();
    // The clock as a moment; a missing or unreadable one reads as now.
    DateTime LastLifeDownMoment() const;
    // Unlimited lives are the preference keys' business (InitScript): this does nothing.
    void LifeInfinity() {}

    // --- rewarded-video quotas ---
    // Whether the placement's quota allows a video now; changes nothing.
    bool CanShowVideo(VideoADPosition position) const;
    // The same test; when it passes, the view is counted (in place, unsaved).
    bool ShowVideo(VideoADPosition position);
    // Clears every placement's count of the day (in place, unsaved).
    void ResetVideoData();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Announce { None, Before, After };

    void Commit(Announce extra);
    void Refresh() const;
    bool WriteRecord(const GameData& record) const;
    void ReportWrite(const Status& written) const;
    void StartNewGame();
    GameData TakeRecord();
    bool SetAsideUnreadableSave(IOHelper::Fault fault, const std::string& problem);
    GameData NewRecord() const;
    GameData TestRecord() const;
    void RepairReadRecord(GameData& record) const;
    void EnsurePlayerImages();

    Files files_;
    std::string saveKey_;
    bool saveBlocked_ = false;  // an unreadable save could not be kept aside: never overwrite it
    mutable bool writeFailing_ = false;  // the last save failed, and that was said
};

}  // namespace crumble
