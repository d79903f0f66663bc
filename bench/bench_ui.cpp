/*
 * Times a scrolling list of 300 level buttons at three depths: a whole app frame, the drawing with
 * its canvas update, and the canvas update alone. Each benchmark makes an App first, since the
 * list creates its objects in it, then builds the same LevelList outside the timed loop. An
 * iteration moves the content by one scroll step and runs the stage being timed, so no stage sees
 * the same position twice running. Comparing the three results shows where a frame's time goes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace crumble;

namespace {

std::shared_ptr<Sprite> Svg(const std::string& svg) {
    return Sprite::FromSvg(svg, "bench").value();
}

const char* const kButtonSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
    "<rect x='3' y='3' width='90' height='90' rx='24' fill='#FFF4DC' stroke='#7A4A1E' "
    "stroke-width='6'/></svg>";
const char* const kStarSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
    "<path d='M16 2 L20 12 L31 12 L22 19 L25 30 L16 23 L7 30 L10 19 L1 12 L12 12 Z' "
    "fill='#FFD23A' stroke='#B8860B' stroke-width='2'/></svg>";

// With equal anchors, size is the rectangle's own size; with anchors apart, it is added to the
// stretched span, so {-40, -200} leaves the view 40 narrower and 200 shorter than the canvas.
RectTransform* Rect(const std::string& name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, &parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The level map's list: a scroll view over 300 level buttons in four columns,
// each with its picture, its number and three star slots.
struct LevelList {
    RectTransform* content = nullptr;
    // Set once the first layout has run; Scroll multiplies it by a fraction from 0 to 1.
    float hidden = 0;  // how far the list can scroll

    explicit LevelList(App& app) {
        app.SetDrawEveryFrame(true);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetOrthographicSize(11.4f);
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        RectTransform* view =
            Rect("Scroll View", canvas->transform(), {0, 0}, {1, 1}, {0, -40}, {-40, -200});
        view->gameObject().AddComponent<Image>()->SetColor(Color::FromRgba8(0x31, 0x4D, 0x79));
        view->gameObject().AddComponent<RectMask2D>();
        auto* scroll = view->gameObject().AddComponent<ScrollRect>();
        // Anchored to the view's top edge with its pivot there too, so the content grows downwards
        // and a positive y scrolls it up. Its height starts at 0 and comes from the fitter.
        content = Rect("Content", *view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({150, 170});
        grid->SetSpacing({12, 12});
        grid->SetPadding({12, 12, 12, 12});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // 300 buttons in 4 columns make 75 rows: 75 * 170 + 74 * 12 + 24 of padding gives a
        // content height of 13662.
        grid->SetConstraintCount(4);
        grid->SetChildAlignment(TextAnchor::UpperCenter);
        content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);

        // Both pictures are parsed once and shared by all the buttons and star slots.
        const auto button = Svg(kButtonSvg);
        const auto star = Svg(kStarSvg);
        for (int level = 1; level <= 300; ++level) AddButton(level, button, star);
        // The layout must run before the heights are read: until then the fitter has not sized the
        // content, and hidden would be wrong.
        Canvas::ForceUpdateCanvases();
        hidden = content->rect().height - view->rect().height;
    }

    void AddButton(int level, const std::shared_ptr<Sprite>& picture,
                   const std::shared_ptr<Sprite>& star) {
        RectTransform* rect = RectTransform::Create("Level" + std::to_string(level), content);
        auto* image = rect->gameObject().AddComponent<Image>();
        image->SetSprite(picture);
        image->SetType(Image::Type::Sliced);
        // The corner curves end 27 pixels in (3 + 24), so a border of 30 keeps them whole while
        // the middle stretches to the 150 x 170 cell.
        image->SetBorder({30, 30, 30, 30});
        rect->gameObject().AddComponent<Button>();
        RectTransform* number = Rect("Number", *rect, {0, 0.3f}, {1, 1}, {0, 0}, {0, 0});
        auto* text = number->gameObject().AddComponent<Text>();
        text->SetText(std::to_string(level));
        text->SetFontSize(48);
        text->SetAlignment(TextAnchor::MiddleCenter);
        // Neither the number nor the stars take pointer hits, which leaves the button's own image
        // as the target.
        text->SetRaycastTarget(false);
        for (int i = 0; i < 3; ++i) {
            // Centres at x = -40, 0 and 40 with a width of 32 leave gaps of 8 between the stars.
            RectTransform* slot = Rect("Star" + std::to_string(i), *rect, {0.5f, 0}, {0.5f, 0},
                                       {-40.0f + 40.0f * static_cast<float>(i), 30}, {32, 32});
            auto* mark = slot->gameObject().AddComponent<Image>();
            mark->SetSprite(star);
            mark->SetRaycastTarget(false);
        }
    }

    // Scrolls back and forth through the whole list.
    void Scroll(int frame) {
        const float period = 600;
        const float phase = static_cast<float>(frame % 600) / period;
        // A triangle wave over 600 frames: frame 150 gives 0.5, frame 300 gives 1 (the list's
        // end), frame 450 gives 0.5 again.
        const float t = phase < 0.5f ? phase * 2 : 2 - phase * 2;
        const Vector2 at = content->anchoredPosition();
        content->SetAnchoredPosition({at.x, t * hidden});
    }
};

// One whole frame while the list scrolls: the canvas update (layout), the
// pointer's events, the updates and the software drawing at 720x1280.
void BM_UIScrollingListFrame(benchmark::State& state) {
    App app;
    LevelList list(app);
    int frame = 0;
    app.RunFrames(2);  // pictures and lines rasterised once
    for (auto _ : state) {
        list.Scroll(frame++);
        app.Frame();
    }
    // Five for each button: its image, its number and three stars. The view's background is not
    // counted.
    state.counters["graphics"] = 300 * 5;
}
BENCHMARK(BM_UIScrollingListFrame)->Unit(benchmark::kMillisecond);

// The drawing alone: the canvas update, then the software drawing at 720x1280.
void BM_UIScrollingListDraw(benchmark::State& state) {
    App app;
    LevelList list(app);
    int frame = 0;
    app.RunFrames(2);
    for (auto _ : state) {
        list.Scroll(frame++);
        app.Draw();
    }
}
BENCHMARK(BM_UIScrollingListDraw)->Unit(benchmark::kMillisecond);

// The canvas update alone: placing every rectangle and the grid.
void BM_UILayoutPass(benchmark::State& state) {
    App app;
    LevelList list(app);
    int frame = 0;
    // No warm-up frames are needed, as nothing is drawn and the list's constructor has already run
    // the first layout.
    for (auto _ : state) {
        list.Scroll(frame++);
        CanvasUpdate::Run();
    }
}
BENCHMARK(BM_UILayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace
