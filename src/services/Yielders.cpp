#include "services/Yielders.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"

namespace crumble {
namespace {

// Room for the handful of durations the game uses without ever rehashing.
constexpr std::size_t kExpectedDurations = 100;

using WaitCache = std::unordered_map<std::uint32_t, WaitForSeconds>;

WaitCache& Cache() {
    static WaitCache cache = [] {
        WaitCache waits;
        waits.reserve(kExpectedDurations);
        return waits;
    }();
    return cache;
}

// Equal floats share a key: -0 folds onto +0. NaN never reaches here.
std::uint32_t KeyOf(float seconds) {
    return std::bit_cast<std::uint32_t>(seconds + 0.0f);
}

}  // namespace

const WaitForSeconds& Yielders::GetWaitForSeconds(float seconds) {
    if (!std::isfinite(seconds)) {
        // A wait that never converts to ticks would stall or confuse the
        // scheduler; go on at once instead.
        Log::Error("Yielders: a wait of ", seconds, " seconds is not a duration; waiting 0 s");
        seconds = 0;
    }
    WaitCache& cache = Cache();
    return cache.try_emplace(KeyOf(seconds), WaitForSeconds{seconds}).first->second;
}

const WaitForSeconds& Yielders::GetWaitForSeconds(const std::any& /*seconds*/) {
    throw std::logic_error("Yielders::GetWaitForSeconds of an untyped value is not implemented");
}

const WaitEndOfFrame& Yielders::EndOfFrame() {
    static const WaitEndOfFrame endOfFrame;
    return endOfFrame;
}

const WaitNextFrame& Yielders::FixedUpdate() {
    static const WaitNextFrame nextStep;
    return nextStep;
}

std::size_t Yielders::CachedCount() {
    return Cache().size();
}

}  // namespace crumble
