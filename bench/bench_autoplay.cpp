// The autoplayer's speed on a typical level: whole runs of level 5 (an 8x8
// board of five colours with locks, 25 moves), each from the level's start to
// its end, headless and drawing nothing. Reported as game seconds simulated
// per wall second on one core, and as the milliseconds of CPU one minute of
// game time takes (the goal is under 60). BM_AutoplayLevel/N plays level N the
// same way, for levels of other kinds.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>

#include "autoplay/AutoRun.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"

using namespace crumble;

namespace {

constexpr int kTypicalLevel = 5;

// CPU time of the whole process, so work handed to the loading pool counts too.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PlayLevel(benchmark::State& state, int level) {
    std::string folder = (std::filesystem::temp_directory_path() / "crumble-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Log::SetMinimumLevel(Log::Level::Error);
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    const double cpuAtStart = ProcessCpuSeconds();
    for (auto _ : state) {
        RunOptions options;
        options.level = level;
        options.seed = seed++;
        options.dataDir = folder;
        const RunResult run = AutoRun::Play(options);
        if (run.outcome == RunResult::Outcome::Error) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        gameSeconds += static_cast<double>(run.frames) / App::kFramesPerSecond;
    }
    const double cpuSeconds = ProcessCpuSeconds() - cpuAtStart;
    Log::SetMinimumLevel(Log::Level::Info);
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s_per_run"] =
        benchmark::Counter(gameSeconds / static_cast<double>(std::max<benchmark::IterationCount>(
                                             1, state.iterations())));
    if (gameSeconds > 0) state.counters["cpu_ms_per_60s"] = cpuSeconds * 1000 * 60 / gameSeconds;
    std::filesystem::remove_all(folder);
}

void BM_AutoplayRun(benchmark::State& state) {
    PlayLevel(state, kTypicalLevel);
}

void BM_AutoplayLevel(benchmark::State& state) {
    PlayLevel(state, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoplayLevel)
    ->Arg(20)
    ->Arg(83)
    ->Arg(150)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
