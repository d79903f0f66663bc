#pragma once

#include <string>
#include <vector>

#include "autoplay/AutoRun.h"

namespace crumble {

// One run as the rating keeps it: few numbers, so it crosses a pipe as a line.
struct RunRecord {
    int level = 0;
    int run = 0;
    RunResult::Outcome outcome = RunResult::Outcome::Error;
    int movesMade = 0;
    int movesLeft = 0;
    int secondsLeft = 0;
    int score = 0;
    int stars = 0;
    int frames = 0;
    bool timed = false;
    std::string error;

    static RunRecord Of(int level, int run, const RunResult& result);
    // "level run outcome moves left seconds score stars frames timed error...": one line, no
    // newline.
    std::string Line() const;
    static bool Read(const std::string& line, RunRecord& record);
};

// A level's rating over its runs.
struct LevelRating {
    int level = 0;
    int runs = 0;
    int wins = 0;
    int losses = 0;
    int unfinished = 0;
    int errors = 0;
    bool timed = false;           // the level is played against the clock
    double winRate = 0;           // wins over runs
    double movesLeftOnWin = 0;    // mean over the wins
    double secondsLeftOnWin = 0;  // on a timed level
    double stars = 0;             // mean over every run
    double score = 0;
    // The moves the best 5% of the runs (at least one) took to win, averaged;
    // 0 when no run won.
    double best5MovesToWin = 0;

    static LevelRating Of(int level, const std::vector<RunRecord>& runs);
    static std::vector<LevelRating> All(const std::vector<RunRecord>& runs);
};

}  // namespace crumble
