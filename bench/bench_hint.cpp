#include <benchmark/benchmark.h>

#include "BoardComponents.h"
#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"

using namespace crumble;

namespace {

// A 9 x 9 board without a move: rows of 1 2 3 and of 4 5 6 take turns, so no
// colour ever stands twice within reach of a line. The search runs to its end.
void FillStuckBoard(LevelLoader& level) {
    level.ClearDatas();
    level.row = 9;
    level.column = 9;
    level.ColorCount = 6;
    for (int index = 0; index < 81; ++index) {
        const int i = index / 9;
        const int j = index % 9;
        const auto kind = ItemTypes::Cookie((i % 2) * 3 + j % 3 + 1).value_or(ItemType::None);
        level.tileLayerData.push_back(index % 2 ? TileType::DarkTile : TileType::LightTile);
        level.itemLayerData.push_back(kind);
        level.itemDetailedInfomation.emplace_back(kind, -1, -1, false);
    }
}

}  // namespace

// The whole move search (rainbow, tap, colour) on a board that holds no move:
// what the idle hint repeats on every frame until a reshuffle changes it.
static void BM_MoveSearchOnAStuckBoard(benchmark::State& state) {
    App app;
    bench::RegisterBoardComponents();
    LevelLoader* level = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    FillStuckBoard(*level);
    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    app.RunFrames(3);
    if (board->FindHint()) {
        state.SkipWithError("the board holds a move");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(board->FindHint());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveSearchOnAStuckBoard)->Unit(benchmark::kMicrosecond);
