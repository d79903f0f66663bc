/*
 * Asks the current renderer for its size on each call, and answers with the reference size while
 * there is no renderer.
 */
#include "platform/render/Screen.h"

#include "platform/render/Renderer.h"

namespace crumble {

int Screen::width() {
    const Renderer* renderer = Renderer::Current();
    return renderer ? renderer->width() : kReferenceWidth;
}

int Screen::height() {
    const Renderer* renderer = Renderer::Current();
    return renderer ? renderer->height() : kReferenceHeight;
}

}  // namespace crumble
