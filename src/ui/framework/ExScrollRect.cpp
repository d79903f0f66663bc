/*
 * Hands the ScrollRect on its own object to the soft mask on start; without one it does nothing.
 */
#include "ui/framework/ExScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "services/VerticalSoftMaskScrollRect.h"

namespace crumble {

void ExScrollRect::Start() {
    if (ScrollRect* scroll = GetComponent<ScrollRect>()) {
        VerticalSoftMaskScrollRect::Create(*scroll, kEdgeSize);
    }
}

}  // namespace crumble
