#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Animator;
class Button;
class Image;
class Sprite;
class Text;

// Sells three of a pre-level booster for coins when the player has none left,
// or a few free coins for a rewarded video.
class UIBuyGameBeforeItem : public BaseUIPanel {
public:
    static constexpr int kBundle = 3;
    static constexpr int kVideoTag = 2;
    static constexpr float kBackdropAlpha = 197.0f / 255.0f;

    std::array<std::shared_ptr<Sprite>, 3> PropSprites;
    Ref<Animator> m_Animator;
    const std::string_view animShow = "Show";
    const std::string_view animHide = "Hide";
    Ref<Button> btnFree;
    Ref<Button> btnBuy;
    Ref<Image> imageProps;
    Ref<Text> textPrice;
    Ref<Text> textCoinCount;
    Ref<Text> textBuyPrice;  // the buy button's label: the price of the booster on offer
    Ref<Image> imagePanelBG;
    int currentPropIndex = -1;
    int currentPropPrice = 0;

    // The coins three of `booster` cost.
    static int PriceOf(int booster) { return booster == 1 ? 500 : 400; }

    using BaseUIPanel::Show;
    void Show(int i);
    void Hide();
    void OnClose() override;
    void RefreshView() override;
    void OnBuy();
    UIType GetUIType() const override { return UIType::BuyBeforeItem; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFree();
    void OnVideoCompleted();
    void GoToShop();
    void WriteCoins(const Ref<Text>& text) const;

    VideoCompletion videoCompletion_;
};

}  // namespace crumble
