#include <benchmark/benchmark.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using namespace crumble;

namespace {

// 500 pieces, each with one endless tween, the kinds mixed as on a busy board.
void MakeTweens(int count) {
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::Create("Piece")->transform();
        switch (i % 4) {
            case 0:
                Tween::Move(t, {1, 2, 0}, 0.5).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tween::Scale(t, 0.0f, 0.8).SetEase(Ease::InBack).SetLoops(-1);
                break;
            case 2:
                Tween::LocalMoveY(t, 3.0f, 0.3).SetEase(Ease::OutBounce).SetLoops(-1);
                break;
            default:
                Tween::Rotate(t, 360.0f, 1.0).SetEase(Ease::Linear).SetLoops(-1);
                break;
        }
    }
}

}  // namespace

// One tween phase with 500 running tweens, the clock stepping a frame each time.
static void BM_TweenPhase(benchmark::State& state) {
    App app;
    MakeTweens(static_cast<int>(state.range(0)));
    app.Frame();
    for (auto _ : state) {
        app.clock().BeginFrame();
        app.tweens().Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPhase)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same phase when the tweens are the parts of 100 five-step sequences.
static void BM_TweenPhaseSequences(benchmark::State& state) {
    App app;
    for (int i = 0; i < 100; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        Transform& t = piece->transform();
        Sequence::Create(*piece)
            .Append(Tween::MoveX(t, 1, 0.2))
            .Append(Tween::MoveY(t, 1, 0.2))
            .Join(Tween::Scale(t, 2.0f, 0.2))
            .Append(Tween::Rotate(t, 90, 0.2))
            .AppendCallback([] {})
            .Append(Tween::Scale(t, 1.0f, 0.2))
            .SetLoops(-1, LoopType::Yoyo);
    }
    app.Frame();
    for (auto _ : state) {
        app.clock().BeginFrame();
        app.tweens().Step();
    }
}
BENCHMARK(BM_TweenPhaseSequences)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: a short punch on 500 pieces, run to its end.
static void BM_PunchBurst(benchmark::State& state) {
    App app;
    std::vector<Transform*> pieces;
    for (int i = 0; i < 500; ++i) pieces.push_back(&GameObject::Create("Piece")->transform());
    for (auto _ : state) {
        for (Transform* t : pieces) Tween::PunchScale(*t, {-0.2f, -0.2f, 0}, 0.35);
        for (int f = 0; f < 22; ++f) {
            app.clock().BeginFrame();
            app.tweens().Step();
        }
    }
}
BENCHMARK(BM_PunchBurst)->Unit(benchmark::kMicrosecond);
