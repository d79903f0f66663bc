#include "services/GameDataManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/storage/Prefs.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Settings.h"
#include "services/IOHelper.h"
#include "services/InitScript.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"

namespace crumble {
namespace {

// Used when no key is configured. Never logged or shown.
constexpr std::string_view kBuiltInSaveKey = "vqhzmkrtwpnlbdjxcsagufyeoimtqrkz";
constexpr std::string_view kSaveFolder = "Save";
constexpr const char* kKeyVariable = "CRUMBLE_SAVE_KEY";

// A key of the wrong form is an error, never replaced by the built-in key: the player's save
// was written with the key meant, and any other would make it look damaged.
Result<std::string> KeyOrBuiltIn(std::string_view key, std::string_view source) {
    if (key.empty()) return std::string(kBuiltInSaveKey);
    if (GameDataManager::IsSaveKey(key)) return std::string(key);
    return Result<std::string>::Failure("the save key from " + std::string(source) +
                                        " is not 32 lowercase letters");
}

int LevelWithinMap(int level, int levelCount) {
    const int kept = std::clamp(level, 1, levelCount);
    if (kept != level) {
        Log::Warning("player data: initial level ", level, " is outside 1..", levelCount,
                     "; using ", kept);
    }
    return kept;
}

}  // namespace

// --- set-up ----------------------------------------------------------------

GameDataManager::GameDataManager(Setup setup)
    : useLocalSaveFile(setup.switches.useLocalSaveFile),
      startNewGame(setup.switches.startNewGame),
      useTestScreen(setup.switches.useTestScreen),
      TestMode(setup.switches.TestMode),
      useCheatUI(setup.switches.useCheatUI),
      initialLevelProgress(LevelWithinMap(setup.switches.initialLevelProgress, kLevelCount)),
      files_(setup.dataFolder),
      saveKey_(setup.saveKey.empty() ? std::string(kBuiltInSaveKey) : std::move(setup.saveKey)) {}

GameDataManager* GameDataManager::Instance() {
    return SingleInstance<GameDataManager>::Get();
}

Result<GameDataManager::Setup> GameDataManager::SetupFrom(const Settings& settings) {
    Result<std::string> key = SaveKeyFrom(settings);
    if (!key) return Result<Setup>::Failure(key.error());
    return Setup{Files::PlatformDataFolder(settings), std::move(key).value(),
                 SwitchesFrom(settings)};
}

GameDataManager::Switches GameDataManager::SwitchesFrom(const Settings& settings) {
    Switches switches;
    const bool asked = settings.newGame || settings.noSave || settings.testScreen ||
                       settings.testMode || settings.cheatUi || settings.initialLevel > 0;
    if (!settings.dev) {
        if (asked) Log::Warning("player data: test switches need --dev; playing the usual game");
        return switches;
    }
    switches.startNewGame = settings.newGame;
    switches.useLocalSaveFile = !settings.noSave;
    switches.useTestScreen = settings.testScreen;
    switches.TestMode = settings.testMode;
    switches.useCheatUI = settings.cheatUi;
    if (settings.initialLevel > 0) switches.initialLevelProgress = settings.initialLevel;
    return switches;
}

Result<std::string> GameDataManager::SaveKeyFrom(const Settings& settings) {
    // The settings check the form of a key given there, naming the file and line.
    if (!settings.saveKey.empty()) return KeyOrBuiltIn(settings.saveKey, "the settings");
    const char* fromEnvironment = std::getenv(kKeyVariable);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return KeyOrBuiltIn(fromEnvironment, kKeyVariable);
    }
    return std::string(kBuiltInSaveKey);
}

bool GameDataManager::IsSaveKey(std::string_view key) {
    return Settings::IsSaveKey(key);
}

// --- start-up --------------------------------------------------------------

void GameDataManager::Awake() {
    if (!SingleInstance<GameDataManager>::Claim(*this)) {
        // A second service holds no record of its own: it must never write one over the save.
        saveBlocked_ = true;
        return;
    }
    // No waiting for the display: the fixed step alone keeps 60 frames a second.
    App::Current().SetVSync(false);
    if (startNewGame) StartNewGame();
    gameData = TakeRecord();
}

