#pragma once

#include <optional>
#include <vector>

namespace crumble {

// Turns what a level's runs needed into the allowance that gives the level
// its meant share of wins. Each run was played with far more moves (or
// seconds) than any level gets; `used` holds what each won run had spent when
// its targets were met. A run that did not win even so counts against every
// allowance.
class Calibration {
public:
    // The allowance under which the share of the `runs` that would have won
    // comes closest to `share` (between two as close, the larger), never
    // below `fewest`; none when no run won.
    static std::optional<int> Allowance(std::vector<int> used, int runs, double share, int fewest);
    // The share of the `runs` that win within `allowance`.
    static double WinShare(const std::vector<int>& used, int runs, int allowance);
    // A level that even the `fewest` moves let win more than a little over
    // its meant `share` asks too little: the percent its targets (now
    // `targets`) grow to, so that the meant share of runs would need about
    // the fewest moves and a little more. The same `targets` when the level
    // is not won too often.
    static int GrownTargets(const std::vector<int>& used, int runs, double share, int fewest,
                            int targets);
    // How far over its meant share a level may be won at the fewest moves
    // before its targets grow.
    static constexpr double kTooEasy = 0.05;
};

}  // namespace crumble
