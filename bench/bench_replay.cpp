// Simulated game seconds per wall second: a scripted game of 30 moves on
// level 1, headless and drawing nothing, as the autoplayer will play it. Each
// move drags the first swap (in cell order) that makes a line on the settled
// board; the game then runs until the board is at rest again.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardRest.h"
#include "game/ReplaySession.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

using namespace crumble;

namespace {

constexpr int kMoves = 30;
constexpr int kSettleLimit = 60 * 60;  // frames: 60 s of game time

struct Swap {
    Vector3 from;
    Vector3 to;
};

// The colour each cell shows for matching, or -1 where nothing can match or move.
std::vector<int> Colours(const Board& board) {
    std::vector<int> colours;
    for (const Ref<Node>& cell : board.nodes) {
        const Item* piece = cell ? cell->item.get() : nullptr;
        colours.push_back(piece && piece->Matchable() && piece->Movable() ? piece->color : -1);
    }
    return colours;
}

bool MakesLine(const std::vector<int>& colours, int rows, int columns, int i, int j) {
    const int colour = colours[static_cast<std::size_t>(i * columns + j)];
    if (colour < 0) return false;
    const auto at = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < columns &&
               colours[static_cast<std::size_t>(r * columns + c)] == colour;
    };
    for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int run = 1;
        for (int k = 1; at(i + k * di, j + k * dj); ++k) ++run;
        for (int k = 1; at(i - k * di, j - k * dj); ++k) ++run;
        if (run >= 3) return true;
    }
    return false;
}

std::optional<Swap> FirstLineSwap(const Board& board) {
    const int rows = board.Row();
    const int columns = board.Column();
    const std::vector<int> colours = Colours(board);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            for (const auto& [a, b] : {std::pair{i, j + 1}, std::pair{i + 1, j}}) {
                if (a >= rows || b >= columns) continue;
                std::vector<int> swapped = colours;
                const auto first = static_cast<std::size_t>(i * columns + j);
                const auto second = static_cast<std::size_t>(a * columns + b);
                if (swapped[first] < 0 || swapped[second] < 0) continue;
                std::swap(swapped[first], swapped[second]);
                if (MakesLine(swapped, rows, columns, i, j) ||
                    MakesLine(swapped, rows, columns, a, b)) {
                    return Swap{board.NodeLocalPosition(i, j), board.NodeLocalPosition(a, b)};
                }
            }
        }
    }
    return std::nullopt;
}

Vector2 ScreenPoint(Vector3 world) {
    const Vector3 point = Camera::main()->WorldToScreenPoint(world);
    return {point.x, point.y};
}

// Press, drag across in two steps, release: a frame each.
int Drag(App& app, const Swap& swap) {
    Input::InjectPointerDown(ScreenPoint(swap.from));
    app.Frame();
    Input::InjectPointerMove(ScreenPoint((swap.from + swap.to) * 0.5f));
    app.Frame();
    Input::InjectPointerMove(ScreenPoint(swap.to));
    app.Frame();
    Input::InjectPointerUp(ScreenPoint(swap.to));
    app.Frame();
    return 4;
}

// Until the board is at rest and a new press would not read as the second
// tap of the last one.
int Settle(App& app, Board& board) {
    int frames = 0;
    const auto ready = [&board] {
        return BoardRest::AtRest(board) && Time::time() - board.clickTime >= board.clickInterval;
    };
    do {
        app.Frame();
        ++frames;
    } while (!ready() && frames < kSettleLimit);
    return frames;
}

Settings GameSettings(const std::filesystem::path& data) {
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.level = 1;
    settings.seed = 1;
    settings.dataDir = data.string();
    return settings;
}

// The level's moves and targets raised, so 30 moves neither run out nor win it.
void LongLevel() {
    LevelLoader* level = LevelLoader::Instance();
    level->moves = kMoves + 10;
    for (auto& target : level->gameTargetData) target->amount = 100000;
}

void BM_ScriptedGame(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "crumble-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double gameSeconds = 0;
    int moves = 0;  // moves the board counted
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<ReplaySession>(GameSettings(folder));
        if (!session->Open()) {
            state.SkipWithError("the level did not open");
            break;
        }
        LongLevel();
        App& app = session->app();
        while (!GameObject::FindObjectOfType<Board>()) app.Frame();
        Board& board = *GameObject::FindObjectOfType<Board>();
        int frames = Settle(app, board);
        const int movesAtStart = board.moveLeft;
        state.ResumeTiming();
        for (int move = 0; move < kMoves; ++move) {
            const std::optional<Swap> swap = FirstLineSwap(board);
            if (!swap) break;
            frames += Drag(app, *swap);
            frames += Settle(app, board);
        }
        state.PauseTiming();
        moves += movesAtStart - board.moveLeft;
        gameSeconds += frames / 60.0;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_ScriptedGame)->Unit(benchmark::kMillisecond)->UseRealTime();
