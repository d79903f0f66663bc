/*
 * Turns the player's record into JSON and back, wraps that JSON in encryption for saving, and
 * mends values that are well-formed but unusable. Reading goes from the parsed document through
 * three group readers to small typed readers, which throw BadRecord on a wrong type; FromJson
 * catches it, so callers get either a whole record or an error text. Reading checks types and
 * number ranges only. Limits that depend on the game, such as the level count, are applied by
 * Repair, which has to be called separately after loading.
 */
#include "services/GameData.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/JsonDocument.h"
#include "platform/sys/DateTime.h"
#include "services/IOHelper.h"

namespace crumble {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// --- writing ---

// A float written as the shortest decimal that reads back as the same float, so 0.99 stays
// "0.99" instead of the double nearest to the float.
double ShortestDecimal(float value) {
    // Widening 0.99f directly would give a double that prints as 0.9900000095367432. Going through
    // the text "0.99" gives the double that prints as 0.99 again. The buffer gets no terminating
    // zero, so written.ptr marks where the text ends.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0;
    std::from_chars(text, written.ptr, result);
    return result;
}

OrderedJson OptionalText(const std::optional<std::string>& text) {
    return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

// Each placement becomes an object keyed by its name, with its number repeated inside as
// adPosition. ReadVideoDatas goes by the name, so renaming a placement makes entries saved under
// the old name unknown.
OrderedJson VideoDatasJson(const std::map<VideoADPosition, VideoADData>& datas) {
    OrderedJson json = OrderedJson::object();
    for (const auto& [position, data] : datas) {
        OrderedJson quota = OrderedJson::object();
        quota["adPosition"] = static_cast<int>(position);
        quota["totalTimesOneDay"] = data.totalTimesOneDay;
        quota["recycleTIme"] = data.recycleTIme;
        quota["lastWatchTime"] = data.lastWatchTime;
        quota["playTimesToday"] = data.playTimesToday;
        json[std::string(VideoADPositionName(position))] = std::move(quota);
    }
    return json;
}

// --- reading ---

// Thrown inside the reader only; FromJson turns it into an error value.
struct BadRecord {
    // The complete error text, with the key path and the offending value already in it.
    std::string what;
};

// A value from the file as an error line shows it: texts quoted (a short, escaped prefix),
// numbers and words as written, lists and objects by their kind only, never written out.
std::string Shown(const Json& value) {
    // Strings are tested first because they count as primitive too and would otherwise be dumped
    // at full length. An empty list or object is dumped as [] or {}, which is short enough to
    // show.
    if (value.is_string()) return Log::Quote(value.get_ref<const std::string&>(), '"');
    if (value.is_primitive() || value.empty()) return value.dump();
    return JsonDocument::KindOf(value);
}

// `key` is the path to the value; it holds names from the file, so it is quoted too.
[[noreturn]] void Fail(const std::string& key, const Json& value, const char* expected) {
    // Does not return, so the readers can use the value right after their check. A coinCount of
    // 1.5 gives a message saying that the key holds 1.5, not a whole number.
    throw BadRecord{"key " + Log::Quote(key) + " holds " + Shown(value) + ", not " + expected};
}

int ReadInt(const Json& value, const std::string& key) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative whole numbers as unsigned. They are compared as unsigned,
    // because a value above the signed 64-bit range would turn negative if it were fetched as
    // int64. 2147483647 passes and 2147483648 fails.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) {
            Fail(key, value, "a 32-bit whole number");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    // Unsigned values have returned by now, so this lets through only signed ones. A number
    // written with a fraction, even 3.0, is stored as floating point and is refused.
    if (!value.is_number_integer()) Fail(key, value, "a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) Fail(key, value, "a 32-bit whole number");
    return static_cast<int>(number);
}

bool ReadBool(const Json& value, const std::string& key) {
    if (!value.is_boolean()) Fail(key, value, "true or false");
    return value.get<bool>();
}

float ReadFloat(const Json& value, const std::string& key) {
    if (!value.is_number()) Fail(key, value, "a number");
    // A number beyond the float's range would read as infinity and be written back as null.
    const double number = value.get<double>();
    // The bound is tested on the double, before narrowing, because converting a double outside the
    // float's range is undefined.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        Fail(key, value, "a number within the range of a float");
    }
    return static_cast<float>(number);
}

std::string ReadText(const Json& value, const std::string& key) {
    if (!value.is_string()) Fail(key, value, "a text");
    return value.get<std::string>();
}

// Null is a legal value here and means "not set", matching what OptionalText writes. Any other
// value that is not a text still fails.
std::optional<std::string> ReadOptionalText(const Json& value, const std::string& key) {
    if (value.is_null()) return std::nullopt;
    return ReadText(value, key);
}

void RequireObject(const Json& value, const std::string& key) {
    if (!value.is_object()) Fail(key, value, "an object");
}

// Calls read(value, key) when the object has the key; "a.b" names a nested key in errors.
template <class Read>
void IfPresent(const Json& object, const std::string& parent, const char* key, Read&& read) {
    // A missing key leaves the caller's field at its default, which lets older or shorter records
    // load. A key holding null does reach read, so each reader decides whether null is acceptable.
    const auto it = object.find(key);
    if (it == object.end()) return;
    read(*it, parent.empty() ? std::string(key) : parent + "." + key);
}

// One bad entry fails the whole list, and the index in the path tells which one, as in
// levelStarList[3].
std::vector<int> ReadIntList(const Json& value, const std::string& key) {
    if (!value.is_array()) Fail(key, value, "a list");
    std::vector<int> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        list.push_back(ReadInt(value[i], key + "[" + std::to_string(i) + "]"));
    }
    return list;
}

