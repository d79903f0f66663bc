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
};

}  // namespace crumble
