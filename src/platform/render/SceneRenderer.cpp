#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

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
    return {r.x, static_cast<float>(renderer.height()) - (r.y + r.height), r.width, r.height};
}

void DrawCamera(Renderer& renderer, const Camera& camera, const std::vector<Drawable*>& drawables) {
    const Rect viewport = ViewportPixels(camera, renderer);
    renderer.SetClip(viewport);
    if (camera.clearFlags() == Camera::ClearFlags::SolidColor) {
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

void SceneRenderer::Draw(Renderer& renderer) {
    if (!World::TryCurrent()) return;
    const std::vector<Drawable*> drawables = VisibleDrawables();
    for (const Camera* camera : Camera::allCameras()) {
        if (camera->pixelsPerUnit() <= 0) continue;
        DrawCamera(renderer, *camera, drawables);
    }
}

}  // namespace crumble
