/*
 * Turns run results into flat records, carries a record as one line of text and back, and averages
 * the records level by level. Line and Read must keep the same field order, with the error text
 * last because it may contain spaces. All sorts the records by level and leaves the figures of
 * each level to Of.
 */
#include "autoplay/LevelRating.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace crumble {
namespace {

// Taken of all runs of a level, not of its wins alone.
constexpr double kBestShare = 0.05;

// A count of 0 gives 0, so a level without a win shows 0 moves left on a win instead of dividing
// by zero.
double Mean(double sum, int count) {
    return count > 0 ? sum / count : 0;
}

}  // namespace

RunRecord RunRecord::Of(int level, int run, const RunResult& result) {
    RunRecord record;
    record.level = level;
    record.run = run;
    record.outcome = result.outcome;
    record.movesMade = result.movesMade;
    record.movesLeft = result.movesLeft;
    record.secondsLeft = result.secondsLeft;
    record.score = result.score;
    record.stars = result.stars;
    record.frames = result.frames;
    record.timed = result.timed;
    record.error = result.error;
    // A line break inside the error would split the record, as Read takes the error only up to the
    // first newline.
    for (char& c : record.error)
        if (c == '\n' || c == '\r') c = ' ';
    return record;
}

std::string RunRecord::Line() const {
    std::ostringstream line;
    line << level << ' ' << run << ' ' << static_cast<int>(outcome) << ' ' << movesMade << ' '
         << movesLeft << ' ' << secondsLeft << ' ' << score << ' ' << stars << ' ' << frames << ' '
         << (timed ? 1 : 0) << ' ' << error;
    return line.str();
}

bool RunRecord::Read(const std::string& line, RunRecord& record) {
    std::istringstream in(line);
    int outcome = 0;
    int timed = 0;
    // Fields are stored as they are read, so after a false return the record may be partly filled
    // and is not to be used.
    if (!(in >> record.level >> record.run >> outcome >> record.movesMade >> record.movesLeft >>
          record.secondsLeft >> record.score >> record.stars >> record.frames >> timed))
        return false;
    // Error is the last enumerator and so the upper bound; a new outcome placed after it would be
    // refused here.
    if (outcome < 0 || outcome > static_cast<int>(RunResult::Outcome::Error)) return false;
    if (timed != 0 && timed != 1) return false;
    record.timed = timed == 1;
    record.outcome = static_cast<RunResult::Outcome>(outcome);
    // Not checked for success, since a run without an error has nothing left to read.
    std::getline(in >> std::ws, record.error);
    return true;
}

LevelRating LevelRating::Of(int level, const std::vector<RunRecord>& runs) {
    LevelRating rating;
    rating.level = level;
    double movesLeft = 0;
    double secondsLeft = 0;
    double stars = 0;
    double score = 0;
    std::vector<int> movesToWin;
    for (const RunRecord& run : runs) {
        ++rating.runs;
        rating.timed = rating.timed || run.timed;
        // Stars and score count for every run, whatever its outcome, while moves and seconds left
        // are summed over wins only.
        stars += run.stars;
        score += run.score;
        switch (run.outcome) {
            case RunResult::Outcome::Win:
                ++rating.wins;
                movesLeft += run.movesLeft;
                secondsLeft += run.secondsLeft;
                movesToWin.push_back(run.movesMade);
                break;
            case RunResult::Outcome::Loss:
                ++rating.losses;
                break;
            case RunResult::Outcome::Unfinished:
                ++rating.unfinished;
                break;
            case RunResult::Outcome::Error:
                ++rating.errors;
                break;
        }
    }
    rating.winRate = Mean(rating.wins, rating.runs);
    rating.movesLeftOnWin = Mean(movesLeft, rating.wins);
    rating.secondsLeftOnWin = Mean(secondsLeft, rating.wins);
    rating.stars = Mean(stars, rating.runs);
    rating.score = Mean(score, rating.runs);
    if (!movesToWin.empty()) {
        std::sort(movesToWin.begin(), movesToWin.end());
        // With 30 runs, 0.05 * 30 = 1.5 rounds up to 2, so wins in 14, 11 and 12 moves give (11 +
        // 12) / 2 = 11.5. With a single win, take drops to 1.
        const auto best =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(kBestShare * rating.runs)));
        const std::size_t take = std::min(best, movesToWin.size());
        double sum = 0;
        for (std::size_t k = 0; k < take; ++k) sum += movesToWin[k];
        rating.best5MovesToWin = sum / static_cast<double>(take);
    }
    return rating;
}

std::vector<LevelRating> LevelRating::All(const std::vector<RunRecord>& runs) {
    // The map's key order makes the ratings rise by level, in whatever order the records arrive. A
    // level without records gets no rating.
    std::map<int, std::vector<RunRecord>> byLevel;
    for (const RunRecord& run : runs) byLevel[run.level].push_back(run);
    std::vector<LevelRating> ratings;
    for (const auto& [level, records] : byLevel) ratings.push_back(Of(level, records));
    return ratings;
}

}  // namespace crumble
