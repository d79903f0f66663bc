/*
 * Gathers the drawables once per DrawWorld call, sorts them and splits the list at the UI layer:
 * the front part is drawn at once through each usable camera, the rest is kept for later.
 * DrawWorld must run first, since it fills the lists and resets the position that DrawRaisedBelow
 * moves forward. Those lists hold plain pointers, so the cameras and drawables must outlive the
 * calls that follow.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace crumble {
namespace {

std::vector<Drawable*> VisibleDrawables() {
    std::vector<Drawable*> drawables = GameObject::FindObjectsOfType<Drawable>();
    std::erase_if(drawables,
                  [](const Drawable* d) { return !d->isActiveAndEnabled() || !d->HasContent(); });
    std::sort(drawables.begin(), drawables.end(),
              [](const Drawable* a, const Drawable* b) { return a->sortKey() < b->sortKey(); });
    return drawables;
}

// The viewport in renderer pixels (top-left origin).
Rect ViewportPixels(const Camera& camera, const Renderer& renderer) {
    const Rect r = camera.pixelRect();
    // Camera rectangles are measured from the bottom, so y is flipped: with a height of 1280, a
    // viewport at y 0 and 640 high starts at 1280 - (0 + 640) = 640.
    return {r.x, static_cast<float>(renderer.height()) - (r.y + r.height), r.width, r.height};
}

void Draw(const Camera& camera, Drawable& drawable, Renderer& renderer) {
    if (!camera.DrawsLayer(drawable.gameObject().layer())) return;
    const DrawContext context(renderer, camera);
    World::Guard(drawable, "Draw", [&] { drawable.Draw(context); });
}

void DrawCamera(Renderer& renderer, const Camera& camera, const std::vector<Drawable*>& drawables) {
    const Rect viewport = ViewportPixels(camera, renderer);
    renderer.SetClip(viewport);
    if (camera.clearFlags() == Camera::ClearFlags::SolidColor) {
        // Full alpha with Replace overwrites what an earlier camera drew here.
        renderer.FillRect(viewport, camera.backgroundColor().WithAlpha(1),
                          Renderer::Blend::Replace);
    }
    const DrawContext context(renderer, camera);
    for (Drawable* drawable : drawables) {
        if (!camera.DrawsLayer(drawable->gameObject().layer())) continue;
        World::Guard(*drawable, "Draw", [&] { drawable->Draw(context); });
    }
    renderer.SetClip(std::nullopt);
}

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

void SceneRenderer::DrawWorld() {
    if (!World::TryCurrent()) return;
    std::vector<Drawable*> drawables = VisibleDrawables();
    // One cut is enough only while sortKey orders by sorting layer before anything else.
    const auto firstRaised =
        std::find_if(drawables.begin(), drawables.end(),
                     [](const Drawable* d) { return d->sortingLayer() >= SortingLayers::UI; });
    raised_.assign(firstRaised, drawables.end());
    drawables.erase(firstRaised, drawables.end());
    nextRaised_ = 0;
    cameras_.clear();
    for (const Camera* camera : Camera::allCameras()) {
        // A camera skipped here also stays out of cameras_, so raised drawables skip it too.
        if (camera->pixelsPerUnit() <= 0) continue;
        cameras_.push_back(camera);
        DrawCamera(renderer_, *camera, drawables);
    }
}

// Resumes where the last call stopped, so orders must not fall between calls. With raised orders
// 0, 5 and 10, passing 5 draws 0, then 10 draws 5, and nullopt draws 10.
void SceneRenderer::DrawRaisedBelow(std::optional<int> order) {
    for (; nextRaised_ < raised_.size(); ++nextRaised_) {
        Drawable& drawable = *raised_[nextRaised_];
        if (order && drawable.sortingOrder() >= *order) return;
        DrawRaised(drawable);
    }
}

void SceneRenderer::DrawRaised(Drawable& drawable) const {
    for (const Camera* camera : cameras_) {
        renderer_.SetClip(ViewportPixels(*camera, renderer_));
        // Qualified because the member Draw hides the free function.
        crumble::Draw(*camera, drawable, renderer_);
    }
    renderer_.SetClip(std::nullopt);
}

void SceneRenderer::Draw(Renderer& renderer) {
    SceneRenderer scene(renderer);
    scene.DrawWorld();
    scene.DrawRaisedBelow(std::nullopt);
}

}  // namespace crumble
