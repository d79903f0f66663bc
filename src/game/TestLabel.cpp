/*
 * Draws a line of text as one textured quad centred on its object, with the text, font and look
 * filled in by setters or from a template.
 */
#include "game/TestLabel.h"

#include <cmath>

#include "platform/assets/TemplateFields.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"

namespace crumble {

TestLabel::TestLabel() {
    SkipUpdates();
}

void TestLabel::ReadFields(TestLabel& label, TemplateFields& fields) {
    fields.Read("text", label.text_);
    fields.ReadAsset("font", label.font_);
    fields.Read("color", label.color_);
    fields.Read("height", label.height_);
    std::string layer;
    // Sorting is set only when the template names it; otherwise the label keeps what it had.
    if (fields.Read("sortingLayer", layer)) label.SetSortingLayerName(layer);
    int order = 0;
    if (fields.Read("order", order)) label.SetSortingOrder(order);
}

void TestLabel::Draw(const DrawContext& context) {
    // Rasterised at the output's real density, drawn at the game's pixel size.
    const int pixelSize = static_cast<int>(std::lround(height_ * context.rasterPixelsPerUnit()));
    // A height that rounds to no pixels draws nothing: 0.004 units at 100 pixels per unit is 0.4,
    // which becomes 0.
    if (pixelSize <= 0) return;
    const Texture* line = TextRenderer::LineTexture(context.renderer(), *font_, text_, pixelSize);
    if (!line) return;
    // Brings the texture back to game pixels: with 100 of them per unit and 200 raster pixels, a
    // texture 300 wide is drawn 150 wide.
    const float shrink = context.pixelsPerUnit() / context.rasterPixelsPerUnit();
    const float w = static_cast<float>(line->width()) * shrink;
    const float h = static_cast<float>(line->height()) * shrink;
    const Vector2 centre = context.WorldToPixel(transform().position());
    const float left = centre.x - w / 2, top = centre.y - h / 2;
    const Renderer::Vertex corners[4] = {
        {{left, top}, color_, {0, 0}},
        {{left + w, top}, color_, {1, 0}},
        {{left + w, top + h}, color_, {1, 1}},
        {{left, top + h}, color_, {0, 1}},
    };
    context.renderer().DrawQuad(line, corners);
}

}  // namespace crumble
