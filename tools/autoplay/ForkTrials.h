#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace crumble {

// Plays "what if" trials on copies of this whole process: one child process
// per trial, forked from the caller as it is, so each trial starts from the
// exact game the caller holds (world, board, rules, clock and random streams)
// and the caller's own game is never touched. A child runs its trial, sends
// the one line it returns through a pipe and leaves with _exit: no
// destructor, no flush of the caller's buffers, no save.
//
// The children run at once and the caller waits for every one of them, so
// what comes back depends only on the game, never on which child ends first.
// A child that crashes, exits with a failure, sends no whole line, or is
// still running at the wall-clock limit (killed: a last resort against a
// hang, the trials cap themselves in game time) comes back empty. Every child
// is reaped.
class ForkTrials {
public:
    // A trial that cannot say what it reached returns nothing, and its child
    // fails.
    using Trial = std::function<std::optional<std::string>(int)>;

    // Trial k of `count` runs `trial(k)` in its own child; the lines come
    // back in trial order.
    static std::vector<std::optional<std::string>> Run(int count, const Trial& trial,
                                                       std::chrono::milliseconds limit);
};

}  // namespace crumble
