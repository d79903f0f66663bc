#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "services/RankItemData.h"

namespace crumble {

// One message of the native layer; the JSON keys are the field names.
struct SDKData {
    int ID = 0;  // a Tessaroon::SDKID
    int intValue = 0;
    std::optional<std::string> stringValue;  // absent or null: none
    std::optional<std::string> stringValue2;

    // A key left out keeps its empty value; a key holding the wrong kind of
    // value makes the text no message, and the error names the key.
    static Result<SDKData> FromJson(std::string_view text);
};

// Leaderboard rows as the native layer writes them: text fields under their
// own names, missing ones empty.
Result<std::vector<RankItemData>> RankItemsFromJson(std::string_view text);
Result<RankItemData> RankItemFromJson(std::string_view text);

}  // namespace crumble
