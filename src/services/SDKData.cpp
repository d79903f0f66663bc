/*
 * Turns JSON text from the native layer into an SDKData message or into leaderboard rows. Each
 * public reader first calls Parse, then checks whether the root is an object or an array, and only
 * then reads keys through ReadInt, ReadText or ReadRow. Failures travel upward as a Status or
 * Result carrying text, and each level may put its own place in front, so a bad cell names both
 * its row and its key. No partly filled message or list is returned on failure.
 */
#include "services/SDKData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace crumble {
namespace {

using Json = nlohmann::json;

// The last argument turns exceptions off: malformed text comes back as a discarded value, which
// becomes an ordinary failure here.
Result<Json> Parse(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return Result<Json>::Failure("not JSON");
    return json;
}

// A missing key and an explicit null both succeed and leave out untouched, so the caller's default
// stands. A fraction such as 3.0 counts as the wrong kind, as does true.
Status ReadInt(const Json& object, const char* key, int& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_number_integer())
        return Status::Failure(std::string("\"") + key + "\" is not a whole number");
    // Read at 64 bits first, so that 2147483648 is refused by the range check instead of being
    // narrowed to a negative int.
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return Status::Failure(std::string("\"") + key + "\" is out of range");
    }
    out = static_cast<int>(value);
    return {};
}

Status ReadText(const Json& object, const char* key, std::optional<std::string>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_string()) return Status::Failure(std::string("\"") + key + "\" is not text");
    out = found->get<std::string>();
    return {};
}

// The where text opens each error, as in: row 2: "score" is not text. Even rank and score must be
// JSON strings; a bare number fails the row.
Result<RankItemData> ReadRow(const Json& row, const std::string& where) {
    using R = Result<RankItemData>;
    if (!row.is_object()) return R::Failure(where + " is not an object");
    RankItemData item;
    const std::pair<const char*, std::string*> fields[] = {{"userName", &item.userName},
                                                           {"rank", &item.rank},
                                                           {"score", &item.score},
                                                           {"imageUrl", &item.imageUrl},
                                                           {"playerId", &item.playerId}};
    for (const auto& [key, field] : fields) {
        // A fresh optional for each key keeps one field's text from leaking into the next; a
        // missing or null key leaves it unset and the field becomes empty.
        std::optional<std::string> text;
        if (const Status read = ReadText(row, key, text); !read)
            return R::Failure(where + ": " + read.error());
        *field = text.value_or("");
    }
    return item;
}

}  // namespace

Result<SDKData> SDKData::FromJson(std::string_view text) {
    using R = Result<SDKData>;
    const Result<Json> json = Parse(text);
    if (!json) return R::Failure(json.error());
    if (!json->is_object()) return R::Failure("not a JSON object");
    SDKData data;
    // All four reads run while the list is being built, before the loop starts; the loop then
    // reports the first failure in this order.
    for (const Status& read :
         {ReadInt(*json, "ID", data.ID), ReadInt(*json, "intValue", data.intValue),
          ReadText(*json, "stringValue", data.stringValue),
          ReadText(*json, "stringValue2", data.stringValue2)}) {
        if (!read) return R::Failure(read.error());
    }
    return data;
}

Result<std::vector<RankItemData>> RankItemsFromJson(std::string_view text) {
    using R = Result<std::vector<RankItemData>>;
    const Result<Json> json = Parse(text);
    if (!json) return R::Failure(json.error());
    if (!json->is_array()) return R::Failure("not a JSON array of rows");
    std::vector<RankItemData> rows;
    // Rows are numbered from 0 in errors, and one bad row fails the whole list. An empty array
    // gives an empty list, not a failure.
    for (std::size_t i = 0; i < json->size(); ++i) {
        Result<RankItemData> row = ReadRow((*json)[i], "row " + std::to_string(i));
        if (!row) return R::Failure(row.error());
        rows.push_back(std::move(row).value());
    }
    return rows;
}

Result<RankItemData> RankItemFromJson(std::string_view text) {
    const Result<Json> json = Parse(text);
    if (!json) return Result<RankItemData>::Failure(json.error());
    return ReadRow(*json, "the row");
}

}  // namespace crumble
