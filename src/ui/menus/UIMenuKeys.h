#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

class BaseUIPanel;

// The level map's keyboard: Escape closes the panel on top (a tab page goes
// back to the map), and with no panel open asks whether to quit.
class UIMenuKeys : public Behaviour {
public:
    // The registry panel drawn on top of the others, or none.
    static BaseUIPanel* TopPanel();
    static void OnEscape();

protected:
    void Update() override;
};

}  // namespace crumble
