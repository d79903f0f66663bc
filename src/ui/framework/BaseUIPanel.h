#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/UIEvent.h"
#include "services/MessageCenter.h"
#include "services/UIType.h"

namespace crumble {

class Button;

// The common part of the registry's panels: the close button at
// "Content/ButtonClose" closes the panel, "UI_Refresh" redraws it while it
// lives, and its destruction takes it out of the registry.
class BaseUIPanel : public Behaviour {
public:
    static constexpr std::string_view kCloseButtonPath = "Content/ButtonClose";

    Ref<Button> btnClose;
    UIEvent<> OnDestroyedEvent;

    // Redraws the panel from the player data.
    virtual void RefreshView() {}
    // The registry calls this right after it opens the panel.
    virtual void Show() {}
    virtual void OnClose();
    virtual UIType GetUIType() const = 0;

protected:
    // Subclasses that override these run the base step first.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    MessageCenter::ListenerId refresh_{};
    bool subscribed_ = false;
};

}  // namespace crumble
