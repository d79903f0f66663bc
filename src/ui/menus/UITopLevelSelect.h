#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/MessageCenter.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Button;
class Text;

// The map's top bar: the coin count with its shop button, the life purchase
// button and a free-coin button paid by a video (ten a day).
class UITopLevelSelect : public Behaviour {
public:
    static constexpr int kFreeCoinTag = 9;
    static constexpr int kFreeCoinVideosADay = 10;
    static constexpr int kFreeCoins = 100;

    Ref<Button> btnBuyLife;
    Ref<Button> btnBuyCoin;
    Ref<Button> btnFreeCoin;
    Ref<Text> txtCointCount;
    Ref<Button> btnSubmitScore;

    void RefreshView();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFreeCoin();
    void OnVideoCompleted();

    MessageCenter::ListenerId refresh_ = 0;
    VideoCompletion videoCompletion_;
};

}  // namespace crumble
