/*
 * Turns JSON object templates into UI objects and reads the result back. Build parses the text and
 * instantiates it under a parent; the first test then runs one frame and checks sizes, positions
 * and component fields, while the second gives a field a value it does not know and looks for the
 * logged error. The log capture is created before Build runs, so that what the template reports is
 * there to check.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace crumble {
namespace {

using namespace uitest;

// A parse error is recorded as a failure and comes back as null, so callers assert on the result
// before using it. EXPECT is used because googletest's ASSERT macros return without a value, which
// does not compile in a function that returns a pointer.
GameObject* Build(const std::string& json, Transform* parent) {
    auto parsed = ObjectTemplate::Parse(json, "panel template");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value()->Instantiate(parent) : nullptr;
}

constexpr const char* kPanel = R"({ "name": "Panel", "layer": "UI",
  "components": [
    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
    { "type": "Image", "color": "#000000BF", "imageType": "Filled", "fillMethod": "Vertical",
      "fillAmount": 0.25 },
    { "type": "CanvasGroup", "alpha": 0.5, "interactable": false } ],
  "children": [
    { "name": "Content",
      "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
          "anchoredPosition": [0, -10], "sizeDelta": [300, 80] },
        { "type": "VerticalLayoutGroup", "spacing": 4, "padding": 6, "childAlignment": "UpperCenter" } ],
      "children": [
        { "name": "ButtonClose",
          "components": [ { "type": "RectTransform", "sizeDelta": [80, 30] },
                          { "type": "Image", "raycastTarget": true },
                          { "type": "Button", "transition": "None" } ] },
        { "name": "Title",
          "components": [ { "type": "Text", "text": "<b>Shop</b>", "fontSize": 24,
                            "alignment": "MiddleCenter", "richText": false } ] } ] },
    { "name": "Badge",
      "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                        "sizeDelta": [40, 40] } ] },
    { "name": "Scroll",
      "components": [ { "type": "RectTransform" },
                      { "type": "ScrollRect", "content": "Scroll/List", "movementType": "Clamped" } ],
      "children": [ { "name": "List", "components": [ { "type": "RectTransform" } ] } ] } ] })";

TEST(UITemplate, BuildsAPanelWithItsRectanglesWidgetsAndLayout) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    LogCapture logged;
    GameObject* panel = Build(kPanel, &canvas->transform());
    ASSERT_NE(panel, nullptr);
    // googletest evaluates the streamed message on failure alone, so front() is not called while
    // the list is empty.
    EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
    auto* rect = dynamic_cast<RectTransform*>(&panel->transform());
    ASSERT_NE(rect, nullptr);
    app.Frame();

    // The panel stretches over its parent with a size delta of -40, so a canvas 720 wide leaves
    // 720 - 40 = 680.
    EXPECT_EQ(rect->rect().width, 680);
    const auto* backdrop = panel->GetComponent<Image>();
    EXPECT_EQ(backdrop->color(), Color::FromRgba8(0, 0, 0, 0xBF));
    EXPECT_EQ(backdrop->type(), Image::Type::Filled);
    EXPECT_EQ(backdrop->fillMethod(), Image::FillMethod::Vertical);
    EXPECT_EQ(backdrop->fillAmount(), 0.25f);
    EXPECT_EQ(panel->GetComponent<CanvasGroup>()->alpha(), 0.5f);

    Transform* close = panel->transform().Find("Content/ButtonClose");
    ASSERT_NE(close, nullptr);
    auto* button = close->gameObject().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transition(), Selectable::Transition::None);
    EXPECT_FALSE(button->IsInteractable());  // the panel's group says so
    // Laid out by the content's group: 6 from the top, centred across.
    auto& closeRect = dynamic_cast<RectTransform&>(*close);
    // The position is that of the button's centre, so half its height of 30 comes on top of the
    // padding: -6 - 15 = -21. The spacing of 4 lies between children and does not move the first
    // one.
    EXPECT_EQ(closeRect.localPosition().y, -6 - 15);
    EXPECT_EQ(closeRect.localPosition().x, 0);

    // An object with a graphic and no RectTransform entry still gets one.
    Transform* title = panel->transform().Find("Content/Title");
    ASSERT_NE(dynamic_cast<RectTransform*>(title), nullptr);
    auto* text = title->gameObject().GetComponent<Text>();
    // With rich text off, the tags are ordinary characters and stay in the string.
    EXPECT_EQ(text->text(), "<b>Shop</b>");
    EXPECT_FALSE(text->supportRichText());
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);

    // Anchors without an anchored position put the pivot on them.
    const Vector3 badge = panel->transform().Find("Badge")->localPosition();
    // The panel is 680 by 1240 with its origin in the middle, so its top right corner lies at 680
    // / 2 = 340 and 1240 / 2 = 620.
    EXPECT_EQ(badge.x, 340);
    EXPECT_EQ(badge.y, 620);

    auto* scroll = panel->transform().Find("Scroll")->gameObject().GetComponent<ScrollRect>();
    // The template names the content by a path from its root, not from the object that holds the
    // ScrollRect; seen from there the path would be just List.
    EXPECT_EQ(scroll->content(), panel->transform().Find("Scroll/List"));
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
}

// A bad value costs the field, not the object: the error names the field and begins to list the
// accepted values, while the label is still built and keeps its text.
TEST(UITemplate, ANameThatIsNoneOfAFieldsValuesIsAnErrorNamingTheField) {
    App app;
    LogCapture logged;
    GameObject* built = Build(R"({ "name": "Label", "components": [
        { "type": "Text", "alignment": "Middle", "text": "kept" } ] })",
                              nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(logged.Has("\"alignment\": \"Middle\" is not one of UpperLeft")) << [&] {
        std::string all;
        for (const auto& l : logged.lines) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(built->GetComponent<Text>()->text(), "kept");
}

}  // namespace
}  // namespace crumble
