/*
 * Registers the graphic, widget and layout kinds in turn, behind a static flag set on the first
 * call.
 */
#include "platform/ui/UIKinds.h"

#include "platform/ui/UIKindReaders.h"

namespace crumble {

void RegisterUIKinds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ui_kinds::RegisterGraphicKinds();
    ui_kinds::RegisterWidgetKinds();
    ui_kinds::RegisterLayoutKinds();
}

}  // namespace crumble
