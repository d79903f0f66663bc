#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Board;
class Button;
class GameObject;
class Image;
class Text;
class Transform;

// The continue offer: when a level runs out of moves or seconds, or a time
// bomb goes off, a word says so and 2.5 s later this panel offers to go on for
// coins. Each offer in the same level costs more; closing it without buying
// opens the fail panel.
class UIOutOfMove : public Behaviour {
public:
    static constexpr std::string_view kWordNoMoreMove = "Textures/word/word_no_more_move";
    static constexpr std::string_view kWordNoMoreTime = "Textures/word/word_no_more_time";
    static constexpr double kOpenDelay = 2.5;
    static constexpr double kCloseDelay = 0.1;  // after a purchase
    static constexpr double kSlideSeconds = 0.6;
    static constexpr float kOpenBackdropAlpha = 0.75f;
    static constexpr float kCreatedBackdropAlpha = 197.0f / 255.0f;
    static constexpr int kContinueMoves = 5;
    static constexpr int kContinueSeconds = 20;

    UIOutOfMove();

    Ref<Board> board;
    Ref<Image> imagePanelBackground;
    Ref<GameObject> panelRaycastMask;
    Ref<GameObject> contentGo;
    Ref<Transform> startPosTrans;
    Ref<Transform> endPosTrans;
    Ref<Button> btnClose;
    Ref<Button> btnBuy;
    Ref<Text> textPirce;
    Ref<Text> textCoinCount;
    Ref<Button> btnWatchVideo;
    Ref<Image> imageOutOfMove;
    Ref<Image> imageOutOfTime;
    Ref<Image> imageContentOutOfMove;
    Ref<Image> imageContentOutOfTime;
    Ref<Text> textDefuse;   // "Content/TextDefuse": what a continue buys after a time bomb
    int outOfMoveTime = 0;  // offers opened in this level

    // The moves ran out (a monster at the top sets them to 0), or a time bomb
    // went off: the word now, the offer 2.5 s later.
    void Show();
    // A timed level ran out of seconds.
    void ShowNoMoreTime();
    // The opening: the next price of the ladder, the backdrop and the dialog.
    void Show2();
    // The buy button.
    void OnBuy();
    // The close button, and 0.1 s after a purchase.
    void OnClose();
    void RefreshView();

    // The price the buy button shows (what a purchase charges).
    int Price() const;
    // The price of the n-th offer of a level (n from 1).
    static int PriceOfOffer(int offer);
    // A failure has been reported and its offer has not yet closed: another
    // report meanwhile is the same failure seen twice and is dropped.
    bool Reported() const { return reported_; }
    bool Closing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Cause { Moves, Time };
    Board* TheBoard();
    void FindParts();
    void Report(Cause cause);
    // The title names the cause; the content what a continue buys.
    void ShowPictures();
    // The level cannot go on: a spent time bomb, no move, or no second left.
    static bool Stopped(const Board& on);
    static void Mend(Board& on);
    void Closed();
    void SetMask(bool shown);

    Cause cause_ = Cause::Moves;
    bool reported_ = false;
    bool bought_ = false;   // a purchase waits for its close
    bool closing_ = false;  // the panel is animating out
};

}  // namespace crumble
