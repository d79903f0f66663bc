/*
 * Tries what each won run had spent as the limit and keeps the one whose share of wins lies
 * nearest the meant share.
 */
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
        // Needs are tried in rising order, so <= gives a tie to the larger. With needs 3, 8, 8 of
        // 4 runs, share 0.5 and fewest 5, allowances 5 and 8 both miss by 0.25, and 8 is kept.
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

}  // namespace crumble
