#pragma once

#include <map>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/UIType.h"

namespace crumble {

class GameObject;

// The template a panel kind opens; empty for the kinds that have none.
std::string_view GetUIPath(UIType type);

// The registry of pop-up panels: at most one open panel of each kind, made
// from its template under the scene's "CanvasUI2". A panel that goes away (it
// closed, destroyed itself or went with its scene) is simply no longer open:
// entries are Refs, and a dead entry counts as closed.
class UIManager : public Behaviour {
public:
    static constexpr std::string_view kCanvasName = "CanvasUI2";

    static UIManager* Instance();

    std::map<UIType, Ref<GameObject>> dictUIGameObjects;

    void ShowPanel(UIType type) { (void)ShowAndGetPanel(type); }
    // The new panel's object, for the caller to fill; null when the kind is
    // open already, has no template, or the scene has no panel canvas.
    GameObject* ShowAndGetPanel(UIType type);
    // With `destroy` false the panel is only forgotten and stays alive (it
    // animates out and destroys itself).
    void HidePanel(UIType type, bool destroy);
    GameObject* GetPanel(UIType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace crumble
