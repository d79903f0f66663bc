#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crumble {

class DateTime;

// The rewarded-video placements. Saved as numbers inside a quota and as names as the keys of
// the record's quota map.
enum class VideoADPosition {
    RightTopBar = 0,  // free-coin button of the level map's top bar
    LevelInfo = 1,    // level-info panel
    Life = 2,         // buy-life panel
    GameWin = 3,      // coin doubling on the win panel
    Gift = 4,         // the in-level gift box
};

inline constexpr VideoADPosition kVideoADPositions[] = {
    VideoADPosition::RightTopBar, VideoADPosition::LevelInfo, VideoADPosition::Life,
    VideoADPosition::GameWin, VideoADPosition::Gift};

std::string_view VideoADPositionName(VideoADPosition position);
std::optional<VideoADPosition> ParseVideoADPosition(std::string_view name);

// The quota of one placement: how often its rewarded video may be shown.
struct VideoADData {
    static constexpr int kNoDailyLimit = -1;

    VideoADPosition adPosition = VideoADPosition::RightTopBar;
    int totalTimesOneDay = 0;   // views allowed per day; kNoDailyLimit for no cap
    int recycleTIme = 0;        // seconds that must pass between two views
    std::string lastWatchTime;  // date-time text of the last view
    int playTimesToday = 0;     // views counted since the day's reset

    VideoADData() = default;
    VideoADData(VideoADPosition position, int recycleTime, std::string lastWatch, int timesOneDay);

    // Whether a view may be shown at `now`. A last view that cannot be read counts as `now`,
    // so the placement waits one interval rather than failing.
    bool Allows(const DateTime& now) const;
    // Records a view made at `now`.
    void CountView(const DateTime& now);

    bool operator==(const VideoADData&) const = default;
};

}  // namespace crumble
