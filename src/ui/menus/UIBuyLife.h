#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Button;
class Text;
class Transform;

// Sells one life for 900 coins, or gives one for a rewarded video. At full
// lives, or short of coins, its button leads to the shop instead.
class UIBuyLife : public BaseUIPanel {
public:
    static constexpr int kLifePrice = 900;
    static constexpr int kVideoTag = 3;
    static constexpr std::string_view strBuy = "Buy 900";
    static constexpr std::string_view strFull = "OK";

    Ref<Button> button;
    Ref<Text> textButtonContent;
    Ref<Button> btnAD;
    Ref<Transform> transNoAdPos;

    void Show() override;
    UIType GetUIType() const override { return UIType::BuyLife; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool OffersVideo();
    void OnMainButton();
    void OnVideo();
    void OnVideoCompleted();

    VideoCompletion videoCompletion_;
};

}  // namespace crumble