// Entry names are taken as they stand and become part of the key path in errors. As in the lists,
// one bad value fails the whole map.
std::map<std::string, int> ReadIntMap(const Json& value, const std::string& key) {
    RequireObject(value, key);
    std::map<std::string, int> map;
    for (const auto& [name, entry] : value.items()) map[name] = ReadInt(entry, key + "." + name);
    return map;
}

std::vector<PlayerLevelTaskData> ReadLevelTasks(const Json& value, const std::string& key) {
    // Null gives an empty list, while a missing key never gets here and keeps the default of
    // GameData.
    if (value.is_null()) return {};
    if (!value.is_array()) Fail(key, value, "a list");
    std::vector<PlayerLevelTaskData> tasks;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = key + "[" + std::to_string(i) + "]";
        RequireObject(value[i], at);
        // Starts from the type's defaults, so an entry that lacks targetLevel or claimed is still
        // accepted.
        PlayerLevelTaskData task;
        IfPresent(value[i], at, "targetLevel",
                  [&](const Json& v, const std::string& k) { task.targetLevel = ReadInt(v, k); });
        IfPresent(value[i], at, "claimed",
                  [&](const Json& v, const std::string& k) { task.claimed = ReadBool(v, k); });
        tasks.push_back(task);
    }
    return tasks;
}

PlayerStarTaskData ReadStarTask(const Json& value, const std::string& key) {
    PlayerStarTaskData task;
    // Null gives a task with default values, not an error.
    if (value.is_null()) return task;
    RequireObject(value, key);
    IfPresent(value, key, "currentStar",
              [&](const Json& v, const std::string& k) { task.currentStar = ReadInt(v, k); });
    IfPresent(value, key, "claimed",
              [&](const Json& v, const std::string& k) { task.claimed = ReadBool(v, k); });
    return task;
}

VideoADData ReadVideoData(VideoADPosition position, const Json& value, const std::string& key) {
    RequireObject(value, key);
    VideoADData data;
    // The map key decides the placement; the number inside only repeats it.
    data.adPosition = position;
    // The value is dropped, but its type is still checked: a text here fails the record just as it
    // would in any other number field.
    IfPresent(value, key, "adPosition", [](const Json& v, const std::string& k) { ReadInt(v, k); });
    IfPresent(value, key, "totalTimesOneDay",
              [&](const Json& v, const std::string& k) { data.totalTimesOneDay = ReadInt(v, k); });
    IfPresent(value, key, "recycleTIme",
              [&](const Json& v, const std::string& k) { data.recycleTIme = ReadInt(v, k); });
    IfPresent(value, key, "lastWatchTime",
              [&](const Json& v, const std::string& k) { data.lastWatchTime = ReadText(v, k); });
    IfPresent(value, key, "playTimesToday",
              [&](const Json& v, const std::string& k) { data.playTimesToday = ReadInt(v, k); });
    return data;
}

