#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BoardComponents.h"
#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Node.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"

using namespace crumble;

namespace {

// A 9 x 9 board of plain pieces in five colours with two colour pieces side
// by side in the top-left corner, where the wave has the farthest to go.
void FillCornerRainbows(LevelLoader& level) {
    level.ClearDatas();
    level.row = 9;
    level.column = 9;
    level.ColorCount = 5;
    for (int index = 0; index < 81; ++index) {
        const ItemType kind = index < 2 ? ItemType::CookieRainbow : ItemType::CookieRandom;
        level.tileLayerData.push_back(index % 2 ? TileType::DarkTile : TileType::LightTile);
        level.itemLayerData.push_back(kind);
        level.itemDetailedInfomation.emplace_back(kind, -1, -1, index >= 2);
    }
}

}  // namespace

// The worst frame of board logic (headless, nothing drawn) while two colour
// pieces swapped in a corner send their wave across a full 9 x 9 board, from
// the swap to the board's release. Each iteration's time is that worst frame.
static void BM_TwoRainbowWaveWorstFrame(benchmark::State& state) {
    App app;
    bench::RegisterBoardComponents();
    LevelLoader* level = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    FillCornerRainbows(*level);
    int frames = 0;
    for (auto _ : state) {
        Board* board = GameObject::Create("Board")->AddComponent<Board>();
        app.RunFrames(3);  // built, and every piece has started
        board->TwoRainbowDestroy(board->GetNode(0, 0)->item.get(),
                                 board->GetNode(0, 1)->item.get());
        double worst = 0;
        frames = 0;
        while (board->inRainbowDestroy && frames < 60 * 60) {
            const auto start = std::chrono::steady_clock::now();
            app.Frame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            ++frames;
        }
        state.SetIterationTime(worst);
        GameObject::DestroyImmediate(&board->gameObject());
        app.Frame();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TwoRainbowWaveWorstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
