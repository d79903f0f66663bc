#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Board;
class Button;
class GameObject;
class GiftBox;
class Image;
class ParticleSystem;
class Text;
class UIPause;

// The play screen's bottom bar: the score bar with its three star marks, the
// magic tools' charge meter with its spinning centre, the gift-box button and
// a second pause button.
class UIBottom : public Behaviour {
public:
    static constexpr float kScoreBarFillRate = 0.25f;  // bar a second
    static constexpr float kChargeMeterFillRate = 1;   // meter a second
    static constexpr int kGiftVideoTag = 1;
    static constexpr int kGiftCoins = 30;

    Ref<UIPause> pauseUI;
    Ref<Button> btnPause;
    Ref<Button> btnGiftbox;
    Ref<GiftBox> giftBox;
    Ref<Text> textTipCoin;
    Ref<Image> imageTipText;
    Ref<Image> imageMagicToolLock;
    Ref<Board> board;

    Ref<Image> progressBarScore;
    float percentOffest = 0;
    float progressBarScoreEndFillAmount = 0.728f;
    float percent = 0;
    float progressBarShowPercent = 0;
    Ref<Image> imageStar1;
    Ref<Image> imageStar2;
    Ref<Image> imageStar3;
    float star1Percent = 1;
    float star2Percent = 1;
    float star3Percent = 1;

    Ref<Image> imageMagicToolProgress;
    float magicToolProgressFillAmountAdd = 0;
    Ref<GameObject> effectCenter;
    float fxRotateSpeed = 360;
    Ref<ParticleSystem> effectChargeHit;

    // p is score / target score; aims the score bar at its fill for p.
    void SetPercent(float p);
    // A charge flight has reached the meter.
    void OnHit();
    void SetGiftbox(GiftBox* box);
    // The gift button: opens the box, only while the board waits for a swap.
    void OnGiftBox();
    // A gift box that pays coins: the tip shows and the coins are saved.
    void ShowCoinTip();
    void OnPause();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GrowScoreBar(float frame);
    void PassStarMarks(float fill);
    void DrainChargeMeter(float frame);
    void OnVideoCompleted();

    VideoCompletion videoCompletion_;
};

}  // namespace crumble