std::map<VideoADPosition, VideoADData> ReadVideoDatas(const Json& value, const std::string& key) {
    std::map<VideoADPosition, VideoADData> datas;
    if (value.is_null()) return datas;
    RequireObject(value, key);
    // The contents of an unknown placement are not read at all, so a wrong type inside one cannot
    // fail the record.
    for (const auto& [name, entry] : value.items()) {
        // A placement this game does not know is skipped, like any unknown key.
        if (const auto position = ParseVideoADPosition(name)) {
            datas[*position] = ReadVideoData(*position, entry, key + "." + name);
        }
    }
    return datas;
}

void ReadEconomy(const Json& json, GameData& data) {
    // Ties a key to the field it fills. The empty parent makes the bare key the path shown in
    // errors.
    const auto intField = [&](const char* key, int& field) {
        IfPresent(json, "", key,
                  [&](const Json& v, const std::string& k) { field = ReadInt(v, k); });
    };
    intField("coinCount", data.coinCount);
    intField("levelProgress", data.levelProgress);
    intField("singleBoosterCount", data.singleBoosterCount);
    intField("bombBoosterCount", data.bombBoosterCount);
    intField("sameBoosterCount", data.sameBoosterCount);
    intField("gameBeforeItemColRowBreaker", data.gameBeforeItemColRowBreaker);
    intField("gameBeforeItemBombBreaker", data.gameBeforeItemBombBreaker);
    intField("gameBeforeItemRainbow", data.gameBeforeItemRainbow);
    IfPresent(json, "", "removeAds",
              [&](const Json& v, const std::string& k) { data.removeAds = ReadBool(v, k); });
    IfPresent(json, "", "totalPayMoney",
              [&](const Json& v, const std::string& k) { data.totalPayMoney = ReadFloat(v, k); });
}

void ReadLivesAndDays(const Json& json, GameData& data) {
    // The dates stay texts and are not parsed here, so a malformed date does not stop the record
    // from loading.
    const auto textField = [&](const char* key, std::optional<std::string>& field) {
        IfPresent(json, "", key,
                  [&](const Json& v, const std::string& k) { field = ReadOptionalText(v, k); });
    };
    IfPresent(json, "", "lifeAmount",
              [&](const Json& v, const std::string& k) { data.lifeAmount = ReadInt(v, k); });
    textField("lastLifeDownTime", data.lastLifeDownTime);
    textField("lastRunGameDate", data.lastRunGameDate);
    textField("lastDailyRewardDate", data.lastDailyRewardDate);
    IfPresent(json, "", "dailyRewardDays",
              [&](const Json& v, const std::string& k) { data.dailyRewardDays = ReadInt(v, k); });
}

void ReadProgress(const Json& json, GameData& data) {
    // ToJson writes null for a list or map that is not set, so null has to be accepted here and
    // turned back into an empty optional. Otherwise a record just written could fail to load.
    IfPresent(json, "", "levelStarList", [&](const Json& v, const std::string& k) {
        data.levelStarList = v.is_null() ? std::nullopt : std::optional(ReadIntList(v, k));
    });
    IfPresent(json, "", "dictPlayerIdAndImage", [&](const Json& v, const std::string& k) {
        data.dictPlayerIdAndImage = v.is_null() ? std::nullopt : std::optional(ReadIntMap(v, k));
    });
    IfPresent(json, "", "playerLevelTaskDatas", [&](const Json& v, const std::string& k) {
        data.playerLevelTaskDatas = ReadLevelTasks(v, k);
    });
    IfPresent(json, "", "playerStarTaskData", [&](const Json& v, const std::string& k) {
        data.playerStarTaskData = ReadStarTask(v, k);
    });
    IfPresent(json, "", "dictVideoDatas", [&](const Json& v, const std::string& k) {
        data.dictVideoDatas = ReadVideoDatas(v, k);
    });
}

// --- repairs ---

void AtLeastZero(const char* key, int& value, std::vector<std::string>& repairs) {
    // Zero and above pass without a line. A coinCount of -3 becomes 0 and adds "coinCount -3 is
    // below 0; using 0".
    if (value >= 0) return;
    repairs.push_back(std::string(key) + " " + std::to_string(value) + " is below 0; using 0");
    value = 0;
}

// A missing text counts as unreadable, so a caller that allows one must test for it first.
bool Readable(const std::optional<std::string>& text) {
    return text && DateTime::Parse(*text).ok();
}

}  // namespace