void GameDataManager::OnDestroy() {
    SingleInstance<GameDataManager>::Release(*this);
}

void GameDataManager::StartNewGame() {
    Prefs::Instance().DeleteAll();
    // Files refuses anything outside the data folder, so a bad path deletes nothing.
    if (files_.Delete(kSaveFolder)) {
        Log::Info("player data: new game; the preferences and the save folder are deleted");
    }
}

GameData GameDataManager::TakeRecord() {
    if (!useLocalSaveFile) return TestRecord();
    if (!IsSaveKey(saveKey_)) {
        // Reading with another key would make the real save look damaged.
        Log::Error(
            "player data: the save key is not 32 lowercase letters; the save file is left "
            "alone and this run is not saved");
        saveBlocked_ = true;
        return NewRecord();
    }
    files_.RemoveStaleTemporaries(SaveFile());
    if (files_.DirectoryExists(SaveFilePath())) {
        IOHelper::Data<GameData> read = IOHelper::GetData<GameData>(SaveFile(), saveKey_);
        if (read.record) {
            RepairReadRecord(read.record.value());
            return std::move(read.record).value();
        }
        if (!SetAsideUnreadableSave(read.fault, read.record.error())) {
            saveBlocked_ = true;
            return NewRecord();
        }
    }
    GameData record = NewRecord();
    if (files_.CreateDirectory(SaveFilePath())) WriteRecord(record);
    return record;
}

// Moves a damaged save out of the way under a name of its own, so the new record never
// overwrites it. False when the save is still in the way: it could not be moved, or it is
// whole but out of the game's reach (its permissions), which is no reason to move it.
bool GameDataManager::SetAsideUnreadableSave(IOHelper::Fault fault, const std::string& problem) {
    const std::string shown = SaveFile().string();
    if (fault == IOHelper::Fault::Missing) {
        Log::Error("player data: the save file '", shown, "' cannot be read (", problem,
                   "); starting a new record");
        return true;
    }
    if (fault == IOHelper::Fault::Denied) {
        Log::Error("player data: ", problem, "; it is left as it is and this run is not saved");
        return false;
    }
    const Result<Files::Path> kept = files_.KeepAside(SaveFile());
    if (!kept) {
        Log::Error("player data: the save file '", shown, "' cannot be read (", problem,
                   ") and cannot be kept aside; it is left as it is and this run is not saved");
        return false;
    }
    Log::Error("player data: the save file '", shown, "' cannot be read (", problem, "); kept as '",
               kept->string(), "', starting a new record");
    return true;
}

GameData GameDataManager::NewRecord() const {
    GameData record;
    record.lifeAmount = MaxLife;
    record.coinCount = useTestScreen ? 9 : 1000;
    record.levelProgress = initialLevelProgress;
    const int tools = useTestScreen ? 1 : 5;
    record.singleBoosterCount = tools;
    record.bombBoosterCount = tools;
    record.sameBoosterCount = tools;
    record.playerLevelTaskDatas = GameData::NewLevelTasks();
    record.dictVideoDatas = GameData::NewVideoDatas(DateTime::Now());
    return record;
}

// The record of a run without a save file: plenty of everything, for trying things out.
GameData GameDataManager::TestRecord() const {
    GameData record;
    record.lifeAmount = MaxLife;
    record.coinCount = 99999;
    if (useTestScreen) {
        record.levelProgress = 300;
        record.singleBoosterCount = 999;
        record.bombBoosterCount = 999;
        record.sameBoosterCount = 999;
    } else {
        record.levelProgress = 1000;
        record.singleBoosterCount = 999;
        record.sameBoosterCount = 0;
        record.bombBoosterCount = 99;
    }
    record.playerLevelTaskDatas = GameData::NewLevelTasks();
    record.dictVideoDatas = GameData::NewVideoDatas(DateTime::Now());
    return record;
}

// The repairs stay in memory; they reach the file with the next property write.
void GameDataManager::RepairReadRecord(GameData& record) const {
    for (const std::string& repair : record.Repair(DateTime::Now(), MaxLife, totalLevelNum)) {
        Log::Warning("player data: '", SaveFile().string(), "': ", repair);
    }
}

