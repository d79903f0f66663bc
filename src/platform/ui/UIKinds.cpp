#include "platform/ui/UIKinds.h"

#include "platform/ui/UIKindReaders.h"

namespace crumble {

namespace ui_kinds {

void ReadEnabled(Component& component, TemplateFields& fields) {
    bool enabled = component.enabled();
    if (fields.Read("enabled", enabled)) component.SetEnabled(enabled);
}

}  // namespace ui_kinds

void RegisterUIKinds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ui_kinds::RegisterGraphicKinds();
    ui_kinds::RegisterWidgetKinds();
    ui_kinds::RegisterLayoutKinds();
}

}  // namespace crumble
