// Template fields of the canvas, its rectangles and its graphics.

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKindReaders.h"

namespace crumble::ui_kinds {
namespace {

// ReadEnum compares a name with these rows one by one and lists them in this order when none fits.
// AnchorNames() hands the table out as an array of exactly nine, so adding or removing a row means
// changing the size in its declaration too.
constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
void ReadRectTransform(RectTransform& rect, TemplateFields& fields) {
    // The three start from the rectangle's present values because SetAnchors takes both corners at
    // once. A template that gives only "anchorMin" as [0, 0] on a rectangle whose anchorMax is (1,
    // 1) ends with anchors (0, 0) and (1, 1), not with a zeroed far corner.
    Vector2 min = rect.anchorMin(), max = rect.anchorMax(), pivot = rect.pivot();
    const bool hasMin = fields.Read("anchorMin", min);
    const bool hasMax = fields.Read("anchorMax", max);
    if (hasMin || hasMax) rect.SetAnchors(min, max);
    if (fields.Read("pivot", pivot)) rect.SetPivot(pivot);
    // One scratch vector serves both fields below. Each setter runs only when its own Read has
    // returned true, so a position left here is not taken for a size.
    Vector2 value;
    if (fields.Read("anchoredPosition", value)) rect.SetAnchoredPosition(value);
    if (fields.Read("sizeDelta", value)) rect.SetSizeDelta(value);
}

// "renderMode", "camera" (a child path), "planeDistance", "sortingOrder",
// "overrideSorting", "scaleMode", "referenceResolution", "matchWidthOrHeight",
// "scaleFactor", "enabled".
void ReadCanvas(Canvas& canvas, TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Canvas::RenderMode> kModes[] = {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}};
    static constexpr std::pair<std::string_view, Canvas::ScaleMode> kScales[] = {
        {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}};
    // The empty start value is no default: ReadEnum writes to it only on a match, so a missing or
    // unknown "renderMode" leaves the canvas in the mode it had.
    Canvas::RenderMode mode{};
    if (ReadEnum(fields, "renderMode", kModes, mode)) canvas.SetRenderMode(mode);
    Ref<Camera> camera;
    if (fields.ReadRef("camera", camera)) canvas.SetWorldCamera(camera.get());
    // Reused for "planeDistance", "matchWidthOrHeight" and "scaleFactor". The check on each Read
    // keeps one field's number from reaching another's setter, so a new field here needs the same
    // check.
    float number = 0;
    if (fields.Read("planeDistance", number)) canvas.SetPlaneDistance(number);
    int order = 0;
    if (fields.Read("sortingOrder", order)) canvas.SetSortingOrder(order);
    bool flag = false;
    if (fields.Read("overrideSorting", flag)) canvas.SetOverrideSorting(flag);
    Canvas::ScaleMode scale{};
    if (ReadEnum(fields, "scaleMode", kScales, scale)) canvas.SetScaleMode(scale);
    Vector2 reference;
    if (fields.Read("referenceResolution", reference)) canvas.SetReferenceResolution(reference);
    if (fields.Read("matchWidthOrHeight", number)) canvas.SetMatchWidthOrHeight(number);
    if (fields.Read("scaleFactor", number)) canvas.SetScaleFactor(number);
    fields.ReadEnabled(canvas);
}

// "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups", "enabled".
void ReadCanvasGroup(CanvasGroup& group, TemplateFields& fields) {
    // Zero is only scratch: a template without "alpha" skips the setter and the group keeps its
    // own alpha, rather than turning invisible.
    float alpha = 0;
    if (fields.Read("alpha", alpha)) group.SetAlpha(alpha);
    bool flag = false;
    if (fields.Read("interactable", flag)) group.SetInteractable(flag);
    if (fields.Read("blocksRaycasts", flag)) group.SetBlocksRaycasts(flag);
    if (fields.Read("ignoreParentGroups", flag)) group.SetIgnoreParentGroups(flag);
    fields.ReadEnabled(group);
}

// "color", "raycastTarget", "enabled".
void ReadGraphic(Graphic& graphic, TemplateFields& fields) {
    Color color = graphic.color();
    if (fields.Read("color", color)) graphic.SetColor(color);
    bool target = false;
    if (fields.Read("raycastTarget", target)) graphic.SetRaycastTarget(target);
    fields.ReadEnabled(graphic);
}

// "border" (all four sides) or "borderLeft", "borderBottom", "borderRight",
// "borderTop", in the picture's pixels.
void ReadBorder(Image& image, TemplateFields& fields) {
    // Works on a copy, from the general field to the particular ones. With "border" 8 and
    // "borderLeft" 12, the first read makes all four sides 8 and the next replaces the left,
    // giving left 12 and bottom, right and top 8. Reading "border" after the sides would wipe them
    // out.
    Image::Border border = image.border();
    float value = 0;
    if (fields.Read("border", value)) border = {value, value, value, value};
    fields.Read("borderLeft", border.left);
    fields.Read("borderBottom", border.bottom);
    fields.Read("borderRight", border.right);
    fields.Read("borderTop", border.top);
    // Runs whether or not a border field was given. It counts on Read leaving its target alone for
    // an absent key, so that the image then gets back the border it already had.
    image.SetBorder(border);
}

// The graphic's fields, "sprite", "imageType" (Simple, Sliced, Filled; "type" names
// the component), "preserveAspect", the border,
// "pixelsPerUnitMultiplier", "fillMethod", "fillOrigin", "fillAmount",
// "fillClockwise", and "nativeSize" (true sizes the rectangle to the picture).
void ReadImage(Image& image, TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Image::Type> kTypes[] = {
        {"Simple", Image::Type::Simple},
        {"Sliced", Image::Type::Sliced},
        {"Filled", Image::Type::Filled}};
    static constexpr std::pair<std::string_view, Image::FillMethod> kMethods[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
    // The shared fields come first, "enabled" among them, so the image's own setters below run
    // after ReadEnabled, unlike in the canvas and mask readers, where it comes last.
    ReadGraphic(image, fields);
    std::shared_ptr<Sprite> sprite;
    if (fields.ReadAsset("sprite", sprite)) image.SetSprite(std::move(sprite));
    Image::Type type{};
    if (ReadEnum(fields, "imageType", kTypes, type)) image.SetType(type);
    bool flag = false;
    if (fields.Read("preserveAspect", flag)) image.SetPreserveAspect(flag);
    ReadBorder(image, fields);
    float number = 0;
    if (fields.Read("pixelsPerUnitMultiplier", number)) image.SetPixelsPerUnitMultiplier(number);
    Image::FillMethod method{};
    if (ReadEnum(fields, "fillMethod", kMethods, method)) image.SetFillMethod(method);
    // Read as a plain number, not by name as "fillMethod" is, and passed on as it stands.
    int origin = 0;
    if (fields.Read("fillOrigin", origin)) image.SetFillOrigin(origin);
    if (fields.Read("fillAmount", number)) image.SetFillAmount(number);
    if (fields.Read("fillClockwise", flag)) image.SetFillClockwise(flag);
    // Tests the value as well as the presence: "nativeSize" false does the same as leaving it out.
    // It stays last because the size comes from the picture, so the sprite and the pixels-per-unit
    // multiplier have to be set by then.
    if (fields.Read("nativeSize", flag) && flag) image.SetNativeSize();
}

// The graphic's fields, "text", "font", "fontSize", "lineSpacing", "alignment",
// "richText", "horizontalOverflow" (Wrap, Overflow), "verticalOverflow"
// (Truncate, Overflow), "bestFit", "minSize", "maxSize".
void ReadText(Text& text, TemplateFields& fields) {
    // "Overflow" is a choice in both directions but belongs to two different enumerations, hence
    // two tables. ReadEnum takes one type for the table and the result, so pairing a table with
    // the wrong variable does not compile.
    static constexpr std::pair<std::string_view, Text::HorizontalOverflow> kAcross[] = {
        {"Wrap", Text::HorizontalOverflow::Wrap}, {"Overflow", Text::HorizontalOverflow::Overflow}};
    static constexpr std::pair<std::string_view, Text::VerticalOverflow> kDown[] = {
        {"Truncate", Text::VerticalOverflow::Truncate},
        {"Overflow", Text::VerticalOverflow::Overflow}};
    ReadGraphic(text, fields);
    std::string words;
    if (fields.Read("text", words)) text.SetText(std::move(words));
    std::shared_ptr<Font> font;
    if (fields.ReadAsset("font", font)) text.SetFont(std::move(font));
    // Shared by "fontSize", "minSize" and "maxSize". Each is applied on its own: a template with
    // "fontSize" 20 and no "minSize" leaves 20 in here, but the minimum is not touched.
    int size = 0;
    if (fields.Read("fontSize", size)) text.SetFontSize(size);
    float spacing = 0;
    if (fields.Read("lineSpacing", spacing)) text.SetLineSpacing(spacing);
    TextAnchor anchor{};
    if (ReadEnum(fields, "alignment", kAnchors, anchor)) text.SetAlignment(anchor);
    bool flag = false;
    if (fields.Read("richText", flag)) text.SetSupportRichText(flag);
    Text::HorizontalOverflow across{};
    if (ReadEnum(fields, "horizontalOverflow", kAcross, across)) text.SetHorizontalOverflow(across);
    Text::VerticalOverflow down{};
    if (ReadEnum(fields, "verticalOverflow", kDown, down)) text.SetVerticalOverflow(down);
    // Switches best fit on or off without regard to the two limits below, which are stored even
    // when "bestFit" is absent or false.
    if (fields.Read("bestFit", flag)) text.SetResizeTextForBestFit(flag);
    if (fields.Read("minSize", size)) text.SetResizeTextMinSize(size);
    if (fields.Read("maxSize", size)) text.SetResizeTextMaxSize(size);
}

// "showMaskGraphic", "enabled".
void ReadMask(Mask& mask, TemplateFields& fields) {
    // Only a start value for Read: without the field the mask keeps its own setting, whatever that
    // is.
    bool show = true;
    if (fields.Read("showMaskGraphic", show)) mask.SetShowMaskGraphic(show);
    fields.ReadEnabled(mask);
}

}  // namespace

// Gives the other readers, such as the one for a layout group's "childAlignment", a way to the
// table, which is private to this file. It returns a reference to the array, not a pointer,
// because ReadEnum deduces the number of names from the array type. The table has static storage,
// so the reference stays good for the whole run.
const std::pair<std::string_view, TextAnchor> (&AnchorNames())[9] {
    return kAnchors;
}

// Ties each component name used in templates to the reader that fills the component. RectTransform
// goes through RegisterTransform, since it takes the place of the object's transform instead of
// being added beside it. RectMask2D has no field but "enabled", so a lambda does for its reader.
void RegisterGraphicKinds() {
    ComponentRegistry::RegisterTransform<RectTransform>("RectTransform", &ReadRectTransform);
    ComponentRegistry::Register<Canvas>("Canvas", &ReadCanvas);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", &ReadCanvasGroup);
    ComponentRegistry::Register<Image>("Image", &ReadImage);
    ComponentRegistry::Register<Text>("Text", &ReadText);
    ComponentRegistry::Register<Mask>("Mask", &ReadMask);
    ComponentRegistry::Register<RectMask2D>(
        "RectMask2D", [](RectMask2D& mask, TemplateFields& f) { f.ReadEnabled(mask); });
}

}  // namespace crumble::ui_kinds
