#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ticks.h"

namespace crumble {

// One repeat rule of a sound effect. Times are real-time ticks since start.
struct AudioRuntimeData {
    static constexpr Ticks kDefaultInterval = 5400;  // 0.09 s

    std::shared_ptr<AudioClip> clip;
    std::vector<std::string> listPriorityClip;  // this sound is dropped while any of these sounds
    std::string clipPath;
    Ticks clipLength = 0;                   // how long it counts as sounding for rules that list it
    Ticks lastedPlayTime = 0;               // when it last really played
    Ticks playInterval = kDefaultInterval;  // least time between two plays
    float volumeScale = 1;                  // of the effect source's volume

    // An interval of 0 is the default 0.09 s; a length of -1 s is the clip's own.
    AudioRuntimeData(std::shared_ptr<AudioClip> soundClip, std::string path, Ticks lastPlayTime,
                     std::vector<std::string> priorityList, double intervalSeconds, float volume,
                     double lengthSeconds)
        : clip(std::move(soundClip)),
          listPriorityClip(std::move(priorityList)),
          clipPath(std::move(path)),
          clipLength(lengthSeconds == -1 ? (clip ? SecondsToTicks(clip->length()) : 0)
                                         : SecondsToTicks(lengthSeconds)),
          lastedPlayTime(lastPlayTime),
          playInterval(intervalSeconds == 0 ? kDefaultInterval : SecondsToTicks(intervalSeconds)),
          volumeScale(volume) {}

    // Still sounding at `now`, as far as the rules that list it are concerned.
    bool SoundingAt(Ticks now) const { return now < lastedPlayTime + clipLength; }
    // Played too recently to play again at `now`.
    bool TooSoonAt(Ticks now) const { return now <= lastedPlayTime + playInterval; }
};

}  // namespace crumble
