/*
 * Flattens the object tree into lists of graphics, one list per sorting canvas, bottom first. A
 * depth-first walk starts at each root canvas and carries down the canvas groups' state and the
 * current clip, and every graphic it meets is stored with a snapshot of both. Batches are created
 * in walk order and addressed by index while the walk runs; the sort by camera and sorting order
 * comes at the end.
 */
#include "platform/ui/CanvasBatch.h"

#include <algorithm>

#include "platform/anim/VerticalSoftFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentsOf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

// No clip means that nothing limits the drawing, which differs from a clip of zero width or
// height, where no area is left.
struct Inherited {
    CanvasGroup::State group;
    std::optional<Rect> clip;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float left = std::max(a->x, b.x);
    const float bottom = std::max(a->y, b.y);
    const float right = std::min(a->x + a->width, b.x + b.width);
    const float top = std::min(a->y + a->height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, never a negative one: x 0 to 100 against x
    // 150 to 200 gives left 150, right 100 and width 0.
    return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The rectangle's bounds on the screen.
Rect ScreenBounds(const RectTransform& rect, const Canvas& root) {
    // The bounds start inverted so that the first corner sets all four. Every corner is tested
    // because under rotation any of them can be the outermost; the result is then the upright box
    // around the turned rectangle.
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const Vector3& corner : rect.GetLocalCorners()) {
        const Vector2 p = root.WorldToScreenPoint(rect.TransformPoint(corner));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

bool Clips(const GameObject& object) {
    const auto* rectMask = object.GetComponent<RectMask2D>();
    const auto* mask = object.GetComponent<Mask>();
    return (rectMask && rectMask->isActiveAndEnabled()) || (mask && mask->isActiveAndEnabled());
}

// Where an object sits in the hierarchy: its sibling index at every level
// from the top. Sorting by it gives the order a walk from the roots gives.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    // Collected from the object upwards, then reversed so that the topmost index is compared
    // first. A parent {1} sorts before its child {1, 0}, and both come after {0, 5}.
    for (const Transform* at = &t; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*> CanvasBatch::RootCanvases() {
    if (!World::TryCurrent()) return {};
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->isRootCanvas()) continue;
        if (canvas->gameObject().GetComponent<Canvas>() != canvas) continue;  // one walk per object
        found.emplace_back(HierarchyPath(canvas->transform()), canvas);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> canvases;
    canvases.reserve(found.size());
    for (const auto& [path, canvas] : found) canvases.push_back(canvas);
    return canvases;
}

namespace {

class Collector {
public:
    std::vector<CanvasBatch> Run() {
        // The -1 means no batch yet, so the root canvas opens one whatever its overrideSorting
        // says.
        for (Canvas* canvas : CanvasBatch::RootCanvases())
            Walk(canvas->transform(), Inherited{}, -1);
        // Stable, so batches with equal keys keep the hierarchy order in which the walk made them.
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return Key(batches_[a]) < Key(batches_[b]);
        });
        std::vector<CanvasBatch> sorted;
        sorted.reserve(batches_.size());
        for (std::size_t i : order_) sorted.push_back(std::move(batches_[i]));
        return sorted;
    }

private:
    static std::pair<int, int> Key(const CanvasBatch& batch) {
        // The camera comes from the root but the order from the sorting canvas itself. Canvases
        // without a camera go above all that have one: {0, 50} still sorts below {1, 0}.
        const bool overlay = batch.root->drawingCamera() == nullptr;
        return {overlay ? 1 : 0, batch.canvas->sortingOrder()};
    }

    int StartBatch(Canvas& canvas, Inherited& state) {
        CanvasBatch batch;
        batch.canvas = &canvas;
        batch.root = &canvas.rootCanvas();
        // A nested canvas skips this and keeps the state it was handed, so masks and groups above
        // it still apply although it sorts on its own.
        if (canvas.isRootCanvas()) {
            state = Inherited{};
            if (const Camera* camera = canvas.drawingCamera()) state.clip = camera->pixelRect();
        }
        order_.push_back(batches_.size());
        batches_.push_back(std::move(batch));
        // An index stays valid when batches_ grows, where a pointer to the batch would not.
        return static_cast<int>(batches_.size()) - 1;
    }

    // The state is taken by value: what Visit changes reaches this object's children but not its
    // siblings.
    void Walk(Transform& t, Inherited state, int batch) {
        GameObject& object = t.gameObject();
        if (!object.activeSelf()) return;
        if (auto* canvas = object.GetComponent<Canvas>()) {
            // A disabled canvas removes its whole subtree, nested canvases included.
            if (!canvas->isActiveAndEnabled()) return;
            if (batch < 0 || canvas->overrideSorting()) batch = StartBatch(*canvas, state);
        }
        VerticalSoftFade* fade = batch >= 0 ? object.GetComponent<VerticalSoftFade>() : nullptr;
        if (fade) Mark(batch, CanvasBatch::Entry::Kind::FadeStart, *fade);
        if (batch >= 0) Visit(object, state, batch);
        for (Transform* child : t.children()) Walk(*child, state, batch);
        // Goes to the same batch as the start mark, after the last child. A child canvas that
        // overrides sorting fills a batch of its own, outside the two marks.
        if (fade) Mark(batch, CanvasBatch::Entry::Kind::FadeEnd, *fade);
    }

    void Mark(int batch, CanvasBatch::Entry::Kind kind, VerticalSoftFade& fade) {
        CanvasBatch::Entry entry;
        entry.kind = kind;
        entry.fade = &fade;
        entry.visible = false;
        batches_[static_cast<std::size_t>(batch)].entries.push_back(entry);
    }

    void Visit(GameObject& object, Inherited& state, int batch) {
        // Folded in before the graphics are listed, so a group also affects its own object: alpha
        // 0.5 here under 0.5 above gives 0.25.
        ForEachComponent<CanvasGroup>(
            object, [&](const CanvasGroup& group) { state.group = group.Apply(state.group); });
        const auto* mask = object.GetComponent<Mask>();
        const bool hideOwn = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
        ForEachComponent<Graphic>(object, [&](Graphic& graphic) {
            if (!graphic.isActiveAndEnabled()) return;
            CanvasBatch::Entry entry;
            entry.graphic = &graphic;
            entry.alpha = state.group.alpha;
            entry.blocksRaycasts = state.group.blocksRaycasts;
            entry.visible = !hideOwn;
            entry.clip = state.clip;
            batches_[static_cast<std::size_t>(batch)].entries.push_back(entry);
        });
        // Done after the object's own graphics have copied the clip, so a mask limits its children
        // but not itself. A Mask counts here by its rectangle's screen bounds, not by the shape of
        // its graphic.
        if (Clips(object)) {
            if (const auto* rect = object.transform().As<RectTransform>()) {
                state.clip =
                    Intersect(state.clip,
                              ScreenBounds(*rect, *batches_[static_cast<std::size_t>(batch)].root));
            }
        }
    }

    std::vector<CanvasBatch> batches_;
    std::vector<std::size_t> order_;
};

}  // namespace

std::vector<CanvasBatch> CanvasBatch::Collect() {
    if (!World::TryCurrent()) return {};
    return Collector().Run();
}

}  // namespace crumble
