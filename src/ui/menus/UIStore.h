#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Button;
class GameObject;
class Text;
class Transform;

// The coin shop: a row per product of the product table, and 30 free coins
// for a rewarded video. On the map it is a page of the tab bar (below the
// bars, no close button); in a level, a dimmed pop-up with a close button.
// Real money buys nothing here: a row's request reaches the native layer,
// which starts no purchase.
class UIStore : public BaseUIPanel {
public:
    static constexpr int kVideoTag = 8;
    static constexpr int kMapSortingOrder = 40;
    static constexpr int kPlaySortingOrder = 80;
    static constexpr float kBackdropAlpha = 0.546875f;

    Ref<Button> btnFreeCoin;
    Ref<Text> textCoinCount;
    Ref<GameObject> goRawImage;
    Ref<Transform> TransTitle;

    void RefreshView() override;
    void BuyItem(std::string_view itemName);
    UIType GetUIType() const override { return UIType::Store; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool InPlay();
    void OnFreeCoin();
    void OnVideoCompleted();

    VideoCompletion videoCompletion_;
};

}  // namespace crumble
