/*
 * Times App::Frame on a scene whose load never runs down. Spinner and Waiter supply the per-frame
 * updates and the timed routines, while endless tweens move half of the pieces. One frame runs
 * before timing, so start-up work stays out of the loop.
 */
#include <benchmark/benchmark.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tween.h"

using namespace crumble;

namespace {

class Spinner : public Behaviour {
protected:
    void Update() override {
        // Only x changes; writing back the y just read keeps the height the tween gave the same
        // transform.
        Vector3 p = transform().localPosition();
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

class Waiter : public Behaviour {
public:
    // Never finishes, so each waiter keeps one routine pending for the whole benchmark.
    Routine Loop() {
        for (;;) co_await Wait(0.1);
    }

protected:
    void Start() override { StartRoutine(Loop()); }
};

}  // namespace

// One frame of a busy scene: 1,000 updating objects, 500 of them also bobbing
// on an endless tween, and 200 waiting routines.
static void BM_Frame(benchmark::State& state) {
    App app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        GameObject* piece = GameObject::Create("Piece", &root->transform());
        piece->AddComponent<Spinner>();
        if (i % 2 == 0) {
            Tween::LocalMoveY(piece->transform(), 0.5f, 0.8)
                .SetEase(Ease::OutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int i = 0; i < 200; ++i) GameObject::Create("Waiter")->AddComponent<Waiter>();
    app.Frame();
    for (auto _ : state) app.Frame();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
