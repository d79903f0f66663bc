#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/AutoMove.h"
#include "autoplay/MovePicker.h"

namespace crumble {

class Board;

// What a candidate move came to on its copy of the game, read off the board
// once it was at rest (or the level was decided).
struct Reach {
    enum class End { Loss, Open, Win };

    End end = End::Open;
    int movesLeft = 0;    // moves, or seconds on a timed level
    int targetsLeft = 0;  // the level's targets still to collect, summed
    int specials = 0;     // special pieces on the board, ready to fire
    int score = 0;

    static Reach Of(const Board& board);
    // One line of numbers, for the pipe from the copy; Read takes nothing
    // else.
    std::string Line() const;
    static std::optional<Reach> Read(std::string_view line);
    // A won level first (the sooner the better), then fewer targets left,
    // then more special pieces in hand, then the score; a lost level last.
    bool Beats(const Reach& other) const;

    bool operator==(const Reach&) const = default;
};

// The autoplayer's short look-ahead: the heuristic's best few moves are each
// played on a copy of the game (a forked process, see ForkTrials), followed by
// one more move of the heuristic's own, and the one that reached most is the
// move to make. The copies switch their saves off before they move, so the
// player's data stays as the run left it.
class LookAhead {
public:
    // Plays a move on the game and runs it until the board is at rest or the
    // level is decided (a won level's bonus need not be waited for), within
    // the game-time limits of a run; false when the game refused the move or
    // never came to rest.
    using Play = std::function<bool(const AutoMove&)>;

    // `width`: how many of the heuristic's best are tried.
    LookAhead(int width, MovePicker& picker, Play play)
        : width_(width), picker_(picker), play_(std::move(play)) {}

    // The move to make on the settled board; none when there is no move.
    std::optional<AutoMove> Choose(Board& board, const std::vector<AutoMove>& moves);

    // The candidate to play, given what each reached (best-first in the
    // heuristic's order; an empty entry is a copy that failed): the first of
    // the best, so a tie keeps the heuristic's choice, and with no answer at
    // all the heuristic's first.
    static std::size_t Best(const std::vector<std::optional<Reach>>& reached);
    // What each candidate reached, in its own copy of the game.
    std::vector<std::optional<Reach>> Reached(Board& board,
                                              const std::vector<AutoMove>& candidates);

private:
    // In a copy: the candidate, the follow-ups, and what the board shows then.
    std::optional<Reach> Try(Board& board, const AutoMove& move);

    int width_;
    MovePicker& picker_;
    Play play_;
};

}  // namespace crumble
