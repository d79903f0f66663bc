#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/UIEvent.h"
#include "services/BoosterType.h"
#include "services/MessageCenter.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;

// The play screen's offer of three of an in-level tool for coins (or 30 free
// coins for a rewarded video), shown by the booster bar when a tool has run
// out. It is an object of the play scene, not a registry panel: it slides in
// and out and stays for the whole level.
class UIBuyProps : public Behaviour {
public:
    static constexpr int kBundle = 3;
    static constexpr int kVideoTag = 4;
    static constexpr float kBackdropAlpha = 0.75f;
    static constexpr double kSlideSeconds = 0.6;

    std::shared_ptr<Sprite> spriteSingleBooster;
    std::shared_ptr<Sprite> spriteBombBooster;
    std::shared_ptr<Sprite> spriteSameBooster;
    Ref<Image> imageBooster;
    Ref<Text> textMagicPrice;
    Ref<Text> txtCoinCount;
    Ref<GameObject> contentGo;
    Ref<Transform> startPosTrans;
    Ref<Transform> endPosTrans;
    Ref<Button> btnClose;
    Ref<Button> btnBuy;
    Ref<Button> btnFree;
    Ref<Button> btnBuyCoin;
    BoosterType currentBoosterType = BoosterType::None;
    int currentBoosterPrice = 0;
    // The booster bar redraws its stocks on this (a purchase, a video's coins).
    UIEvent<> onStocksChanged;

    void Show(BoosterType boosterType);
    void RefreshView();
    void OnBuy();
    void OnClose();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindParts();
    void WireButtons();
    void SlideIn();
    void OnFree();
    void OnVideoCompleted();

    VideoCompletion videoCompletion_;
    MessageCenter::ListenerId refresh_ = 0;
};

}  // namespace crumble
