#include "autoplay/RatingDoc.h"

#include <algorithm>
#include <map>

#include "autoplay/RatingReport.h"

namespace crumble {
namespace {

std::string Percent(double share) {
    return RatingReport::Fixed(100 * share, 0) + "%";
}

}  // namespace

bool RatingDoc::InBand(const LevelRating& rating, const LevelNote& note) {
    return rating.winRate >= note.bandLow && rating.winRate <= note.bandHigh;
}

std::string RatingDoc::Markdown(const std::vector<LevelRating>& ratings,
                                const std::vector<LevelNote>& notes, const std::string& command,
                                const std::string& plotFile) {
    std::map<int, LevelNote> byLevel;
    for (const LevelNote& note : notes) byLevel[note.level] = note;
    int inBand = 0;
    int hard = 0;
    int runs = 0;
    int wins = 0;
    for (const LevelRating& rating : ratings) {
        const LevelNote& note = byLevel[rating.level];
        inBand += InBand(rating, note);
        hard += note.hard;
        runs += rating.runs;
        wins += rating.wins;
    }
    std::string page = "# The levels and their ratings\n\n";
    page += "Every level played by the autoplayer (tools/autoplay), " + std::to_string(runs) +
            " runs in all. This page, the table beside it (levels.csv) " + "and the plot (" +
            plotFile + ") are written by one command:\n\n```\n" + command + "\n```\n\n";
    page += std::to_string(inBand) + " of " + std::to_string(ratings.size()) +
            " levels lie in their win-rate band; " + std::to_string(hard) +
            " are marked hard. The bands: 70-98% for the first 30 levels, 30-80% later, "
            "20-50% for a hard level after the first 30.\n\n";
    if (!ratings.empty() && wins * 100 < runs) {
        page += "Hardly any run won a level (" + std::to_string(wins) + " of " +
                std::to_string(runs) +
                "). While the game does not yet count the level targets down (the level rules), "
                "a run ends when its moves or its time are spent, so the bands cannot be met: "
                "the table records what the board engine alone gives.\n\n";
    }
    page += "![win rate and best-5% moves to win across the levels](" + plotFile + ")\n\n";
    page +=
        "| level | idea | hard | band | win rate | in band | moves left on a win | best-5% moves "
        "to win | mean score | unfinished | errors |\n"
        "|---:|---|:---:|---|---:|:---:|---:|---:|---:|---:|---:|\n";
    for (const LevelRating& r : ratings) {
        const LevelNote& note = byLevel[r.level];
        page += "| " + std::to_string(r.level) + " | " + note.idea + " | " +
                (note.hard ? "hard" : "") + " | " + Percent(note.bandLow) + "-" +
                Percent(note.bandHigh) + " | " + Percent(r.winRate) + " | " +
                (InBand(r, note) ? "yes" : "no") + " | " +
                RatingReport::Fixed(r.movesLeftOnWin, 1) + " | " +
                (r.wins > 0 ? RatingReport::Fixed(r.best5MovesToWin, 1) : "-") + " | " +
                RatingReport::Fixed(r.score, 0) + " | " + std::to_string(r.unfinished) + " | " +
                std::to_string(r.errors) + " |\n";
    }
    return page;
}

}  // namespace crumble
