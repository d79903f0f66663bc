#pragma once

#include <array>
#include <string_view>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Animator;
class Board;
class Button;
class FloatCoin;
class GameObject;
class Image;
class Transform;

// The panel that closes a won level. Opening it commits the result at once
// (the stars saved, the next level unlocked when this was the newest, the
// level's coins added to the balance); then it reveals the stars one by one,
// opens the gift box, flies the coin award in and offers a video that doubles
// it. Quit goes back to the map, which then offers the next level.
class UIWin : public Behaviour, public AnimationEventReceiver {
public:
    static constexpr std::string_view kShowSound = "Sound/music_succ";
    static constexpr int kVideoTag = 10;
    static constexpr float kBackdropAlpha = 0.75f;
    static constexpr double kBackdropFade = 0.6;
    static constexpr double kStarGap = 0.3;
    static constexpr double kGiftGap = 0.15;
    static constexpr std::string_view kGiftboxName = "Giftbox";

    std::array<Ref<Image>, 3> stars;
    Ref<GameObject> fxSunShines;
    Ref<Animator> m_Animator;
    std::string_view animShow = "Show";
    std::string_view animHide = "Hide";
    std::string_view strStarAnim = "StarShowType2";
    Ref<GameObject> contentGo;
    Ref<Transform> transNoAdPos;
    Ref<GameObject> goGiftbox;
    Ref<FloatCoin> floatCoin;
    Ref<Button> btnQuit;
    Ref<Button> btnWatchVideo;
    Ref<Board> board;
    bool noAd = false;
    bool watchedVideo = false;

    UIWin();

    // The level is won: commits the result and opens the panel. Once per level.
    void Show();
    // The end of the show animation: the reveal of stars, gift and award.
    void OnFrameShowComplete();
    // The show animation's sun shine behind the stars.
    void PlayEffect();
    void OnWatchVideo();
    void OnVideoCompleted();
    void OnQuit();

    // The stars shown and saved: the board's count when the panel opened.
    int shownStars() const { return shownStars_; }
    // The coins the level added when the panel opened.
    int award() const { return award_; }
    bool shown() const { return shown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    void PlaceButtons();
    void CommitResult();
    void FadeBackdropIn();
    Routine Reveal();
    void ShowStar(int index);

    VideoCompletion videoCompletion_;
    int shownStars_ = 0;
    int award_ = 0;
    bool shown_ = false;
    bool quitting_ = false;
};

}  // namespace crumble
