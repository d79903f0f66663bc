#pragma once

#include <string>

namespace crumble {

// One leaderboard row as the native layer delivers it; every field is text, and the JSON
// keys are the field names.
struct RankItemData {
    std::string userName;
    std::string rank;
    std::string score;
    std::string imageUrl;
    std::string playerId;

    bool operator==(const RankItemData&) const = default;
};

}  // namespace crumble
