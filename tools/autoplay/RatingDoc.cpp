/*
 * Builds the Markdown page that presents the level ratings beside what the design intended for
 * each level. Markdown joins ratings to notes by level number, totals them in a first pass for the
 * summary, then writes the fixed notes, the plot link and, in a second pass, one table row per
 * rating. InBand serves both passes, so the summary's count agrees with the yes and no of the
 * rows. Nothing is written to disk here; the caller gets the page as a string.
 */
#include "autoplay/RatingDoc.h"

#include <algorithm>
#include <map>

#include "autoplay/RatingReport.h"

namespace crumble {
namespace {

// A measurement of the look-ahead's worth, taken once by hand (the table
// itself is played without it).
constexpr const char* kLookAheadNote =
    "The look-ahead (`--look-ahead K`, off for this table) tries the heuristic's best K moves on "
    "forked copies of the game, each followed by one more move of the heuristic's, and plays the "
    "one that reached most. Measured with `autoplay --levels 13-120 --runs 5 --seed 1 --jobs 8`, "
    "with and without `--look-ahead 4`: 525 of 540 runs won with it against 341 without (mean "
    "win rate per level 97% against 63%; 98 levels rated higher, 1 lower), at about 0.64 s of "
    "one core per run against 0.09 s.\n\n";

// Where the levels' moves come from (the table beside the generator names
// the command that measured them).
constexpr const char* kCalibrationNote =
    "The moves (on a timed level, the seconds) of levels 13-300 are measured, not guessed: "
    "`calibrate` plays each level 80 times with moves to spare on seeds 1001 and up, apart from "
    "this table's, and gives it the moves under which the middle of its band would have won "
    "(82% in the first 30, 55% later, 35% on a hard level, 60% on a new mechanic's first level "
    "and on a rest). A level that even the fewest moves (5, on a timed level 10 s) let win more "
    "than 5 points over its meant share gets bigger targets and is played again; the table "
    "keeps the percent its targets grew to. Where 80 runs set a level's moves too tight for its "
    "band here, 300 runs measured them again. The commands are at the top of "
    "tools/levelwriter/measured_moves.txt; a level no run won is left to the generator's "
    "formula.\n\n";

// Takes a share from 0 to 1 and rounds to a whole percent: 0.296 becomes "30%".
std::string Percent(double share) {
    return RatingReport::Fixed(100 * share, 0) + "%";
}

// A timed level's wins leave seconds on the clock, the others moves.
std::string LeftOnWin(const LevelRating& rating) {
    if (rating.timed) return RatingReport::Fixed(rating.secondsLeftOnWin, 1) + " s";
    return RatingReport::Fixed(rating.movesLeftOnWin, 1);
}

}  // namespace

bool RatingDoc::InBand(const LevelRating& rating, const LevelNote& note) {
    return rating.winRate >= note.bandLow && rating.winRate <= note.bandHigh;
}

std::string RatingDoc::Markdown(const std::vector<LevelRating>& ratings,
                                const std::vector<LevelNote>& notes, const std::string& command,
                                const std::string& plotFile) {
    std::map<int, LevelNote> byLevel;
    // If two notes name the same level, the later one replaces the earlier.
    for (const LevelNote& note : notes) byLevel[note.level] = note;
    int inBand = 0;
    int hard = 0;
    int runs = 0;
    int wins = 0;
    for (const LevelRating& rating : ratings) {
        // A level without a note gets a default one inserted here: no idea, not hard, and a band
        // of 0 to 1 that takes in every win rate, so it counts as in band. The reference stays
        // valid because a map doesn't move its entries when others are added.
        const LevelNote& note = byLevel[rating.level];
        // The bool adds 1 or 0.
        inBand += InBand(rating, note);
        hard += note.hard;
        runs += rating.runs;
        wins += rating.wins;
    }
    std::string page = "# The levels and their ratings\n\n";
    page += "Every level played by the autoplayer (tools/autoplay), " + std::to_string(runs) +
            " runs in all. This page, the table beside it (levels.csv) " + "and the plot (" +
            plotFile + ") are written by one command:\n\n```\n" + command + "\n```\n\n";
    // The count comes from the bands in the notes, but the band figures in the sentence are fixed
    // text, so a change to the design's bands has to be made here as well.
    page += std::to_string(inBand) + " of " + std::to_string(ratings.size()) +
            " levels lie in their win-rate band; " + std::to_string(hard) +
            " are marked hard. The bands: 70-100% for the twelve opening levels (the first "
            "lessons, made to be won), 70-98% for the rest of the first 30, 30-80% later, 20-50% "
            "for a hard level after the first 30.\n\n";
    page += kCalibrationNote;
    page += kLookAheadNote;
    // True below one win in a hundred runs, worked out in whole numbers to avoid a division: 5
    // wins in 540 runs give 500 < 540 and add the paragraph, 6 wins give 600 and don't.
    if (!ratings.empty() && wins * 100 < runs) {
        page += "Hardly any run won a level (" + std::to_string(wins) + " of " +
                std::to_string(runs) +
                "). While the game does not yet count the level targets down (the level rules), "
                "a run ends when its moves or its time are spent, so the bands cannot be met: "
                "the table records what the board engine alone gives.\n\n";
    }
    // The plot is linked by the name as given, so it has to resolve from where the page is stored.
    // The blank line after it is needed for the table to start as a block of its own.
    page += "![win rate and best-5% moves to win across the levels](" + plotFile + ")\n\n";
    // Header, alignment row and the rows built below each have eleven columns in the same order; a
    // column added to one must be added to all three.
    page +=
        "| level | idea | hard | band | win rate | in band | moves (or seconds) left on a win | "
        "best-5% moves "
        "to win | mean score | unfinished | errors |\n"
        "|---:|---|:---:|---|---:|:---:|---:|---:|---:|---:|---:|\n";
    for (const LevelRating& r : ratings) {
        // This finds the entry the first pass looked up or inserted, so both passes judge a level
        // by the same note.
        const LevelNote& note = byLevel[r.level];
        // A level with no win shows "-" for the best-5% moves, since its 0 there means no figure
        // rather than zero moves.
        page += "| " + std::to_string(r.level) + " | " + note.idea + " | " +
                (note.hard ? "hard" : "") + " | " + Percent(note.bandLow) + "-" +
                Percent(note.bandHigh) + " | " + Percent(r.winRate) + " | " +
                (InBand(r, note) ? "yes" : "no") + " | " + LeftOnWin(r) + " | " +
                (r.wins > 0 ? RatingReport::Fixed(r.best5MovesToWin, 1) : "-") + " | " +
                RatingReport::Fixed(r.score, 0) + " | " + std::to_string(r.unfinished) + " | " +
                std::to_string(r.errors) + " |\n";
    }
    return page;
}

}  // namespace crumble
