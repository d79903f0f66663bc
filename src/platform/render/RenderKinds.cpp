/*
 * Connects the rendering types to the asset system: file extensions to the sprite and font
 * loaders, and component names to the functions that read their template fields. A reader passes
 * on only the fields that were read, so the rest of the component keeps its values. Bad mask or
 * clear-flag text is reported through the fields object and leaves the camera's setting alone.
 */
#include "platform/render/RenderKinds.h"

#include <sstream>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

// "sprite": path, "color", "flipX", "flipY", "sortingLayer": name, "order": int, "enabled".
void ReadSpriteRenderer(SpriteRenderer& renderer, TemplateFields& fields) {
    std::shared_ptr<Sprite> sprite;
    if (fields.ReadAsset("sprite", sprite)) renderer.SetSprite(std::move(sprite));
    // Seeded with the current colour, so the read begins from the component's own value.
    Color color = renderer.color();
    if (fields.Read("color", color)) renderer.SetColor(color);
    // One variable serves both flips, which works because each setter runs only after its own
    // successful read.
    bool flip = false;
    if (fields.Read("flipX", flip)) renderer.SetFlipX(flip);
    if (fields.Read("flipY", flip)) renderer.SetFlipY(flip);
    std::string layer;
    if (fields.Read("sortingLayer", layer)) renderer.SetSortingLayerName(layer);
    int order = 0;
    if (fields.Read("order", order)) renderer.SetSortingOrder(order);
    fields.ReadEnabled(renderer);
}

// "Everything", "Nothing", or render layer names joined by commas ("Default,FX").
bool ParseMask(const std::string& text, std::uint32_t& mask, std::string& bad) {
    if (text == "Everything") {
        mask = Layers::kEverything;
        return true;
    }
    // Cleared here because names are added with OR below, so a repeated name has no further
    // effect.
    mask = 0;
    if (text == "Nothing") return true;
    std::istringstream names(text);
    for (std::string name; std::getline(names, name, ',');) {
        // Trims spaces so that "Default, FX" works: the second piece, " FX", becomes "FX". For a
        // piece of spaces alone, the search gives npos and the whole piece is erased.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            // The mask may already hold earlier names at this point, so callers must ignore it on
            // failure, as ReadCullingMask does.
            bad = name;
            return false;
        }
        mask |= Layers::Mask(layer);
    }
    return true;
}

void ReadCullingMask(Camera& camera, TemplateFields& fields) {
    std::string text;
    if (!fields.Read("cullingMask", text)) return;
    std::uint32_t mask = 0;
    std::string bad;
    if (ParseMask(text, mask, bad)) {
        camera.SetCullingMask(mask);
    } else {
        fields.Error("cullingMask", "\"" + bad + "\" is not a render layer (Default, UI, UI2, FX)");
    }
}

void ReadClearFlags(Camera& camera, TemplateFields& fields) {
    std::string text;
    if (!fields.Read("clearFlags", text)) return;
    if (text == "SolidColor") {
        camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    } else if (text == "Nothing") {
        camera.SetClearFlags(Camera::ClearFlags::Nothing);
    } else {
        fields.Error("clearFlags", "must be \"SolidColor\" or \"Nothing\"");
    }
}

// "orthographicSize", "depth", "background", "clearFlags", "cullingMask",
// "viewportPosition" and "viewportSize" (fractions of the screen), "main", "enabled".
void ReadCamera(Camera& camera, TemplateFields& fields) {
    // Shared by the two reads below, each of which uses it only on success.
    float value = 0;
    if (fields.Read("orthographicSize", value)) camera.SetOrthographicSize(value);
    if (fields.Read("depth", value)) camera.SetDepth(value);
    Color background = camera.backgroundColor();
    if (fields.Read("background", background)) camera.SetBackgroundColor(background);
    ReadClearFlags(camera, fields);
    ReadCullingMask(camera, fields);
    // The template splits the rectangle into two fields, so both halves start from the current
    // one. Giving only a size of 0.5 by 1 keeps the corner where it was.
    Rect viewport = camera.rect();
    Vector2 corner{viewport.x, viewport.y};
    Vector2 size{viewport.width, viewport.height};
    // Both reads finish before the test; placed inside the || expression, a successful position
    // read would skip the size.
    const bool moved = fields.Read("viewportPosition", corner);
    const bool sized = fields.Read("viewportSize", size);
    if (moved || sized) camera.SetRect({corner.x, corner.y, size.x, size.y});
    bool main = false;
    if (fields.Read("main", main)) camera.SetMain(main);
    fields.ReadEnabled(camera);
}

}  // namespace

void RegisterRenderKinds() {
    static bool registered = false;
    if (registered) return;
    // Set before registering, so a repeated call returns early and no kind is registered twice.
    registered = true;
    Resources::RegisterKind<Sprite>({".svg", ".png"}, &Sprite::Load);
    Resources::RegisterKind<Font>({".ttf", ".otf"}, &Font::Load);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &ReadSpriteRenderer);
    ComponentRegistry::Register<Camera>("Camera", &ReadCamera);
}

}  // namespace crumble
