/*
 * Rescales and recentres the sprite from the main camera's orthographic view, once in Start and
 * again on each Update, so a change of aspect or camera position is picked up without an event.
 */
#include "ui/ingame/PlayBackground.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {

void PlayBackground::Start() {
    if (SpriteRenderer* picture = GetComponent<SpriteRenderer>())
        picture->SetSortingOrder(kSortingOrder);
    Cover();
}

void PlayBackground::Update() {
    Cover();
}

void PlayBackground::Cover() {
    const Camera* camera = Camera::main();
    const SpriteRenderer* picture = GetComponent<SpriteRenderer>();
    if (!camera || !picture || !picture->sprite()) return;
    const Vector2 size = picture->sprite()->worldSize();
    if (size.x <= 0 || size.y <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize();
    const float viewWidth = viewHeight * camera->aspect();
    // The larger ratio covers both axes: a 6 by 10 view over a 4 by 5 picture gives max(1.5, 2) =
    // 2, so the picture becomes 8 by 10.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    transform().SetLocalScale({scale, scale, 1});
    const Vector3 eye = camera->transform().position();
    transform().SetPosition({eye.x, eye.y, 0});
}

}  // namespace crumble
