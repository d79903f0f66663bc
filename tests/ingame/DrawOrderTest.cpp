#include <string>

#include "ingame/ScreenFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/ingame/UITop.h"

namespace crumble::test {
namespace {

constexpr Rgba8 kMagenta{255, 0, 255, 255};

// A flight's picture: a plain magenta square a cell wide, on the sorting layer given.
SpriteRenderer* Flight(Vector3 at, const char* sortingLayer, int order) {
    const auto sprite = Sprite::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><rect width='128' "
        "height='128' fill='#FF00FF'/></svg>",
        "flight");
    EXPECT_TRUE(sprite.ok());
    GameObject* object = GameObject::Create("flight");
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (sprite.ok()) renderer->SetSprite(sprite.value());
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(order);
    return renderer;
}

class DrawOrder : public ScreenFixture {
protected:
    Rgba8 PixelAt(Vector3 world) {
        auto picture = app().CaptureFrame();
        EXPECT_TRUE(picture.ok());
        if (!picture.ok()) return {};
        const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        const int y = picture.value().height() - 1 - static_cast<int>(screen.y);
        return picture.value().At(x, y);
    }
};

// A flight crossing the top bar (here over its moves counter) passes over
// the bar, as every picture on the "UI" sorting layer does; a picture on the
// default layer stays under the bars.
TEST_F(DrawOrder, FlightsOnTheUILayerPassOverTheBars) {
    Board& b = OpenStill();
    Frames(2);
    const Vector3 onTheBar = b.topUI->goMove->transform().position();
    SpriteRenderer* flight = Flight({onTheBar.x, onTheBar.y, -19}, "UI", 11);
    EXPECT_EQ(PixelAt(onTheBar), kMagenta);
    flight->SetSortingLayerName("Default");
    EXPECT_NE(PixelAt(onTheBar), kMagenta);
}

}  // namespace
}  // namespace crumble::test