// --- saving ----------------------------------------------------------------

std::filesystem::path GameDataManager::SaveFilePath() const {
    return files_.dataFolder() / kSaveFolder;
}

std::filesystem::path GameDataManager::SaveFile() const {
    return SaveFilePath() / saveFileName;
}

bool GameDataManager::WriteRecord(const GameData& record) const {
    if (!useLocalSaveFile || saveBlocked_) return false;
    // The folder may have gone while the game ran; a failed write keeps the change in memory.
    if (!files_.CreateDirectory(SaveFilePath())) return false;
    const Status written = IOHelper::SetData(SaveFile(), record, saveKey_);
    ReportWrite(written);
    return written.ok();
}

// A full or read-only disk fails every save alike: the player is told once, and once more
// when saving works again. The save on the disk is the last good one all along.
void GameDataManager::ReportWrite(const Status& written) const {
    if (!written && !writeFailing_) {
        Log::Error(
            "player data: ", written.error(),
            "; the progress is not saved for now, play goes on and every change tries again");
    } else if (written && writeFailing_) {
        Log::Info("player data: '", SaveFile().string(), "' saved again");
    }
    writeFailing_ = !written;
}

void GameDataManager::SaveData() {
    WriteRecord(gameData);
    Refresh();
}

void GameDataManager::Refresh() const {
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
}

// Every property write saves; some announce once more, before or after the save.
void GameDataManager::Commit(Announce extra) {
    if (extra == Announce::Before) Refresh();
    SaveData();
    if (extra == Announce::After) Refresh();
}

// --- properties ------------------------------------------------------------

void GameDataManager::SetCoinCount(int value) {
    gameData.coinCount = value;
    Commit(Announce::After);
}

void GameDataManager::SetLevelProgress(int value) {
    gameData.levelProgress = value;
    Commit(Announce::Before);
}

void GameDataManager::SetTotalPayMoney(float value) {
    gameData.totalPayMoney = value;
    Commit(Announce::Before);
}

void GameDataManager::SetLifeAmount(int value) {
    gameData.lifeAmount = value;
    Commit(Announce::After);
}

void GameDataManager::SetLastLifeDownTime(std::optional<std::string> value) {
    gameData.lastLifeDownTime = std::move(value);
    Commit(Announce::After);
}

void GameDataManager::SetLastRunGameDate(std::optional<std::string> value) {
    gameData.lastRunGameDate = std::move(value);
    Commit(Announce::After);
}

void GameDataManager::SetLastDailyRewardDate(std::optional<std::string> value) {
    gameData.lastDailyRewardDate = std::move(value);
    Commit(Announce::After);
}

void GameDataManager::SetDailyRewardDays(int value) {
    gameData.dailyRewardDays = value > 7 ? 1 : value;
    Commit(Announce::After);
}

void GameDataManager::SetLevelStarList(std::optional<std::vector<int>> value) {
    gameData.levelStarList = std::move(value);
    Commit(Announce::After);
}

void GameDataManager::SetSingleBoosterCount(int value) {
    gameData.singleBoosterCount = value;
    Commit(Announce::None);
}

void GameDataManager::SetBombBoosterCount(int value) {
    gameData.bombBoosterCount = value;
    Commit(Announce::None);
}

void GameDataManager::SetSameBoosterCount(int value) {
    gameData.sameBoosterCount = value;
    Commit(Announce::None);
}

void GameDataManager::SetGameBeforeItemColRowBreaker(int value) {
    gameData.gameBeforeItemColRowBreaker = value;
    Commit(Announce::None);
}

void GameDataManager::SetGameBeforeItemBombBreaker(int value) {
    gameData.gameBeforeItemBombBreaker = value;
    Commit(Announce::None);
}

void GameDataManager::SetGameBeforeItemRainbow(int value) {
    gameData.gameBeforeItemRainbow = value;
    Commit(Announce::None);
}

void GameDataManager::SetRemoveAds(bool value) {
    gameData.removeAds = value;
    Commit(Announce::None);
}

