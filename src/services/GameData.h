#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "services/VideoADData.h"

namespace crumble {

class DateTime;

// A level chest: it opens once the player reaches `targetLevel`.
struct PlayerLevelTaskData {
    int targetLevel = 0;
    bool claimed = false;  // set in place by the level map's chest button

    PlayerLevelTaskData() = default;
    PlayerLevelTaskData(int target, bool isClaimed) : targetLevel(target), claimed(isClaimed) {}
    bool operator==(const PlayerLevelTaskData&) const = default;
};

// The star chest: stars gathered toward it; a claim takes its price away in place.
struct PlayerStarTaskData {
    int currentStar = 0;
    bool claimed = false;
    bool operator==(const PlayerStarTaskData&) const = default;
};

// The saved player record. Field names are the keys of the save file's JSON, letter for
// letter, and the fields stand in the order the JSON lists them. An empty record has 5 lives
// and every other field zero, false or absent; a key missing from a file keeps that value.
struct GameData {
    // --- economy ---
    int coinCount = 0;
    int levelProgress = 0;                // highest unlocked level, 1-based
    int singleBoosterCount = 0;           // in-level hammer
    int bombBoosterCount = 0;             // in-level bomb
    int sameBoosterCount = 0;             // in-level colour tool
    int gameBeforeItemColRowBreaker = 0;  // pre-level line breaker
    int gameBeforeItemBombBreaker = 0;    // pre-level bomb
    int gameBeforeItemRainbow = 0;        // pre-level colour piece
    bool removeAds = false;
    float totalPayMoney = 0;  // US dollars spent

    // --- lives and days ---
    int lifeAmount = 5;
    std::optional<std::string> lastLifeDownTime;     // the next life regenerates from here
    std::optional<std::string> lastRunGameDate;      // kept in the format, never set
    std::optional<std::string> lastDailyRewardDate;  // short date text
    int dailyRewardDays = 0;                         // 1 to 7 once counted

    // --- progress and meta-game ---
    std::optional<std::vector<int>> levelStarList;                   // best stars, index level - 1
    std::optional<std::map<std::string, int>> dictPlayerIdAndImage;  // leaderboard avatars
    std::vector<PlayerLevelTaskData> playerLevelTaskDatas;
    PlayerStarTaskData playerStarTaskData;
    std::map<VideoADPosition, VideoADData> dictVideoDatas;  // one quota per placement

    // The compact one-line JSON the save file encrypts.
    std::string ToJson() const;
    // Keys are matched by name and unknown keys ignored; a key holding the wrong kind of
    // value makes the whole text unreadable, and the error names the key.
    static Result<GameData> FromJson(std::string_view text);

    // The save file's text: Base64 of the AES-256 encryption of the JSON.
    Result<std::string> ToSaveText(std::string_view key) const;
    static Result<GameData> FromSaveText(std::string_view text, std::string_view key);

    // Brings values read from a file back into range: coins and stocks not below 0, the level
    // within 1..levelCount, the star list (when there is one) exactly levelCount long, a
    // negative life count back to full and a missing or unreadable life clock set to now,
    // unreadable quota times set to now. Returns one line per repair, for the log.
    std::vector<std::string> Repair(const DateTime& now, int maxLife, int levelCount);

    // The quotas of a new record: every last view 500 seconds before `now`.
    static std::map<VideoADPosition, VideoADData> NewVideoDatas(const DateTime& now);
    // The level chests of a new record: levels 20, 40 ... 300.
    static std::vector<PlayerLevelTaskData> NewLevelTasks();

    bool operator==(const GameData&) const = default;
};

}  // namespace crumble
