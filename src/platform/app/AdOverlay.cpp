/*
 * Paints advert banners and cards from the state AdService reports, and passes the player's close
 * back to it. Each frame Update first moves the overlay to a layer the last camera draws, then
 * tests for a close; Draw later paints during that camera's pass. The overlay stores no advert
 * state, so both read the service afresh. Tap test and drawing share the same rectangle functions,
 * measured from the bottom, and drawing flips them with FromBottom.
 */
#include "platform/app/AdOverlay.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"
#include "platform/sys/AdService.h"

namespace crumble {
namespace {

constexpr Color kBannerFill = Color::FromRgba8(0x20, 0x28, 0x33);
constexpr Color kAdYellow = Color::FromRgba8(0xFF, 0xD2, 0x3A);
constexpr Color kDim = Color(0, 0, 0, 0.8f);
constexpr Color kCardFill = Color::FromRgba8(0xF4, 0xF1, 0xEA);
constexpr Color kInk = Color::FromRgba8(0x20, 0x28, 0x33);
constexpr Color kCloseRed = Color::FromRgba8(0xF0, 0x48, 0x5A);
// Also the unfilled track of the video's progress bar.
constexpr Color kCloseWaiting = Color::FromRgba8(0x9A, 0x9A, 0x9A);
constexpr Color kProgressGreen = Color::FromRgba8(0x3C, 0xC3, 0x6A);

// Screen pixels per reference pixel: the layout is drawn for 720 wide.
float Scale(int width) {
    // Only the width counts: 1080 pixels wide gives 1.5 whatever the height.
    return static_cast<float>(width) / static_cast<float>(Screen::kReferenceWidth);
}

// Renderer pixels count from the top; pointer and layout rectangles from the bottom.
Rect FromBottom(Rect r, int height) {
    // The height is subtracted too because y changes from the lower edge to the upper one. A
    // 110-high banner at y 0 on a 1280-high screen lands at 1170.
    return {r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height};
}

Rect CardRect(int width, int height) {
    const float s = Scale(width);
    const float cardWidth = 600 * s;
    const float cardHeight = 760 * s;
    // Centred both ways, so flipping it changes nothing: at 720x1280 it is x 60, y 260, 600 by
    // 760.
    return {(static_cast<float>(width) - cardWidth) / 2,
            (static_cast<float>(height) - cardHeight) / 2, cardWidth, cardHeight};
}

}  // namespace

AdOverlay::AdOverlay() {
    SetSortingLayerName("UI");
    SetSortingOrder(INT_MAX);  // over everything on the top camera
}

AdService* AdOverlay::Service() {
    return AdService::Instance();
}

Rect AdOverlay::BannerRect(int screenWidth, int /*screenHeight*/) {
    return {0, 0, static_cast<float>(screenWidth), kBannerHeight * Scale(screenWidth)};
}

Rect AdOverlay::CloseButtonRect(int screenWidth, int screenHeight) {
    const Rect card = CardRect(screenWidth, screenHeight);
    const float s = Scale(screenWidth);
    const float width = kCloseButtonWidth * s;
    // The 50 is measured up from the card's lower edge. At 720x1280 the button is x 210, y 310,
    // 300 by 90.
    return {card.x + (card.width - width) / 2, card.y + 50 * s, width, kCloseButtonHeight * s};
}

bool AdOverlay::HasContent() const {
    const AdService* service = Service();
    return service && (service->bannerVisible() || service->card() != AdService::Card::None);
}

// --- the frame ---

void AdOverlay::Update() {
    // Runs even without a service, so the layer is already right when content appears.
    FollowTopCamera();
    if (AdService* service = Service()) HandleClose(*service);
}

void AdOverlay::FollowTopCamera() {
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) return;
    const Camera& top = *cameras.back();
    // The first layer the camera draws wins; if it draws none of these, the overlay keeps its
    // layer.
    for (const int layer : {Layers::UI2, Layers::UI, Layers::FX, Layers::Default}) {
        if (top.DrawsLayer(layer)) {
            gameObject().SetLayer(layer);
            return;
        }
    }
}

void AdOverlay::HandleClose(AdService& service) const {
    // Checked before the input, so a tap or key press made too early is dropped, not remembered.
    if (!service.CanCloseInterstitial()) return;
    bool tapped = false;
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 pointer = Input::mousePosition();
        // The rectangle stays unflipped here because the pointer also counts from the bottom.
        tapped = CloseButtonRect(Screen::width(), Screen::height()).Contains(pointer.xy());
    }
    if (tapped || Input::GetKeyDown(Key::Escape)) service.CloseInterstitial();
}

// --- drawing ---

void AdOverlay::Draw(const DrawContext& context) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Draw may be called for several cameras; comparing addresses lets just the last one through,
    // so the dimming is not laid down twice.
    if (cameras.empty() || &context.camera() != cameras.back()) return;
    const AdService* service = Service();
    if (!service) return;
    Renderer& renderer = context.renderer();
    renderer.SetClip(std::nullopt);  // the whole screen, whatever the camera's viewport
    // Banner first: when both show, the card's dimming covers it.
    if (service->bannerVisible()) DrawBanner(renderer);
    if (service->card() != AdService::Card::None) DrawCard(renderer, *service);
    // Gives the camera its own viewport clip back for whatever it draws next.
    renderer.SetClip(FromBottom(context.camera().pixelRect(), renderer.height()));
}