void GameDataManager::SetPlayerLevelTaskData(LevelTasks value) {
    gameData.playerLevelTaskDatas = std::move(value);
    Commit(Announce::None);
}

void GameDataManager::SetPlayerStarTaskData(crumble::PlayerStarTaskData value) {
    gameData.playerStarTaskData = value;
    Commit(Announce::None);
}

void GameDataManager::SetDictVideoDatas(VideoDatas value) {
    gameData.dictVideoDatas = std::move(value);
    Commit(Announce::None);
}

void GameDataManager::SetDictPlayerIdAndImage(std::optional<PlayerImages> value) {
    gameData.dictPlayerIdAndImage = std::move(value);
    Commit(Announce::None);
}

// --- stocks and the leaderboard --------------------------------------------

int GameDataManager::GetBoosterItemAmount(BoosterType type) const {
    switch (type) {
        case BoosterType::SingleDestroy:
            return gameData.singleBoosterCount;
        case BoosterType::BombDestroy:
            return gameData.bombBoosterCount;
        case BoosterType::SameDestroy:
            return gameData.sameBoosterCount;
        case BoosterType::None:
            break;
    }
    return 0;
}

void GameDataManager::EnsurePlayerImages() {
    if (!gameData.dictPlayerIdAndImage) SetDictPlayerIdAndImage(PlayerImages{});
}

int GameDataManager::GetPlayerHeadImageIndex(const std::string& playerId) {
    EnsurePlayerImages();
    const auto it = gameData.dictPlayerIdAndImage->find(playerId);
    return it == gameData.dictPlayerIdAndImage->end() ? -1 : it->second;
}

void GameDataManager::AddPlayerHeadImageIndex(const std::string& playerId, int imageHeadIndex) {
    EnsurePlayerImages();
    gameData.dictPlayerIdAndImage->try_emplace(playerId, imageHeadIndex);
    SaveData();
}

void GameDataManager::CreateStaticData() {
    gameData.dictVideoDatas = GameData::NewVideoDatas(DateTime::Now());
}

// --- lives -----------------------------------------------------------------

DateTime GameDataManager::LastLifeDownMoment() const {
    const DateTime now = DateTime::Now();
    if (!gameData.lastLifeDownTime) return now;
    return DateTime::Parse(*gameData.lastLifeDownTime).value_or(now);
}

void GameDataManager::LifeDown() {
    if (InitScript::IsInfiniteLife()) return;
    if (gameData.lifeAmount == MaxLife) SetLastLifeDownTime(DateTime::Now().ToString());
    if (gameData.lifeAmount > 0) SetLifeAmount(gameData.lifeAmount - 1);
}

void GameDataManager::LifeUp(bool isAutoUp) {
    if (gameData.lifeAmount > MaxLife - 1) return;
    // The clock moves by exactly one period so the next life keeps counting from when this one
    // was due; the fifth life stops the clock where it is.
    if (isAutoUp && gameData.lifeAmount <= MaxLife - 2) {
        SetLastLifeDownTime(LastLifeDownMoment().AddSeconds(LifeRecoveryTime).ToString());
    }
    SetLifeAmount(gameData.lifeAmount + 1);
}

bool GameDataManager::RegenerateDueLife() {
    if (gameData.lifeAmount >= MaxLife || InitScript::IsInfiniteLife()) return false;
    if (DateTime::SecondsBetween(LastLifeDownMoment(), DateTime::Now()) <= LifeRecoveryTime) {
        return false;
    }
    LifeUp(true);
    return true;
}

// --- rewarded-video quotas -------------------------------------------------

bool GameDataManager::CanShowVideo(VideoADPosition position) const {
    const auto it = gameData.dictVideoDatas.find(position);
    return it != gameData.dictVideoDatas.end() && it->second.Allows(DateTime::Now());
}

bool GameDataManager::ShowVideo(VideoADPosition position) {
    if (!CanShowVideo(position)) return false;
    gameData.dictVideoDatas.at(position).CountView(DateTime::Now());
    return true;
}

void GameDataManager::ResetVideoData() {
    for (auto& [position, data] : gameData.dictVideoDatas) data.playTimesToday = 0;
}

}  // namespace crumble
