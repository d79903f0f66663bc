/*
 * Checks the GameData record on its own, without the service or a file. The JSON form comes first:
 * names and order of keys, a round trip, tolerance for missing or unknown keys, and errors that
 * name the key. The save text wraps that JSON in encryption and then Base64, and reading undoes
 * the layers in reverse, so each kind of damage is reported by the layer that meets it. Repair is
 * tested last, on values that read well but lie outside their range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Base64.h"
#include "platform/sys/DateTime.h"
#include "services/GameData.h"

namespace crumble {
namespace {

using OrderedJson = nlohmann::ordered_json;

// AES-256 takes a key of exactly 32 bytes: the alphabet gives 26 and "abcdef" the other 6.
constexpr std::string_view kKey = "abcdefghijklmnopqrstuvwxyzabcdef";

// A fixed time keeps the quotas and the repaired clocks comparable from run to run.
DateTime Noon() {
    return DateTime::FromParts(2026, 3, 1, 12, 0, 0).value();
}

// The values differ from field to field, so two fields swapped in writing or reading would break
// the equality after a round trip. lastRunGameDate is left unset on purpose, so that a missing
// text is covered by the same record and must appear as null.
GameData FullRecord() {
    GameData record;
    record.coinCount = 1234;
    record.levelProgress = 42;
    record.singleBoosterCount = 3;
    record.bombBoosterCount = 4;
    record.sameBoosterCount = 5;
    record.gameBeforeItemColRowBreaker = 6;
    record.gameBeforeItemBombBreaker = 7;
    record.gameBeforeItemRainbow = 8;
    record.removeAds = true;
    record.totalPayMoney = 4.99f;
    record.lifeAmount = 2;
    record.lastLifeDownTime = "2026-03-01 09:30:15";
    record.lastDailyRewardDate = "2026-02-28";
    record.dailyRewardDays = 6;
    record.levelStarList = std::vector<int>(300, 0);
    (*record.levelStarList)[0] = 3;
    (*record.levelStarList)[299] = 1;
    // The second id is not ASCII. Its UTF-8 bytes have to come through JSON, encryption and Base64
    // unchanged.
    record.dictPlayerIdAndImage = std::map<std::string, int>{{"p1", 4}, {"\xc3\xa9t\xc3\xa9", 2}};
    record.playerLevelTaskDatas = GameData::NewLevelTasks();
    record.playerLevelTaskDatas[1].claimed = true;
    record.playerStarTaskData = {17, true};
    record.dictVideoDatas = GameData::NewVideoDatas(Noon());
    record.dictVideoDatas[VideoADPosition::Gift].playTimesToday = 9;
    return record;
}

TEST(GameDataJson, KeysAreTheFieldNamesInFieldOrder) {
    // The ordered JSON type keeps the keys as they stand in the text. The default type of the
    // library sorts them by name, which would hide a change of order.
    const OrderedJson json = OrderedJson::parse(FullRecord().ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"coinCount",
                                              "levelProgress",
                                              "singleBoosterCount",
                                              "bombBoosterCount",
                                              "sameBoosterCount",
                                              "gameBeforeItemColRowBreaker",
                                              "gameBeforeItemBombBreaker",
                                              "gameBeforeItemRainbow",
                                              "removeAds",
                                              "totalPayMoney",
                                              "lifeAmount",
                                              "lastLifeDownTime",
                                              "lastRunGameDate",
                                              "lastDailyRewardDate",
                                              "dailyRewardDays",
                                              "levelStarList",
                                              "dictPlayerIdAndImage",
                                              "playerLevelTaskDatas",
                                              "playerStarTaskData",
                                              "dictVideoDatas"}));
    EXPECT_TRUE(json["lastRunGameDate"].is_null());
    // 4.99 has no exact float. Widened to a double it would print as 4.98999977 and more digits,
    // so the writer has to use the short form that reads back as the same float.
    EXPECT_EQ(json["totalPayMoney"].dump(), "4.99");
    EXPECT_EQ(json["playerStarTaskData"].dump(), R"({"currentStar":17,"claimed":true})");
    EXPECT_EQ(json["playerLevelTaskDatas"][1].dump(), R"({"targetLevel":40,"claimed":true})");
}

TEST(GameDataJson, QuotasAreKeyedByPlacementNameWithTheirNumberInside) {
    const OrderedJson json = OrderedJson::parse(FullRecord().ToJson())["dictVideoDatas"];
    const std::pair<std::string, int> placements[] = {
        {"RightTopBar", 0}, {"LevelInfo", 1}, {"Life", 2}, {"GameWin", 3}, {"Gift", 4}};
    // This has to stop the test on a mismatch, because the loop below moves its iterator once for
    // each placement and would run past the end of a shorter object.
    ASSERT_EQ(json.size(), 5u);
    auto it = json.begin();
    for (const auto& [name, number] : placements) {
        EXPECT_EQ(it.key(), name);
        // The number repeats what the key already says, and the two must agree. Since the iterator
        // and the list advance together, the order of the placements is checked as well.
        EXPECT_EQ((*it)["adPosition"], number) << name;
        std::vector<std::string> keys;
        for (const auto& [key, value] : it->items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"adPosition", "totalTimesOneDay", "recycleTIme",
                                                  "lastWatchTime", "playTimesToday"}));
        ++it;
    }
}

TEST(GameDataJson, ARecordReadsBackEqual) {
    const GameData record = FullRecord();
    const Result<GameData> read = GameData::FromJson(record.ToJson());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), record);
}

TEST(GameDataJson, AnEmptyRecordHasFiveLivesAndNothingElse) {
    const OrderedJson json = OrderedJson::parse(GameData{}.ToJson());
    EXPECT_EQ(json["lifeAmount"], 5);
    EXPECT_EQ(json["coinCount"], 0);
    EXPECT_TRUE(json["lastLifeDownTime"].is_null());
    EXPECT_TRUE(json["levelStarList"].is_null());
    EXPECT_TRUE(json["dictPlayerIdAndImage"].is_null());
}

TEST(GameDataJson, KeysAreMatchedByNameUnknownOnesIgnoredMissingOnesEmpty) {
    struct Case {
        std::string json;
        std::function<bool(const GameData&)> holds;
    };
    // A key that is absent keeps its default, which is why lifeAmount is 5 in the first case and
    // not 0. Null counts as absent for lists, texts and objects, and a whole number is accepted
    // where a float is expected.
    const Case cases[] = {
        {R"({"coinCount":7})",
         [](const GameData& d) { return d.coinCount == 7 && d.lifeAmount == 5; }},
        {R"({"lifeAmount":2,"extra":[1,2],"coinCount":3})",
         [](const GameData& d) { return d.lifeAmount == 2 && d.coinCount == 3; }},
        {R"({})", [](const GameData& d) { return d == GameData{}; }},
        {R"({"levelStarList":null,"lastLifeDownTime":null})",
         [](const GameData& d) { return !d.levelStarList && !d.lastLifeDownTime; }},
        {R"({"playerLevelTaskDatas":null,"playerStarTaskData":null,"dictVideoDatas":null})",
         [](const GameData& d) { return d == GameData{}; }},
        {R"({"dictVideoDatas":{"Gift":{"recycleTIme":5},"Elsewhere":{"recycleTIme":1}}})",
         [](const GameData& d) {
             // The JSON gives no adPosition, so it has to be filled in from the key "Gift".
             // "Elsewhere" names no placement and is dropped without an error, which leaves one
             // entry.
             return d.dictVideoDatas.size() == 1 &&
                    d.dictVideoDatas.at(VideoADPosition::Gift).recycleTIme == 5 &&
                    d.dictVideoDatas.at(VideoADPosition::Gift).adPosition == VideoADPosition::Gift;
         }},
        {R"({"totalPayMoney":3})", [](const GameData& d) { return d.totalPayMoney == 3.0f; }},
    };
    for (const Case& c : cases) {
        const Result<GameData> read = GameData::FromJson(c.json);
        ASSERT_TRUE(read.ok()) << c.json << ": " << read.error();
        EXPECT_TRUE(c.holds(read.value())) << c.json;
    }
}

TEST(GameDataJson, AValueOfTheWrongKindIsAnErrorNamingItsKey) {
    // The error gives the path to the value, with [1] for a list index and a dot for a member.
    // 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits, so it
    // must be refused. Null, which lists and texts accept, is an error for a number.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"coinCount":"lots"})", "key 'coinCount' holds \"lots\", not a whole number"},
        {R"({"coinCount":1.5})", "key 'coinCount' holds 1.5, not a whole number"},
        {R"({"lifeAmount":null})", "key 'lifeAmount' holds null, not a whole number"},
        {R"({"coinCount":4294967296})", "key 'coinCount' holds 4294967296, not a 32-bit"},
        {R"({"removeAds":1})", "key 'removeAds' holds 1, not true or false"},
        {R"({"lastLifeDownTime":12})", "key 'lastLifeDownTime' holds 12, not a text"},
        {R"({"levelStarList":[1,"a"]})", "key 'levelStarList[1]' holds \"a\""},
        {R"({"dictPlayerIdAndImage":{"p":true}})", "key 'dictPlayerIdAndImage.p' holds true"},
        {R"({"playerLevelTaskDatas":[{"targetLevel":20},{"claimed":"no"}]})",
         "key 'playerLevelTaskDatas[1].claimed'"},
        {R"({"playerStarTaskData":[]})", "key 'playerStarTaskData' holds [], not an object"},
        {R"({"dictVideoDatas":{"Gift":{"recycleTIme":"5"}}})",
         "key 'dictVideoDatas.Gift.recycleTIme'"},
        {R"([1,2])", "it holds a JSON array, not a record"},
        {R"({"coinCount":)", "it is not JSON"},
    };
    for (const auto& [json, error] : cases) {
        const Result<GameData> read = GameData::FromJson(json);
        ASSERT_FALSE(read.ok()) << json;
        EXPECT_NE(read.error().find(error), std::string::npos) << json << " -> " << read.error();
    }
}

TEST(GameDataSaveText, IsOneLineOfBase64OfTheEncryptedJson) {
    const GameData record = FullRecord();
    const std::string text = record.ToSaveText(kKey).value();
    // A line break or space inside the text would make it unreadable, as the decoder refuses even
    // a newline at the end.
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    // Undone by hand, step by step, it gives the JSON exactly.
    const std::string cipher = Base64::Decode(text).value();
    // AES works in blocks of 16 bytes, so padding fills up the last one. Decryption has to remove
    // it again for the JSON to match exactly.
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_EQ(Aes256Ecb::Decrypt(cipher, kKey).value(), record.ToJson());

    const Result<GameData> read = GameData::FromSaveText(text, kKey);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), record);
}

TEST(GameDataSaveText, UnreadableTextsSayWhy) {
    const std::string good = FullRecord().ToSaveText(kKey).value();
    const std::string otherKey =
        FullRecord().ToSaveText("zyxwvutsrqponmlkjihgfedcbazyxwvu").value();
    // Each text gets one layer further than the kind before it. "short" is valid Base64 but only 5
    // bytes, not a whole block. "{oops" decrypts but does not parse, and "\"text\"" parses but is
    // a string instead of an object.
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is empty"},
        {"not base64!", "it is not Base64"},
        {good + "\n", "it is not Base64"},
        {Base64::Encode("short"), "it does not decrypt with the save key"},
        {Base64::Encode(Aes256Ecb::Encrypt("{oops", kKey).value()), "it is not JSON"},
        {Base64::Encode(Aes256Ecb::Encrypt("\"text\"", kKey).value()), "not a record"},
    };
    for (const auto& [text, error] : cases) {
        const Result<GameData> read = GameData::FromSaveText(text, kKey);
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_NE(read.error().find(error), std::string::npos) << read.error();
    }
    // A wrong key garbles the padding or, rarely, leaves bytes that are not a record.
    EXPECT_FALSE(GameData::FromSaveText(otherKey, kKey).ok());
}

TEST(GameDataRepair, ValuesOutOfRangeAreBroughtBack) {
    const std::string now = Noon().ToString();
    // `repaired` says whether Repair should report anything, so a case can also demand that a
    // value within its range is left alone without a report.
    struct Case {
        std::string what;
        std::function<void(GameData&)> set;
        std::function<bool(const GameData&)> holds;
        bool repaired;
    };
    // Negative lives become a full 5, whereas negative coins and tools become 0. Lives above 5 are
    // kept, and only fewer than 5 need a clock. A short star list is padded with zeros after its
    // own entries: with 12 stars, index 11 still holds 3 and index 12 holds 0. An absent list
    // stays absent.
    const Case cases[] = {
        {"level 0", [](GameData& d) { d.levelProgress = 0; },
         [](const GameData& d) { return d.levelProgress == 1; }, true},
        {"level 412", [](GameData& d) { d.levelProgress = 412; },
         [](const GameData& d) { return d.levelProgress == 300; }, true},
        {"level 300", [](GameData& d) { d.levelProgress = 300; },
         [](const GameData& d) { return d.levelProgress == 300; }, false},
        {"coins -5", [](GameData& d) { d.coinCount = -5; },
         [](const GameData& d) { return d.coinCount == 0; }, true},
        {"hammer -1", [](GameData& d) { d.singleBoosterCount = -1; },
         [](const GameData& d) { return d.singleBoosterCount == 0; }, true},
        {"pre-level rainbow -2", [](GameData& d) { d.gameBeforeItemRainbow = -2; },
         [](const GameData& d) { return d.gameBeforeItemRainbow == 0; }, true},
        {"12 stars", [](GameData& d) { d.levelStarList = std::vector<int>(12, 3); },
         [](const GameData& d) {
             return d.levelStarList->size() == 300 && (*d.levelStarList)[11] == 3 &&
                    (*d.levelStarList)[12] == 0;
         },
         true},
        {"400 stars", [](GameData& d) { d.levelStarList = std::vector<int>(400, 2); },
         [](const GameData& d) { return d.levelStarList->size() == 300; }, true},
        {"no star list", [](GameData& d) { d.levelStarList.reset(); },
         [](const GameData& d) { return !d.levelStarList; }, false},
        {"-3 lives", [](GameData& d) { d.lifeAmount = -3; },
         [](const GameData& d) { return d.lifeAmount == 5; }, true},
        {"3 lives, no clock", [](GameData& d) { d.lifeAmount = 3; },
         [now](const GameData& d) { return d.lifeAmount == 3 && d.lastLifeDownTime == now; }, true},
        {"7 lives", [](GameData& d) { d.lifeAmount = 7; },
         [](const GameData& d) { return d.lifeAmount == 7 && !d.lastLifeDownTime; }, false},
        {"5 lives, no clock", [](GameData&) {},
         [](const GameData& d) { return !d.lastLifeDownTime; }, false},
        {"unreadable clock", [](GameData& d) { d.lastLifeDownTime = "yesterday"; },
         [now](const GameData& d) { return d.lastLifeDownTime == now; }, true},
        {"unreadable quota time",
         [](GameData& d) { d.dictVideoDatas[VideoADPosition::Life].lastWatchTime = "?"; },
         [now](const GameData& d) {
             return d.dictVideoDatas.at(VideoADPosition::Life).lastWatchTime == now;
         },
         true},
    };
    for (const Case& c : cases) {
        GameData record;
        // The level lies within 1 to 300 and the quota times are readable, so whatever Repair
        // reports comes from the value the case sets next.
        record.levelProgress = 5;
        record.dictVideoDatas = GameData::NewVideoDatas(Noon());
        c.set(record);
        // The time replaces missing or unreadable clocks, 5 is the full number of lives and 300
        // the last level, which is also the length of the star list. An empty result means that
        // nothing was changed.
        const std::vector<std::string> repairs = record.Repair(Noon(), 5, 300);
        EXPECT_TRUE(c.holds(record)) << c.what;
        EXPECT_EQ(!repairs.empty(), c.repaired) << c.what;
    }
}

}  // namespace
}  // namespace crumble
