/*
 * Renders level ratings as CSV text and as an SVG plot, both returned as strings. For the plot,
 * Svg first settles the level range and the moves scale in a Frame, and then the axes and both
 * curves map their points through that same Frame, which keeps them aligned. Win rate reads
 * against the left axis and best-5% moves against the right, over one shared height. Fixed does
 * the rounding for the CSV, the curve points and the right axis labels.
 */
#include "autoplay/RatingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace crumble {
namespace {

// The plot's frame, in SVG units.
constexpr double kWidth = 1200;
constexpr double kHeight = 420;
constexpr double kLeft = 60;
constexpr double kRight = 60;
constexpr double kTop = 30;
constexpr double kBottom = 50;
constexpr int kLevelTick = 25;

struct Frame {
    int firstLevel = 1;
    int lastLevel = 1;
    double maxMoves = 1;

    // Spreads the levels over the 1080 units between the margins: for levels 1 to 300, level 1
    // lands at 60 and level 300 at 1140. The span is at least 1, so a single level doesn't divide
    // by zero, and being a double it keeps the division from truncating.
    double X(int level) const {
        const double span = std::max(1, lastLevel - firstLevel);
        return kLeft + (level - firstLevel) / span * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, so the share is flipped: 1 maps to 30, 0.5 to 200 and 0 to 370.
    static double Y(double share) { return kTop + (1 - share) * (kHeight - kTop - kBottom); }
};

std::string Line(const std::vector<LevelRating>& ratings, const Frame& frame, bool moves) {
    std::string points;
    for (const LevelRating& rating : ratings) {
        // A level no run won has no moves figure. Leaving it out makes the curve run straight
        // between its neighbours instead of dropping to zero.
        if (moves && rating.best5MovesToWin <= 0) continue;
        const double share = moves ? rating.best5MovesToWin / frame.maxMoves : rating.winRate;
        points += RatingReport::Fixed(frame.X(rating.level), 1) + "," +
                  RatingReport::Fixed(Frame::Y(share), 1) + " ";
    }
    return points;
}

void Axes(std::ostringstream& svg, const Frame& frame) {
    const double bottom = Frame::Y(0);
    // The band's top edge is the higher share: it starts at y 98 and is 170 high. The legend in
    // Svg spells out the same 30-80%, so the two change together.
    svg << "<rect x='" << kLeft << "' y='" << Frame::Y(0.80) << "' width='"
        << kWidth - kLeft - kRight << "' height='" << Frame::Y(0.30) - Frame::Y(0.80)
        << "' fill='#eef6ee'/>\n";
    // Each grid line carries both scales: with a maximum of 30 moves, the 40% line reads 12 on the
    // right.
    for (int tenth = 0; tenth <= 10; tenth += 2) {
        const double y = Frame::Y(tenth / 10.0);
        svg << "<line x1='" << kLeft << "' y1='" << y << "' x2='" << kWidth - kRight << "' y2='"
            << y << "' stroke='#ddd'/>\n"
            << "<text x='" << kLeft - 8 << "' y='" << y + 4 << "' text-anchor='end'>" << tenth * 10
            << "%</text>\n"
            << "<text x='" << kWidth - kRight + 8 << "' y='" << y + 4 << "'>"
            << RatingReport::Fixed(frame.maxMoves * tenth / 10.0, 0) << "</text>\n";
    }
    for (int level = frame.firstLevel; level <= frame.lastLevel; ++level) {
        // Labels the first level and each multiple of 25: levels 13 to 60 get 13, 25 and 50.
        if (level % kLevelTick != 0 && level != frame.firstLevel) continue;
        svg << "<text x='" << frame.X(level) << "' y='" << bottom + 18 << "' text-anchor='middle'>"
            << level << "</text>\n";
    }
    svg << "<text x='" << kWidth / 2 << "' y='" << kHeight - 8
        << "' text-anchor='middle'>level</text>\n";
}

}  // namespace

// Text longer than 63 characters is cut to fit the buffer.
std::string RatingReport::Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// The values must follow the order of the header's twelve names. The win rate is written as a
// share, not a percent: two wins in three runs give 0.667.
std::string RatingReport::Csv(const std::vector<LevelRating>& ratings) {
    std::string csv =
        "level,runs,wins,losses,unfinished,errors,win_rate,moves_left_on_win,seconds_left_on_win,"
        "stars,score,"
        "best5_moves_to_win\n";
    for (const LevelRating& r : ratings) {
        csv += std::to_string(r.level) + "," + std::to_string(r.runs) + "," +
               std::to_string(r.wins) + "," + std::to_string(r.losses) + "," +
               std::to_string(r.unfinished) + "," + std::to_string(r.errors) + "," +
               Fixed(r.winRate, 3) + "," + Fixed(r.movesLeftOnWin, 2) + "," +
               Fixed(r.secondsLeftOnWin, 2) + "," + Fixed(r.stars, 2) + "," + Fixed(r.score, 0) +
               "," + Fixed(r.best5MovesToWin, 2) + "\n";
    }
    return csv;
}

std::string RatingReport::Svg(const std::vector<LevelRating>& ratings) {
    Frame frame;
    // The range is read from the two ends, so the ratings must come in ascending level order. An
    // empty list keeps the defaults and still gives a plot with axes.
    if (!ratings.empty()) {
        frame.firstLevel = ratings.front().level;
        frame.lastLevel = ratings.back().level;
    }
    for (const LevelRating& r : ratings)
        frame.maxMoves = std::max(frame.maxMoves, r.best5MovesToWin);
    // Rounds up to a multiple of ten, so the right axis labels, a fifth of it apart, are whole
    // numbers: 23.4 becomes 30, labelled 0, 6, 12 and on. As the maximum starts at 1, the scale is
    // at least 10 and never divides by zero.
    frame.maxMoves = std::ceil(frame.maxMoves / 10) * 10;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
        << "' font-family='sans-serif' font-size='12'>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n";
    // SVG paints in document order, so the axes and the shaded band go first and the curves lie on
    // top.
    Axes(svg, frame);
    svg << "<polyline fill='none' stroke='#2a6fdb' stroke-width='1.5' points='"
        << Line(ratings, frame, false) << "'/>\n"
        << "<polyline fill='none' stroke='#e8833a' stroke-width='1.5' points='"
        << Line(ratings, frame, true) << "'/>\n"
        << "<text x='" << kLeft << "' y='18' fill='#2a6fdb'>win rate (left)</text>\n"
        << "<text x='" << kLeft + 140 << "' y='18' fill='#e8833a'>best-5% moves to win (right)"
        << "</text>\n"
        << "<text x='" << kLeft + 380 << "' y='18' fill='#5a9a5a'>shaded: 30-80%</text>\n"
        << "</svg>\n";
    return svg.str();
}

}  // namespace crumble