// The ordered JSON type keeps keys in the order they are inserted, so the text follows the order
// of these statements. The keys must match the ones the readers look up; a key changed on one side
// only would load as its default without an error.
std::string GameData::ToJson() const {
    OrderedJson json = OrderedJson::object();
    json["coinCount"] = coinCount;
    json["levelProgress"] = levelProgress;
    json["singleBoosterCount"] = singleBoosterCount;
    json["bombBoosterCount"] = bombBoosterCount;
    json["sameBoosterCount"] = sameBoosterCount;
    json["gameBeforeItemColRowBreaker"] = gameBeforeItemColRowBreaker;
    json["gameBeforeItemBombBreaker"] = gameBeforeItemBombBreaker;
    json["gameBeforeItemRainbow"] = gameBeforeItemRainbow;
    json["removeAds"] = removeAds;
    json["totalPayMoney"] = ShortestDecimal(totalPayMoney);
    json["lifeAmount"] = lifeAmount;
    json["lastLifeDownTime"] = OptionalText(lastLifeDownTime);
    json["lastRunGameDate"] = OptionalText(lastRunGameDate);
    json["lastDailyRewardDate"] = OptionalText(lastDailyRewardDate);
    json["dailyRewardDays"] = dailyRewardDays;
    json["levelStarList"] = levelStarList ? OrderedJson(*levelStarList) : OrderedJson(nullptr);
    json["dictPlayerIdAndImage"] =
        dictPlayerIdAndImage ? OrderedJson(*dictPlayerIdAndImage) : OrderedJson(nullptr);
    OrderedJson tasks = OrderedJson::array();
    for (const PlayerLevelTaskData& task : playerLevelTaskDatas) {
        // A braced list of pairs that each start with a string becomes a JSON object, so each task
        // is written as an object with two keys.
        tasks.push_back({{"targetLevel", task.targetLevel}, {"claimed", task.claimed}});
    }
    json["playerLevelTaskDatas"] = std::move(tasks);
    json["playerStarTaskData"] = {{"currentStar", playerStarTaskData.currentStar},
                                  {"claimed", playerStarTaskData.claimed}};
    json["dictVideoDatas"] = VideoDatasJson(dictVideoDatas);
    // Text that is not UTF-8 (a player id from outside) is replaced rather than refused, so a
    // save always goes out.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

Result<GameData> GameData::FromJson(std::string_view text) {
    // Text that does not parse is returned as the parser's own error, before any field is looked
    // at.
    Result<Json> parsed = JsonDocument::Parse(text);
    if (!parsed) return Result<GameData>::Failure(parsed.error());
    const Json json = std::move(parsed).value();
    // A list, number or null at the top level is valid JSON but has no keys to look up, so it is
    // refused here by its type name.
    if (!json.is_object()) {
        return Result<GameData>::Failure("it holds a JSON " + std::string(json.type_name()) +
                                         ", not a record");
    }
    GameData data;
    // The readers fill a local record. When one throws, the fields read so far are dropped with it
    // and the caller never sees a half-filled record. Keys that no reader asks for are ignored.
    try {
        ReadEconomy(json, data);
        ReadLivesAndDays(json, data);
        ReadProgress(json, data);
    } catch (const BadRecord& bad) {
        return Result<GameData>::Failure(bad.what);
    }
    return data;
}

// Serializes first and encrypts second; FromSaveText undoes the two steps in reverse and needs the
// same key.
Result<std::string> GameData::ToSaveText(std::string_view key) const {
    return IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(*this), key);
}

Result<GameData> GameData::FromSaveText(std::string_view text, std::string_view key) {
    const Result<std::string> json = IOHelper::RijndaelDecrypt(text, key);
    // A failed decryption ends here with its own error, so the JSON parser is not given any text.
    if (!json) return Result<GameData>::Failure(json.error());
    return IOHelper::DeserializeObject<GameData>(*json);
}

