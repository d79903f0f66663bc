#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/StopOwned.h"
#include "platform/tween/Tween.h"

using namespace crumble;

namespace {

class Piece : public Behaviour {
public:
    Piece() { BindCall("Blink", &Piece::Blink); }
    void Blink() {}
    Routine Idle() {
        for (;;) co_await Wait(0.5);
    }
    void Begin() {
        StartRoutine(Idle());
        InvokeRepeating("Blink", 1, 1);
        Tween::LocalMoveY(transform(), 1, 2).SetLoops(-1, LoopType::Yoyo);
    }
};

std::vector<GameObject*> MakeBoard(int pieces) {
    std::vector<GameObject*> board;
    for (int i = 0; i < pieces; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        piece->AddComponent<Piece>()->Begin();
        board.push_back(piece);
    }
    return board;
}

// A fresh board with everything started, made outside the timing.
std::vector<GameObject*> BoardUntimed(benchmark::State& state, App& app) {
    state.PauseTiming();
    auto board = MakeBoard(static_cast<int>(state.range(0)));
    app.Frame();
    state.ResumeTiming();
    return board;
}

}  // namespace

// Clearing a board: every piece has a routine, a repeating call and an endless
// tween. Stopping what each piece owns, or destroying each piece, costs what
// the piece owns, so the whole clear grows with the board, not its square.
static void BM_StopOwnedOnEveryPiece(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        const auto board = BoardUntimed(state, app);
        for (GameObject* piece : board) StopOwned(*piece);
        state.PauseTiming();
        for (GameObject* piece : board) GameObject::DestroyImmediate(piece);
        app.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StopOwnedOnEveryPiece)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

static void BM_DestroyEveryPiece(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        const auto board = BoardUntimed(state, app);
        for (GameObject* piece : board) GameObject::DestroyImmediate(piece);
        app.Frame();
    }
}
BENCHMARK(BM_DestroyEveryPiece)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);
