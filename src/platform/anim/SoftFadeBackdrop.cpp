/*
 * When its turn to draw comes, has the nearest fade capture the screen; without a fade it does
 * nothing.
 */
#include "platform/anim/SoftFadeBackdrop.h"

#include "platform/anim/VerticalSoftFade.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"

namespace crumble {

void SoftFadeBackdrop::Draw(const DrawContext& context) {
    if (auto* fade = gameObject().GetComponentInParent<VerticalSoftFade>()) {
        fade->CaptureBackdrop(context.renderer());
    }
}

}  // namespace crumble
