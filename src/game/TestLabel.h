#pragma once

#include <memory>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/Font.h"

namespace crumble {

class TemplateFields;

// A line of text standing in the world, centred on its object: the test
// scene's caption until the interface's own texts exist.
class TestLabel : public Drawable {
public:
    TestLabel();

    void SetText(std::string text) { text_ = std::move(text); }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    void SetColor(Color color) { color_ = color; }
    // The line's height in world units.
    void SetHeight(float height) { height_ = height; }

    // "text", "font" (a resource path), "color", "height", plus the sorting fields.
    static void ReadFields(TestLabel& label, TemplateFields& fields);

    bool HasContent() const override { return font_ && !text_.empty(); }
    void Draw(const DrawContext& context) override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    Color color_ = Color::white();
    float height_ = 1;
};

}  // namespace crumble
