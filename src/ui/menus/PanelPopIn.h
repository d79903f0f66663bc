#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "ui/framework/ExPanel.h"

namespace crumble {

// A pop-up's way in, when its template gives it one: the backdrop dims and
// the content pops with a slight overshoot.
inline void PopIn(const Component& panel) {
    if (auto* motion = panel.gameObject().GetComponent<ExPanel>()) motion->Show();
}

}  // namespace crumble
