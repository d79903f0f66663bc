/*
 * Widens an orthographic view that is too narrow for devWidth by raising its size, and scales the
 * background by the same ratio. It changes nothing when the camera or a usable size or aspect is
 * missing.
 */
#include "services/GameCamera.h"

#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace crumble {

void GameCamera::ReadFields(GameCamera& camera, TemplateFields& fields) {
    fields.ReadRef("background", camera.background);
    fields.Read("devWidth", camera.devWidth);
}

void GameCamera::OnCopied(const CopyMap& map) {
    background = map.Remap(background);
}

void GameCamera::UpdateOrtho() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("GameCamera on '", gameObject().name(), "': the object has no Camera to fit");
        return;
    }
    const float oldSize = camera->orthographicSize();
    const float aspect = Screen::aspect();
    // Written as negated comparisons so that NaN is refused along with zero and negatives.
    if (!(aspect > 0) || !(oldSize > 0)) {
        Log::Error("GameCamera on '", gameObject().name(), "': cannot fit a view of size ", oldSize,
                   " to a screen of aspect ", aspect);
        return;
    }
    // The size is half the view's height. With size 3.6, aspect 1.6 and devWidth 12.8 the width is
    // 11.52, so the size becomes 4.
    if (2 * oldSize * aspect >= devWidth) return;
    const float newSize = devWidth / (2 * aspect);
    if (background) {
        background->SetLocalScale(background->localScale() * (newSize / oldSize));
    }
    camera->SetOrthographicSize(newSize);
}

}  // namespace crumble
