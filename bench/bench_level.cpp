#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level/ConfigReader.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"

using namespace crumble;

namespace {

// The rich level of the loader's tests: every section of the format at least once.
const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/level/fixtures";

}  // namespace

// One level load from texts in hand: every section looked up, every grid parsed
// and applied, targets, ratios and the hidden layer.
static void BM_LoadRichLevel(benchmark::State& state) {
    App app;
    Resources::SetFolder(kFixtures);
    const std::optional<std::string> screen =
        ConfigReader::LoadResourceText(ConfigReader::ScreenPath(7, false));
    const std::optional<std::string> hide =
        ConfigReader::LoadResourceText(ConfigReader::HidePath(7));
    if (!screen || !hide) {
        state.SkipWithError("the rich level fixture is missing");
        return;
    }
    LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        const Status status = model->LoadLevel(7, *screen, *hide);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(model->itemLayerData.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = static_cast<double>(screen->size() + hide->size());
}
BENCHMARK(BM_LoadRichLevel)->Unit(benchmark::kMicrosecond);

// The same level through the resource cache by path, as the level map loads it.
static void BM_LoadRichLevelByPath(benchmark::State& state) {
    App app;
    Resources::SetFolder(kFixtures);
    LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        const Status status = model->LoadLevel(7);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadRichLevelByPath)->Unit(benchmark::kMicrosecond);

namespace {

// The shipped levels by number, from the resource folder beside the program.
std::vector<int> ShippedLevels() {
    const std::filesystem::path folder = Resources::DefaultFolder() / ConfigReader::configPath;
    const std::string prefix(ConfigReader::levelPrefix);
    std::vector<int> levels;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool screen = name.starts_with(prefix) && name.ends_with(".txt") &&
                            name.find(ConfigReader::hideSuffix) == std::string::npos;
        if (screen) levels.push_back(std::stoi(name.substr(prefix.size())));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace

// Every shipped level loaded by number through the resource folder, as the
// level map loads them; "per_level" is the time one load takes.
static void BM_LoadShippedLevels(benchmark::State& state) {
    App app;
    Resources::SetFolder(Resources::DefaultFolder());
    const std::vector<int> levels = ShippedLevels();
    if (levels.empty()) {
        state.SkipWithError("no shipped levels in the resource folder");
        return;
    }
    LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        for (const int level : levels) {
            const Status status = model->LoadLevel(level);
            benchmark::DoNotOptimize(status);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(levels.size()));
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["per_level"] = benchmark::Counter(
        static_cast<double>(levels.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadShippedLevels)->Unit(benchmark::kMicrosecond);

// One shipped level at a time, from its texts in hand: the parse alone.
static void BM_LoadShippedLevel(benchmark::State& state) {
    App app;
    Resources::SetFolder(Resources::DefaultFolder());
    const int level = static_cast<int>(state.range(0));
    const std::optional<std::string> screen =
        ConfigReader::LoadResourceText(ConfigReader::ScreenPath(level, false));
    const std::optional<std::string> hide =
        ConfigReader::LoadResourceText(ConfigReader::HidePath(level));
    if (!screen) {
        state.SkipWithError("the level is not shipped");
        return;
    }
    LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        const Status status = model->LoadLevel(level, *screen, hide);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadShippedLevel)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);
