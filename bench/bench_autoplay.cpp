// The autoplayer's speed on a typical level: whole runs of level 5 (an 8x8
// board of five colours with locks, 25 moves), each from the level's start to
// its end, headless and drawing nothing. Reported as game seconds simulated
// per wall second on one core, and as the wall milliseconds one minute of
// game time takes (the goal is under 60).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "autoplay/AutoRun.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"

using namespace crumble;

namespace {

constexpr int kTypicalLevel = 5;

void BM_AutoplayRun(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "crumble-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Log::SetMinimumLevel(Log::Level::Error);
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        RunOptions options;
        options.level = kTypicalLevel;
        options.seed = seed++;
        options.dataDir = folder;
        const RunResult run = AutoRun::Play(options);
        if (run.outcome == RunResult::Outcome::Error) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        gameSeconds += static_cast<double>(run.frames) / App::kFramesPerSecond;
    }
    Log::SetMinimumLevel(Log::Level::Info);
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s_per_run"] =
        benchmark::Counter(gameSeconds / static_cast<double>(std::max<benchmark::IterationCount>(
                                             1, state.iterations())));
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->UseRealTime();
