#include <benchmark/benchmark.h>

#include <filesystem>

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
