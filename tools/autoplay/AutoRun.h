#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Replay.h"

namespace crumble {

// How one autoplayer run is played.
struct RunOptions {
    int level = 1;
    std::uint64_t seed = 1;
    std::string dataDir;  // the player's data folder for the run's services
    // Game seconds the run may last, looked at between turns; 0: a limit from
    // the level (its moves or its time, with room to spare).
    int capSeconds = 0;
    // The board's consistency checks after every turn; a finding ends the run.
    bool audit = false;
    // The board dump of the end, for comparing runs with each other and with
    // their replay.
    bool dumpEnd = false;
    // Look-ahead: the heuristic's best this many moves are each tried on a
    // copy of the game (a forked process) and the one that reaches most is
    // played; 0 or 1: the heuristic alone.
    int lookAhead = 0;
};

// What one run came to.
struct RunResult {
    // Unfinished: the level neither won nor lost within the run's game-time
    // limit, or no move was left and the rules did not reshuffle the board.
    // Error: the game refused a move, never came to rest, failed a check of
    // the audit or could not be played at all.
    enum class Outcome { Win, Loss, Unfinished, Error };

    Outcome outcome = Outcome::Error;
    int movesMade = 0;
    int movesLeft = 0;    // on a level counted in moves
    int secondsLeft = 0;  // on a timed level
    bool timed = false;
    int score = 0;
    int stars = 0;
    int frames = 0;  // from the level's first frame
    int turns = 0;   // turns checked by the audit
    std::string error;
    // Every pointer event of the run, ready to be written as a replay.
    Replay replay;
    std::string endDump;  // with RunOptions::dumpEnd

    static const char* Name(Outcome outcome);
};

// One headless game on the real program: the level is opened as
// `crumble --dev --headless --level N --seed S` opens it, and every move goes
// in as the pointer events a player's finger would make, in the frames they
// are recorded for. So the run is the replay it writes. Between moves the
// game runs until the board is at rest; the run ends on a win or a loss,
// unfinished when no move is left or the game time runs over its limit, and
// with an error when the game refuses a move or the board never settles.
// With the look-ahead on, the run is still its seed's alone: the copies' answers
// depend only on the game they copy.
class AutoRun {
public:
    static RunResult Play(const RunOptions& options);
};

}  // namespace crumble
