#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace crumble;

namespace {

// A piece drawn the way the art is (ART.md): a shape with a radial gradient,
// a darker outline, a highlight and a faint shadow, on a 128 px canvas.
std::string PieceSvg(int kind) {
    static const char* const kFills[] = {"#3A8DFF", "#3CC36A", "#FF9A2E",
                                         "#A45CE8", "#F0485A", "#FFD23A"};
    static const char* const kShapes[] = {
        "<circle cx='64' cy='62' r='54'",
        "<rect x='11' y='9' width='106' height='106' rx='26'",
        "<path d='M64 5 L121 62 L64 119 L7 62 Z'",
        "<path d='M64 6 L112.5 34 L112.5 90 L64 118 L15.5 90 L15.5 34 Z'",
        "<path d='M64 116 C22 88 8 64 8 42 C8 23 22 10 39 10 C51 10 59 17 64 27 C69 17 77 10 89 10 "
        "C106 10 120 23 120 42 C120 64 106 88 64 116 Z'",
        "<path d='M64 7 L80 45 L121 49 L90 76 L99 116 L64 95 L29 116 L38 76 L7 49 L48 45 Z'"};
    const int i = kind % 6;
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><defs>"
               "<radialGradient id='g' cx='35%' cy='30%' r='80%'><stop offset='0' "
               "stop-color='#FFFFFF'/>"
               "<stop offset='0.55' stop-color='") +
           kFills[i] +
           "'/><stop offset='1' stop-color='#202020'/></radialGradient></defs>"
           "<ellipse cx='64' cy='121' rx='40' ry='5' fill='#000' fill-opacity='0.18'/>" +
           kShapes[i] +
           " fill='url(#g)' stroke='#303030' stroke-width='4'/>"
           "<ellipse cx='46' cy='36' rx='14' ry='8' fill='#FFF' fill-opacity='0.55'/></svg>";
}

std::shared_ptr<Sprite> PieceSprite(int kind) {
    return Sprite::FromSvg(PieceSvg(kind), "piece").value();
}

SpriteRenderer* AddSprite(std::shared_ptr<Sprite> sprite, Vector3 at, int order,
                          const char* layer) {
    GameObject* object = GameObject::Create("sprite");
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    renderer->SetSortingLayerName(layer);
    return renderer;
}

// A 9x9 board of pieces on their tiles, each piece turned by `pieceDegrees`
// (as while pieces spin or shake), plus 200 small interface sprites on the
// UI layer, drawn once so every sprite is rasterised before timing starts.
struct BoardFrame {
    App app;
    std::vector<std::shared_ptr<Sprite>> pieces;

    explicit BoardFrame(float pieceDegrees) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(16);  // 9 cells of 2 units fit
        for (int kind = 0; kind < 6; ++kind) pieces.push_back(PieceSprite(kind));
        const auto tile = Sprite::FromSvg(
                              "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
                              "<rect width='128' height='128' fill='#F6EBD0'/></svg>",
                              "tile")
                              .value();
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const Vector3 at{-8.0f + 2 * col, -8.0f + 2 * row, 0};
                AddSprite(tile, at, 0, "Default");
                SpriteRenderer* piece = AddSprite(
                    pieces[static_cast<std::size_t>((row * 9 + col) % 6)], at, 3, "Default");
                piece->transform().SetLocalEulerAngles({0, 0, pieceDegrees});
            }
        }
        SpriteMeta icon;
        icon.pixelsPerUnit = 128;  // 1 unit: small icons
        const auto star = Sprite::FromSvg(PieceSvg(5), "star", icon).value();
        for (int i = 0; i < 200; ++i) {
            AddSprite(star,
                      {-8.5f + static_cast<float>(i % 20) * 0.9f,
                       10.0f + static_cast<float>(i / 20) * 0.55f, 0},
                      i, "UI");
        }
        app.Draw();
    }
};

void DrawFrames(benchmark::State& state, BoardFrame& frame) {
    for (auto _ : state) {
        frame.app.Draw();
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = 9 * 9 * 2 + 200;
}

}  // namespace

// One drawn frame at 720x1280 in software of the board above, upright.
static void BM_RenderBoardAndInterface(benchmark::State& state) {
    BoardFrame frame(0);
    DrawFrames(state, frame);
}
BENCHMARK(BM_RenderBoardAndInterface)->Unit(benchmark::kMillisecond);

// The same frame with every piece turned by the argument's degrees, so 81
// pictures go through software triangle drawing instead of the upright copy.
static void BM_RenderBoardTurnedPieces(benchmark::State& state) {
    BoardFrame frame(static_cast<float>(state.range(0)));
    DrawFrames(state, frame);
}
BENCHMARK(BM_RenderBoardTurnedPieces)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond);

// Rasterising one piece SVG at the size a cell takes on a 720x1280 screen
// (about 112 px) and at twice that.
static void BM_RasteriseSvgPiece(benchmark::State& state) {
    const auto sprite = PieceSprite(4);
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto picture = sprite->Rasterize(side, side);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RasteriseSvgPiece)->Arg(112)->Arg(224)->Unit(benchmark::kMicrosecond);

// 300 sprite files loaded through the resource folder and drawn once each
// (read, parse, rasterise, upload), with nothing cached beforehand.
static void BM_LoadAndRasterise300Cold(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("crumble-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Sprites");
    for (int i = 0; i < 300; ++i) {
        std::ofstream(folder / "Sprites" / ("piece" + std::to_string(i) + ".svg")) << PieceSvg(i);
    }
    App app;
    Resources::SetFolder(folder);
    for (auto _ : state) {
        std::vector<std::shared_ptr<Sprite>> loaded;
        loaded.reserve(300);
        for (int i = 0; i < 300; ++i) {
            auto sprite = Resources::Load<Sprite>("Sprites/piece" + std::to_string(i));
            sprite->TextureFor(app.renderer(), 112, 112);
            loaded.push_back(std::move(sprite));
        }
        state.PauseTiming();
        loaded.clear();
        Resources::UnloadUnusedAssets();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndRasterise300Cold)->Unit(benchmark::kMillisecond);