// Changes the record in place and returns one line for each change, so an empty result means
// nothing was touched. The clock and both limits come from the caller. levelCount has to be at
// least 1, since it serves as the upper bound for levelProgress and as a list size.
std::vector<std::string> GameData::Repair(const DateTime& now, int maxLife, int levelCount) {
    std::vector<std::string> repairs;
    AtLeastZero("coinCount", coinCount, repairs);
    AtLeastZero("singleBoosterCount", singleBoosterCount, repairs);
    AtLeastZero("bombBoosterCount", bombBoosterCount, repairs);
    AtLeastZero("sameBoosterCount", sameBoosterCount, repairs);
    AtLeastZero("gameBeforeItemColRowBreaker", gameBeforeItemColRowBreaker, repairs);
    AtLeastZero("gameBeforeItemBombBreaker", gameBeforeItemBombBreaker, repairs);
    AtLeastZero("gameBeforeItemRainbow", gameBeforeItemRainbow, repairs);
    // Moves the level to the nearer end of the range: with levelCount 300, 0 becomes 1 and 305
    // becomes 300.
    if (levelProgress < 1 || levelProgress > levelCount) {
        const int kept = levelProgress < 1 ? 1 : levelCount;
        repairs.push_back("levelProgress " + std::to_string(levelProgress) + " is outside 1.." +
                          std::to_string(levelCount) + "; using " + std::to_string(kept));
        levelProgress = kept;
    }
    const auto count = static_cast<std::size_t>(levelCount);
    // A list that is not set stays unset. Otherwise its length is made to match levelCount: with
    // 300 levels, 298 entries gain two zeros at the end, and 303 lose their last three.
    if (levelStarList && levelStarList->size() != count) {
        repairs.push_back("levelStarList has " + std::to_string(levelStarList->size()) +
                          " entries, not " + std::to_string(levelCount) +
                          (levelStarList->size() < count ? "; padded with zeros" : "; cut"));
        levelStarList->resize(count, 0);
    }
    // Lives at or above maxLife are left alone and may go without a time. Below it a time is
    // required: 3 lives of 5 with no lastLifeDownTime get the current one.
    if (lifeAmount < maxLife) {
        if (lifeAmount < 0) {
            repairs.push_back("lifeAmount " + std::to_string(lifeAmount) + " is below 0; using " +
                              std::to_string(maxLife));
            lifeAmount = maxLife;
        }
        if (!lastLifeDownTime) {
            repairs.push_back("lastLifeDownTime is missing while lives are not full; using now");
            lastLifeDownTime = now.ToString();
        }
    }
    // Applies whatever the number of lives. The first test is needed because Readable is also
    // false for a missing text, which is allowed when lives are full, and because the message
    // dereferences the text.
    if (lastLifeDownTime && !Readable(lastLifeDownTime)) {
        repairs.push_back("lastLifeDownTime " + Log::Quote(*lastLifeDownTime) +
                          " is not a date-time; using now");
        lastLifeDownTime = now.ToString();
    }
    // Iterates by reference so that the new time lands in the map itself. Only the time is
    // replaced; the placement's counts stay as loaded.
    for (auto& [position, data] : dictVideoDatas) {
        if (Readable(data.lastWatchTime)) continue;
        repairs.push_back("dictVideoDatas." + std::string(VideoADPositionName(position)) +
                          ".lastWatchTime " + Log::Quote(data.lastWatchTime) +
                          " is not a date-time; using now");
        data.lastWatchTime = now.ToString();
    }
    return repairs;
}

std::map<VideoADPosition, VideoADData> GameData::NewVideoDatas(const DateTime& now) {
    // All placements start with the same last-watch time, 500 seconds before now: at 12:00:00 it
    // is 11:51:40.
    const std::string lastWatch = now.AddSeconds(-500).ToString();
    return {
        {VideoADPosition::RightTopBar, VideoADData(VideoADPosition::RightTopBar, 60, lastWatch, 5)},
        {VideoADPosition::LevelInfo, VideoADData(VideoADPosition::LevelInfo, 300, lastWatch, 5)},
        {VideoADPosition::Life, VideoADData(VideoADPosition::Life, 60, lastWatch, 10)},
        {VideoADPosition::GameWin, VideoADData(VideoADPosition::GameWin, 300, lastWatch, 5)},
        {VideoADPosition::Gift, VideoADData(VideoADPosition::Gift, 5, lastWatch, 10)},
    };
}

std::vector<PlayerLevelTaskData> GameData::NewLevelTasks() {
    std::vector<PlayerLevelTaskData> tasks;
    // The upper bound is included, so the targets run 20, 40 and so on up to 300, which makes 15
    // tasks.
    for (int level = 20; level <= 300; level += 20) tasks.emplace_back(level, false);
    return tasks;
}

}  // namespace crumble
