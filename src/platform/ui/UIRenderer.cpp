/*
 * Brings the layout up to date, collects the canvases into batches and draws their entries in
 * order. Each batch has one draw context on its root canvas, which Begin readies anew for every
 * graphic drawn. Fade marks among the entries go to their effect instead.
 */
#include "platform/ui/UIRenderer.h"

#include "platform/anim/VerticalSoftFade.h"
#include "platform/core/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatch.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

namespace crumble {
namespace {

void DrawFadeMark(Renderer& renderer, UIDrawContext& context, const CanvasBatch::Entry& entry) {
    VerticalSoftFade& fade = *entry.fade;
    // The context may still hold the clip of the graphic before, which would cut the effect's own
    // drawing.
    context.ClearClip();
    if (entry.kind == CanvasBatch::Entry::Kind::FadeStart) {
        World::Guard(fade, "CaptureBackdrop", [&] { fade.CaptureBackdrop(renderer); });
    } else {
        World::Guard(fade, "DrawFade", [&] { fade.DrawFade(renderer); });
    }
}

}  // namespace

void UIRenderer::Draw(Renderer& renderer, SceneRenderer* scene) {
    if (!World::TryCurrent()) return;
    CanvasUpdate::Run();
    for (const CanvasBatch& batch : CanvasBatch::Collect()) {
        if (scene) scene->DrawRaisedBelow(batch.canvas->sortingOrder());
        UIDrawContext context(renderer, *batch.root);
        for (const CanvasBatch::Entry& entry : batch.entries) {
            if (entry.kind != CanvasBatch::Entry::Kind::Graphic) {
                DrawFadeMark(renderer, context, entry);
                continue;
            }
            if (!entry.visible || entry.alpha <= 0 || !entry.graphic->HasContent()) continue;
            Graphic& graphic = *entry.graphic;
            World::Guard(graphic, "Draw", [&] {
                context.Begin(graphic, entry.alpha, entry.clip);
                // Needs Begin first, which sets the mapping and clip it tests against. The return
                // leaves only the lambda, so the loop goes on.
                if (context.Outside(graphic.rectTransform().rect())) return;
                graphic.Draw(context);
            });
        }
    }
}

}  // namespace crumble
