#include "platform/ui/UIRenderer.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasBatch.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDrawContext.h"

namespace crumble {

void UIRenderer::Draw(Renderer& renderer) {
    if (!World::TryCurrent()) return;
    CanvasUpdate::Run();
    for (const CanvasBatch& batch : CanvasBatch::Collect()) {
        UIDrawContext context(renderer, *batch.root);
        for (const CanvasBatch::Entry& entry : batch.entries) {
            if (!entry.visible || entry.alpha <= 0 || !entry.graphic->HasContent()) continue;
            Graphic& graphic = *entry.graphic;
            World::Guard(graphic, "Draw", [&] {
                context.Begin(graphic, entry.alpha, entry.clip);
                graphic.Draw(context);
            });
        }
    }
}

}  // namespace crumble
