#include "tools/levelwriter/Calibration.h"

#include <algorithm>
#include <cmath>

namespace crumble {

std::optional<int> Calibration::Allowance(std::vector<int> used, int runs, double share,
                                          int fewest) {
    if (used.empty() || runs <= 0) return std::nullopt;
    std::sort(used.begin(), used.end());
    std::optional<int> best;
    double bestGap = 0;
    for (std::size_t k = 0; k < used.size(); ++k) {
        // Only the last of equal needs: an allowance wins all of them or none.
        if (k + 1 < used.size() && used[k + 1] == used[k]) continue;
        const int allowance = std::max(fewest, used[k]);
        const double gap = std::abs(WinShare(used, runs, allowance) - share);
        if (!best || gap <= bestGap) {
            best = allowance;
            bestGap = gap;
        }
    }
    return best;
}

double Calibration::WinShare(const std::vector<int>& used, int runs, int allowance) {
    if (runs <= 0) return 0;
    const auto won =
        std::count_if(used.begin(), used.end(), [&](int need) { return need <= allowance; });
    return static_cast<double>(won) / runs;
}

int Calibration::GrownTargets(const std::vector<int>& used, int runs, double share, int fewest,
                              int targets) {
    if (WinShare(used, runs, fewest) <= share + kTooEasy) return targets;
    // What the meant share of runs needs with no floor under it: the work
    // grows about as the targets do, so they grow by what lifts that need
    // a third past the fewest (never less than a quarter more, nor more than
    // two and a half times).
    const int need = std::max(1, Allowance(used, runs, share, 1).value_or(fewest));
    const double growth = std::clamp(1.33 * fewest / need, 1.25, 2.5);
    return static_cast<int>(targets * growth + 0.5);
}

}  // namespace crumble
