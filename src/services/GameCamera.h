#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace crumble {

class TemplateFields;

// Fits the scene's orthographic camera to the screen once, when the scene
// starts: a narrow screen gets a taller view so that devWidth world units
// still fit across it, and the background grows with the view. A screen wide
// enough keeps the size the scene set.
class GameCamera : public Component {
public:
    static constexpr float kDefaultDevWidth = 12.8f;

    GameCamera() = default;
    GameCamera(const GameCamera& other) = default;

    // "background" (a child path of the template) and "devWidth".
    static void ReadFields(GameCamera& camera, TemplateFields& fields);

    Ref<Transform> background;          // scaled along with the camera; may be empty
    float devWidth = kDefaultDevWidth;  // world units that must fit across the screen

    // The fit itself; Start runs it once.
    void UpdateOrtho();

protected:
    void Start() override { UpdateOrtho(); }
    void OnCopied(const CopyMap& map) override;
};

}  // namespace crumble
