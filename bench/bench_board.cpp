#include <benchmark/benchmark.h>

#include "BoardComponents.h"
#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"

using namespace crumble;

namespace {

// The largest shipped level file: time bombs, the most sections of the twelve.
constexpr int kRichestShippedLevel = 12;

// A 9 x 9 board of random plain pieces in five colours, on alternating tiles.
void FillPlainBoard(LevelLoader& level) {
    level.ClearDatas();
    level.row = 9;
    level.column = 9;
    level.ColorCount = 5;
    for (int index = 0; index < 81; ++index) {
        level.tileLayerData.push_back(index % 2 ? TileType::DarkTile : TileType::LightTile);
        level.itemLayerData.push_back(ItemType::CookieRandom);
        level.itemDetailedInfomation.emplace_back(ItemType::CookieRandom, -1, -1, true);
    }
}

}  // namespace

// From the level load to the last piece placed: the board's whole build, with
// its frame, markers and the start-board clean-up, on the first frame.
static void BM_BuildRichestShippedLevel(benchmark::State& state) {
    App app;
    bench::RegisterBoardComponents();
    LevelLoader* level = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        if (!level->LoadLevel(kRichestShippedLevel)) {
            state.SkipWithError("the level did not load");
            return;
        }
        Board* board = GameObject::Create("Board")->AddComponent<Board>();
        app.Frame();
        benchmark::DoNotOptimize(board->nodes.data());
        state.PauseTiming();
        GameObject::DestroyImmediate(&board->gameObject());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildRichestShippedLevel)->Unit(benchmark::kMillisecond);

// One frame of a built 9 x 9 board at rest, headless; with `draw` the frame is
// also drawn by the software renderer.
static void BM_IdleBoardFrame(benchmark::State& state) {
    App app;
    bench::RegisterBoardComponents();
    LevelLoader* level = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    FillPlainBoard(*level);
    GameObject::Create("Board")->AddComponent<Board>();
    app.RunFrames(3);  // built, and every piece has started
    app.SetDrawEveryFrame(state.range(0) != 0);
    for (auto _ : state) app.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleBoardFrame)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMicrosecond);
