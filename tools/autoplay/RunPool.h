#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "autoplay/LevelRating.h"

namespace crumble {

// Plays many runs in parallel worker processes, each run independent: run r
// of level L is played on seed `seed + r`, so any run can be played again
// alone. Each worker has its own data folder and sends its results back as
// lines over a pipe; the progress callback hears of every finished run.
class RunPool {
public:
    struct Plan {
        int firstLevel = 1;
        int lastLevel = 1;
        int runs = 1;
        std::uint64_t seed = 1;
        int jobs = 1;
        bool audit = false;
        int capSeconds = 0;
        int lookAhead = 0;  // RunOptions::lookAhead
    };
    using Progress = std::function<void(const RunRecord&, int done, int total)>;
    struct Played {
        std::vector<RunRecord> records;  // by level, then run
        // Workers that crashed or ended with a failure of their own (a
        // sanitizer's report among them); their missing runs are not in
        // `records`.
        int failedWorkers = 0;
    };

    static Played Play(const Plan& plan, const Progress& progress);

private:
    static void Work(const Plan& plan, int worker, int out);
};

}  // namespace crumble