void AdOverlay::DrawBanner(Renderer& renderer) {
    const int w = renderer.width();
    const int h = renderer.height();
    const float s = Scale(w);
    const Rect strip = FromBottom(BannerRect(w, h), h);
    renderer.FillRect(strip, kBannerFill);
    renderer.FillRect({strip.x, strip.y, strip.width, 4 * s}, kAdYellow);
    // The badge's centre is 27 + 30 = 57 below the strip's top, the middle of the area under the
    // 4-high yellow line.
    const Rect badge{20 * s, strip.y + 27 * s, 80 * s, 60 * s};
    renderer.FillRect(badge, kAdYellow);
    DrawText(renderer, "AD", 34 * s, kInk, badge.center());
    // The shift of 50 centres the text between the badge's right edge at 100 and the screen's at
    // 720, which is 410.
    DrawText(renderer, "Advertisement (desktop stand-in)", 30 * s, Color::white(),
             {static_cast<float>(w) / 2 + 50 * s, strip.y + strip.height / 2 + 2 * s});
}

void AdOverlay::DrawCard(Renderer& renderer, const AdService& service) {
    const int w = renderer.width();
    const int h = renderer.height();
    const float s = Scale(w);
    renderer.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, kDim);
    const Rect card = FromBottom(CardRect(w, h), h);
    renderer.FillRect(card, kCardFill);
    renderer.FillRect({card.x, card.y, card.width, 120 * s}, kAdYellow);
    const float middle = card.x + card.width / 2;
    DrawText(renderer, "ADVERTISEMENT", 44 * s, kInk, {middle, card.y + 60 * s});
    // Draw has ruled out None, so whatever is not a video is treated as an interstitial.
    const bool video = service.card() == AdService::Card::Video;
    DrawText(renderer, video ? "Rewarded video" : "Interstitial", 40 * s, kInk,
             {middle, card.y + 260 * s});
    DrawText(renderer, "A stand-in: no real advert", 28 * s, kInk, {middle, card.y + 330 * s});
    DrawText(renderer, "is shown on the desktop.", 28 * s, kInk, {middle, card.y + 370 * s});
    if (video) {
        const std::string left = "Reward in " + std::to_string(service.videoSecondsLeft()) + " s";
        DrawText(renderer, left.c_str(), 40 * s, kInk, {middle, card.y + 500 * s});
        // Converting before dividing keeps the fraction; the clamp stops the bar outgrowing its
        // track once the age passes the length. Halfway through, 0.5 fills 240 of 480.
        const float shown = std::clamp(
            static_cast<float>(service.cardAge()) / static_cast<float>(AdService::kVideoLength),
            0.0f, 1.0f);
        const Rect bar{card.x + 60 * s, card.y + 580 * s, card.width - 120 * s, 28 * s};
        renderer.FillRect(bar, kCloseWaiting);
        renderer.FillRect({bar.x, bar.y, bar.width * shown, bar.height}, kProgressGreen);
    } else {
        DrawCloseButton(renderer, service);
    }
}

void AdOverlay::DrawCloseButton(Renderer& renderer, const AdService& service) {
    const int w = renderer.width();
    const int h = renderer.height();
    const float s = Scale(w);
    const Rect button = FromBottom(CloseButtonRect(w, h), h);
    // The same test HandleClose makes, so the colour matches whether a tap would count.
    const bool open = service.CanCloseInterstitial();
    renderer.FillRect(button, open ? kCloseRed : kCloseWaiting);
    const Ticks waiting = std::max<Ticks>(0, AdService::kInterstitialMinimum - service.cardAge());
    // Rounds up, so a part second still counts as one: 1.5 seconds left reads "Close in 2".
    const std::string label =
        open ? "Close"
             : "Close in " + std::to_string((waiting + kTicksPerSecond - 1) / kTicksPerSecond);
    DrawText(renderer, label.c_str(), 36 * s, Color::white(), button.center());
}

void AdOverlay::DrawText(Renderer& renderer, const char* text, float size, Color color,
                         Vector2 centre) {
    const std::shared_ptr<Font> font = TextRenderer::FallbackFont();
    if (!font) return;  // the boxes still show what is there
    // Fractions are cut off, and a tiny screen still gets a size of at least 1.
    const int pixels = std::max(1, static_cast<int>(size));
    const Vector2 extent = TextRenderer::Measure(*font, text, pixels);
    // Drawing starts at the text's top-left corner, half its extent from the centre: 100 by 40
    // centred on (360, 640) starts at (310, 620).
    TextRenderer::Draw(renderer, *font, text, pixels, color,
                       {centre.x - extent.x / 2, centre.y - extent.y / 2});
}

}  // namespace crumble
