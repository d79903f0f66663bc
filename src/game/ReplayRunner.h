#pragma once

#include <string>

#include "game/Replay.h"
#include "game/ReplayReader.h"
#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

class App;
class Board;

// The headless run that replays a recording and writes the board it leaves
// (--replay FILE, --dump-board OUT), or shows it in the window (--replay
// FILE without --headless): the events go in at the screen points of
// their world positions, each in its frame; after the last one the game runs
// on until the board is at rest, or for at most 60 s of game time, and the
// dump is written. Without --replay the board is dumped once it has settled
// after its build.
class ReplayRunner {
public:
    // The exit codes beside 0 (done) and 1 (the dump could not be written).
    static constexpr int kBadReplay = 2;
    static constexpr int kNeverAtRest = 3;
    static constexpr int kRestLimitFrames = 60 * 60;  // 60 s of game time

    // Whether the settings ask for this run.
    static bool Wanted(const Settings& settings);
    // The recording and replay options fit together and with the others.
    static Status CheckOptions(const Settings& settings);
    // The replay file read and checked whole, and recorded on the seed and
    // level of the command line; with no --replay, an empty one.
    static Result<Replay> Load(const Settings& settings);

    // Every event of the replay lies on the board of the level loaded.
    static Status CheckOnBoard(const Replay& replay, const Settings& settings);
    // The board of the level model loaded for the play scene.
    static ReplayReader::BoardExtent LevelBoard();
    // Hands one pointer event to the input queue at a screen point, for the
    // next frame to read.
    static void Inject(ReplayEvent::Type type, Vector2 screen);

    ReplayRunner(App& app, Replay replay);
    // Plays the replay out and writes the dump: the exit code.
    int Run();
    // Shows the replay in the window at real speed, each event in its frame
    // as in Run, and then leaves the level to the player: the exit code of
    // the window's run.
    int Watch();

private:
    bool ReachLevel();
    Status Feed(int frame, std::size_t& next);
    int Finish(Board& board, bool atRest);

    App& app_;
    Replay replay_;
};

}  // namespace crumble
