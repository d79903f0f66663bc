#pragma once

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace crumble {

class AdService;
class Renderer;

// Draws what the advertising stand-in (AdService) is showing, over the whole
// game: the banner strip at the bottom, and the full-screen interstitial and
// rewarded-video cards. Everything is plainly labelled as a stand-in advert.
// A tap on the interstitial's close button, or the back key, closes it once
// it may close.
//
// It draws once a frame, with the topmost camera, in screen pixels; it moves
// itself to a render layer that camera draws.
class AdOverlay : public Drawable {
public:
    // Sizes at the reference 720x1280 screen, scaled with the screen's width.
    static constexpr float kBannerHeight = 110;
    static constexpr float kCloseButtonWidth = 300;
    static constexpr float kCloseButtonHeight = 90;

    AdOverlay();

    // The banner strip and the close button in screen pixels from the
    // bottom-left corner, as pointer positions read.
    static Rect BannerRect(int screenWidth, int screenHeight);
    static Rect CloseButtonRect(int screenWidth, int screenHeight);

    bool HasContent() const override;
    void Draw(const DrawContext& context) override;

protected:
    void Update() override;

private:
    static AdService* Service();
    void FollowTopCamera();
    void HandleClose(AdService& service) const;
    static void DrawBanner(Renderer& renderer);
    static void DrawCard(Renderer& renderer, const AdService& service);
    static void DrawCloseButton(Renderer& renderer, const AdService& service);
    static void DrawText(Renderer& renderer, const char* text, float size, Color color,
                         Vector2 centre);
};

}  // namespace crumble
