/*
 * Measures one App frame on a scene as heavy as the play screen, first at rest and then with
 * pieces being replaced. BoardScene builds everything in its constructor: 243 sprites under one
 * board object, then a canvas with two bars of slots. Its pieces vector is indexed by cell, which
 * ReplacePieces relies on to put each new piece where the old one stood. Both benchmarks create
 * App before the scene and run two frames before timing, so first-frame work stays out of the
 * result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace crumble;

namespace {

constexpr int kSide = 9;  // a 9x9 board
constexpr int kReplacedPerFrame = 10;

std::shared_ptr<Sprite> Square(const std::string& fill) {
    return Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                           "<rect width='64' height='64' fill='" +
                               fill + "'/></svg>",
                           "bench")
        .value();
}

// anchorY places the bar and also sets its pivot: 1 pins it to the top edge and lets it hang down,
// 0 pins it to the bottom and lets it rise. The x anchors 0 and 1 stretch it across the canvas, so
// the size delta adds no width and 160 is its height.
RectTransform* Bar(const std::string& name, Transform& canvas, float anchorY) {
    RectTransform* bar = RectTransform::Create(name, &canvas);
    bar->SetAnchors({0, anchorY}, {1, anchorY});
    bar->SetPivot({0.5f, anchorY});
    bar->SetSizeDelta({0, 160});
    bar->gameObject().AddComponent<Image>()->SetColor(Color::FromRgba8(0x31, 0x4D, 0x79));
    auto* row = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(4);
    row->SetChildControlWidth(true);
    row->SetChildForceExpandWidth(true);
    return bar;
}

// A play screen's weight without its rules: a camera, 81 tiles, 81 pieces
// (a picture and a collider each) and 81 masks over the board, and two bars
// holding 100 interface graphics (slots with a picture and a number).
struct BoardScene {
    // One sprite per kind is shared by all its renderers. These members are initialised before the
    // constructor body, which already uses them.
    std::shared_ptr<Sprite> tile = Square("#C9A46B");
    std::shared_ptr<Sprite> piece = Square("#E0533D");
    std::shared_ptr<Sprite> mask = Square("#FFFFFF");
    GameObject* board = nullptr;
    // Entry i is the piece on cell i.
    std::vector<Ref<GameObject>> pieces;
    // The cell whose piece goes next; stays below pieces.size().
    std::size_t nextReplaced = 0;

    BoardScene() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetOrthographicSize(11.4f);
        board = GameObject::Create("Board");
        for (int cell = 0; cell < kSide * kSide; ++cell) {
            AddSprite("Tile", tile, cell, 0);
            AddSprite("Mask", mask, cell, 2);
            pieces.emplace_back(AddPiece(cell));
        }
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        for (float anchorY : {1.0f, 0.0f}) {
            RectTransform* bar = Bar(anchorY > 0 ? "TopBar" : "BottomBar", canvas->transform(),
                                     anchorY);
            // Two bars of 25 slots, each with an image and a text, give the 100 graphics; the
            // bars' own images come on top.
            for (int slot = 0; slot < 25; ++slot) AddSlot(*bar, slot);
        }
        Canvas::ForceUpdateCanvases();
    }

    // Cells run row by row from the lowest x and y, centred on the origin: cell 0 is at (-4, -4),
    // cell 40 at (0, 0) and cell 80 at (4, 4).
    static Vector3 CellPosition(int cell) {
        return {static_cast<float>(cell % kSide) - 4.0f, static_cast<float>(cell / kSide) - 4.0f,
                0};
    }

    // A higher order draws later, so tiles at 0 lie under pieces at 1, and masks at 2 cover both.
    GameObject* AddSprite(const char* name, const std::shared_ptr<Sprite>& picture, int cell,
                          int order) {
        GameObject* object = GameObject::Create(name, &board->transform());
        object->transform().SetLocalPosition(CellPosition(cell));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(picture);
        sprite->SetSortingOrder(order);
        return object;
    }

    GameObject* AddPiece(int cell) {
        GameObject* object = AddSprite("Piece", piece, cell, 1);
        object->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return object;
    }

    void AddSlot(RectTransform& bar, int slot) {
        RectTransform* rect = RectTransform::Create("Slot" + std::to_string(slot), &bar);
        rect->gameObject().AddComponent<Image>()->SetSprite(tile);
        rect->gameObject().AddComponent<Button>();
        RectTransform* number = RectTransform::Create("Number", rect);
        number->SetAnchors({0, 0}, {1, 1});
        number->SetSizeDelta({0, 0});
        auto* text = number->gameObject().AddComponent<Text>();
        text->SetText(std::to_string(slot));
        text->SetRaycastTarget(false);
    }

    // Ten pieces go and ten new ones fall in, as a turn of the board does.
    void ReplacePieces() {
        // The cursor carries over between calls and wraps at 81: the first call replaces cells 0
        // to 9, the ninth cell 80 and then 0 to 8.
        for (int i = 0; i < kReplacedPerFrame; ++i) {
            const int cell = static_cast<int>(nextReplaced);
            // Destroy comes first because the assignment below overwrites the scene's reference to
            // the old piece.
            GameObject::Destroy(pieces[nextReplaced].get());
            pieces[nextReplaced] = AddPiece(cell);
            nextReplaced = (nextReplaced + 1) % pieces.size();
        }
    }
};

}  // namespace

// An idle frame of the play screen, headless (nothing drawn).
static void BM_BoardFrameIdle(benchmark::State& state) {
    App app;
    BoardScene scene;
    app.RunFrames(2);
    for (auto _ : state) app.Frame();
    // kIsRate divides the count by the measured time, so 1000 frames in 0.5 s read as 2000.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrameIdle)->Unit(benchmark::kMicrosecond);

// A frame while ten pieces are replaced every frame, headless.
static void BM_BoardFrameReplacing(benchmark::State& state) {
    App app;
    BoardScene scene;
    app.RunFrames(2);
    for (auto _ : state) {
        scene.ReplacePieces();
        app.Frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrameReplacing)->Unit(benchmark::kMicrosecond);
