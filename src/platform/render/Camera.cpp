/*
 * Selects the cameras in use and converts between world units and screen pixels. Both conversions
 * build on pixelRect and pixelsPerUnit, which are worked out from the screen size on each call, so
 * there is no cached mapping to refresh.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace crumble {

Camera::Camera() {
    SkipUpdates();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = GameObject::FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    // The sort must be stable so that cameras of equal depth keep the order they were found in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->main_) return camera;
        if (!first) first = camera;
    }
    return first;
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    const float height = pixelRect().height;
    // The viewport's height covers twice orthographicSize: 600 pixels at size 5 give 600 / 10 = 60
    // pixels per unit.
    return orthographicSize_ > 0 ? height / (2 * orthographicSize_) : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect r = pixelRect();
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {r.x + r.width / 2 + (world.x - eye.x) * ppu,
            r.y + r.height / 2 + (world.y - eye.y) * ppu, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    // With no scale there is nothing to divide by, so every screen point maps to the camera's own
    // x and y.
    if (ppu <= 0) return {eye.x, eye.y, eye.z + screen.z};
    return {eye.x + (screen.x - r.x - r.width / 2) / ppu,
            eye.y + (screen.y - r.y - r.height / 2) / ppu, eye.z + screen.z};
}

bool Camera::DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ & Layers::Mask(layer)) != 0;
}

}  // namespace crumble
