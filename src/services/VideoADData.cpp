/*
 * Turns video placements into names and back, and applies one placement's quota. Allows reads the
 * count and the last view time that CountView writes; the time is kept as text and parsed again at
 * each check.
 */
#include "services/VideoADData.h"

#include <utility>

#include "platform/sys/DateTime.h"

namespace crumble {

std::string_view VideoADPositionName(VideoADPosition position) {
    switch (position) {
        case VideoADPosition::RightTopBar:
            return "RightTopBar";
        case VideoADPosition::LevelInfo:
            return "LevelInfo";
        case VideoADPosition::Life:
            return "Life";
        case VideoADPosition::GameWin:
            return "GameWin";
        case VideoADPosition::Gift:
            return "Gift";
    }
    // Reached only by a number outside the enum; no placement has this name, so it does not parse
    // back.
    return "?";
}

std::optional<VideoADPosition> ParseVideoADPosition(std::string_view name) {
    // Searching through the naming switch keeps both directions in agreement, but a placement must
    // be in kVideoADPositions to be found.
    for (const VideoADPosition position : kVideoADPositions) {
        if (VideoADPositionName(position) == name) return position;
    }
    return std::nullopt;
}

VideoADData::VideoADData(VideoADPosition position, int recycleTime, std::string lastWatch,
                         int timesOneDay)
    : adPosition(position),
      totalTimesOneDay(timesOneDay),
      recycleTIme(recycleTime),
      lastWatchTime(std::move(lastWatch)) {}

bool VideoADData::Allows(const DateTime& now) const {
    if (totalTimesOneDay != kNoDailyLimit && playTimesToday >= totalTimesOneDay) return false;
    const DateTime last = DateTime::Parse(lastWatchTime).value_or(now);
    // The interval's last second counts: with recycleTIme 60, a view at 12:00:00 allows the next
    // from 12:01:00.
    return DateTime::SecondsBetween(last, now) >= recycleTIme;
}

void VideoADData::CountView(const DateTime& now) {
    ++playTimesToday;
    lastWatchTime = now.ToString();
}

}  // namespace crumble
