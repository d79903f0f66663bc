/*
 * Runs the paid continue offer from the report of a stopped level to its end. A report shows the
 * word and schedules Show2, which counts the offer, sets its price and slides the content in.
 * OnBuy charges the coins, mends the board and schedules OnClose, whose slide ends in Closed.
 * There the board itself decides: if it is still stopped the fail panel opens, otherwise play
 * resumes. The flag reported_ spans that whole path, while bought_ and closing_ keep the buy
 * button from acting twice.
 */
#include "ui/ingame/UIOutOfMove.h"

#include <charconv>
#include <string>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "services/Price.h"
#include "services/UIType.h"
#include "ui/framework/ExPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/ingame/UIFailed.h"
#include "ui/ingame/UITipWord.h"

namespace crumble {
namespace {

void SetShown(const Ref<Image>& picture, bool shown) {
    if (picture) picture->gameObject().SetActive(shown);
}

}  // namespace

// Report and OnBuy schedule these two through Invoke by name, so the strings here must match the
// ones passed there.
UIOutOfMove::UIOutOfMove() {
    BindCall("Show2", &UIOutOfMove::Show2);
    BindCall("OnClose", &UIOutOfMove::OnClose);
}

// Offers below 1 count as the first, since outOfMoveTime is 0 until the first opening. From the
// third on the price stays level: offer 5 costs the same as offer 3.
int UIOutOfMove::PriceOfOffer(int offer) {
    if (offer <= 1) return Price::OutOfMove1;
    return offer == 2 ? Price::OutOfMove2 : Price::OutOfMove3;
}

// Looked up on first need and kept. The result can still be null, so callers test it.
Board* UIOutOfMove::TheBoard() {
    if (!board) board = GameObject::FindObjectOfType<Board>();
    return board.get();
}

void UIOutOfMove::Awake() {
    TheBoard();
    imagePanelBackground = GetComponent<Image>();
    FindParts();
    if (imagePanelBackground) imagePanelBackground->SetColor({0, 0, 0, kCreatedBackdropAlpha});
    SetMask(false);
    if (btnClose) btnClose->onClick().AddListener(*this, [this] { OnClose(); });
    if (btnBuy) btnBuy->onClick().AddListener(*this, [this] { OnBuy(); });
    // The first offer keeps this text; Show2 writes the label only from the second offer on.
    if (textPirce) textPirce->SetText(std::to_string(Price::OutOfMove1));
    if (btnWatchVideo) {
        btnWatchVideo->SetInteractable(false);
        btnWatchVideo->gameObject().SetActive(false);
    }
    SetShown(imageContentOutOfMove, false);
}

void UIOutOfMove::FindParts() {
    const Transform& root = transform();
    if (Transform* mask = root.Find("PanelRaycastMask")) panelRaycastMask = &mask->gameObject();
    Transform* content = root.Find("Content");
    // Without "Content" the two slide markers stay empty as well, so the code that uses any of
    // these parts tests it first.
    if (!content) return;
    contentGo = &content->gameObject();
    startPosTrans = root.Find("StartPos");
    endPosTrans = root.Find("EndPos");
    btnClose = FindPart<Button>(*content, "ButtonClose");
    btnBuy = FindPart<Button>(*content, "ButtonBuy");
    if (btnBuy) textPirce = FindPart<Text>(btnBuy->transform(), "Price/Text");
    textCoinCount = FindPart<Text>(*content, "ButtonCoin/Text");
    btnWatchVideo = FindPart<Button>(*content, "ButtonWatchVideo");
    imageOutOfMove = FindPart<Image>(*content, "ImageTitleOutOfMove");
    imageOutOfTime = FindPart<Image>(*content, "ImageTitleOutOfTime");
    imageContentOutOfMove = FindPart<Image>(*content, "ImageContentOutOfMove");
    imageContentOutOfTime = FindPart<Image>(*content, "ImageContentOutOfTime");
    textDefuse = FindPart<Text>(*content, "TextDefuse");
}

void UIOutOfMove::Start() {
    RefreshView();
    // The coin label is read again on each refresh message, so it follows a balance that changes
    // while the panel is open.
    MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
}

void UIOutOfMove::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (textCoinCount && data) textCoinCount->SetText(std::to_string(data->CoinCount()));
}

// Reads the number back from the label, so the charge is what the player sees. A missing or empty
// label, or one that is not a whole number to its last character, such as "12a", falls back to the
// price for the current offer count.
int UIOutOfMove::Price() const {
    if (!textPirce) return PriceOfOffer(outOfMoveTime);
    const std::string& shown = textPirce->text();
    int price = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
    if (error != std::errc() || end != shown.data() + shown.size())
        return PriceOfOffer(outOfMoveTime);
    return price;
}

void UIOutOfMove::Show() {
    Board* owner = TheBoard();
    if (reported_) return;
    // The flag lives on the board and is set even when nothing could be sent, so a second failure
    // after a bought continue is not counted again while it stays set.
    if (owner && !owner->alreadyAnalyticsLevelFailed) {
        if (AndroidSDKManager* bridge = AndroidSDKManager::Instance())
            if (const auto* level = LevelLoader::Instance())
                bridge->AnalyticsLevelFailed(level->level);
        owner->alreadyAnalyticsLevelFailed = true;
    }
    Report(Cause::Moves);
}

void UIOutOfMove::ShowNoMoreTime() {
    TheBoard();
    if (reported_) return;
    Report(Cause::Time);
}

void UIOutOfMove::Report(Cause cause) {
    // Set before the delay starts, so a report arriving during the 2.5 s cannot schedule a second
    // opening.
    reported_ = true;
    cause_ = cause;
    if (const Board* owner = TheBoard(); owner && owner->tipWordUI)
        owner->tipWordUI->Show(cause == Cause::Moves ? kWordNoMoreMove : kWordNoMoreTime, 0);
    Invoke("Show2", kOpenDelay);
}

// Title and content may differ. A bomb reported through Show with 3 moves left gets the
// out-of-move title, but neither content picture, and the defuse text appears instead. When moves
// and seconds are both gone, the moves picture wins.
void UIOutOfMove::ShowPictures() {
    SetShown(imageOutOfMove, cause_ == Cause::Moves);
    SetShown(imageOutOfTime, cause_ == Cause::Time);
    // The content shows what a continue buys now.
    const Board* owner = TheBoard();
    const bool moves = owner && owner->moveLeft <= 0;
    const bool seconds = owner && owner->timeMode && owner->timeLeft <= 0 && !moves;
    SetShown(imageContentOutOfMove, moves);
    SetShown(imageContentOutOfTime, seconds);
    if (textDefuse) textDefuse->gameObject().SetActive(!moves && !seconds);
}

void UIOutOfMove::Show2() {
    gameObject().SetActive(true);
    // Counted before the price is looked up: the second opening raises this to 2 and so shows the
    // second price.
    ++outOfMoveTime;
    if (textPirce && outOfMoveTime >= 2)
        textPirce->SetText(std::to_string(PriceOfOffer(outOfMoveTime)));
    ShowPictures();
    RefreshView();
    if (contentGo && startPosTrans)
        contentGo->transform().SetLocalPosition(startPosTrans->localPosition());
    if (imagePanelBackground) {
        // The backdrop starts fully clear and darkens over the same 0.6 s as the slide, replacing
        // the tint set in Awake.
        imagePanelBackground->SetColor({0, 0, 0, 0});
        Tween::Fade(*imagePanelBackground, kOpenBackdropAlpha, kSlideSeconds);
    }
    if (contentGo && endPosTrans)
        Tween::LocalMoveY(contentGo->transform(), endPosTrans->localPosition().y, kSlideSeconds)
            .SetEase(Ease::OutQuint);
}

bool UIOutOfMove::Stopped(const Board& on) {
    return on.timeBombTimeOver || on.moveLeft <= 0 || (on.timeMode && on.timeLeft <= 0);
}

void UIOutOfMove::Mend(Board& on) {
    // Each cause that stops the level is mended, so a bought continue always
    // lets the level go on.
    on.timeBombTimeOver = false;
    // The causes are tested separately, so one purchase can mend several: a timed level with 0
    // moves and 0 seconds gets 5 moves and 20 seconds.
    if (on.moveLeft <= 0) on.SetMoveLeft(on.moveLeft + kContinueMoves);
    if (on.timeMode && on.timeLeft <= 0) on.SetTimeLeft(on.timeLeft + kContinueSeconds);
}

void UIOutOfMove::OnBuy() {
    // bought_ covers the 0.1 s between the charge and the scheduled close, and closing_ covers the
    // slide out, so a quick second tap is not charged.
    if (bought_ || closing_) return;
    Board* owner = TheBoard();
    GameDataManager* data = GameDataManager::Instance();
    if (!owner || !data) return;
    if (!Stopped(*owner)) {
        // Nothing stops the level: the offer closes for free and play resumes.
        OnClose();
        return;
    }
    const int price = Price();
    // A balance equal to the price is enough. With less, the store opens and this offer stays up,
    // so the player can come back to it.
    if (data->CoinCount() < price) {
        if (UIManager* registry = UIManager::Instance()) registry->ShowPanel(UIType::Store);
        return;
    }
    bought_ = true;
    data->SetCoinCount(data->CoinCount() - price);
    // Must come before the scheduled OnClose, because Closed asks Stopped again and would open the
    // fail panel on an unmended board.
    Mend(*owner);
    owner->swapLock = false;
    owner->state = GameState::WaitUserSwap;
    owner->findMatchesCauseBySwap = false;
    SetMask(true);
    Invoke("OnClose", kCloseDelay);
}

void UIOutOfMove::OnClose() {
    // After a purchase the player may tap close before the scheduled call arrives; whichever comes
    // second ends here if the slide is still running.
    if (closing_) return;
    // Closing blocks the buttons until the panel is gone.
    closing_ = true;
    SetMask(true);
    auto* panel = GetComponent<ExPanel>();
    // With no ExPanel or no start marker there is nothing to animate, so the closing work is done
    // at once.
    if (!panel || !startPosTrans) {
        Closed();
        return;
    }
    // The callback holds a Ref and tests it, since the panel may be gone by the time the slide
    // ends.
    const Ref<UIOutOfMove> self(this);
    panel->Hide(startPosTrans->localPosition(), [self] {
        if (self) self->Closed();
    });
}

void UIOutOfMove::Closed() {
    gameObject().SetActive(false);
    if (contentGo && startPosTrans)
        contentGo->transform().SetLocalPosition(startPosTrans->localPosition());
    // Mask and flags are reset before the board is looked at, so they are cleared on each way out
    // below.
    SetMask(false);
    bought_ = false;
    closing_ = false;
    Board* owner = TheBoard();
    if (!owner) return;
    if (Stopped(*owner)) {
        // Declined: the level stays failed, its clock stays stopped and
        // further reports are dropped, so no second offer or life follows.
        if (owner->failedUI) owner->failedUI->Show();
        return;
    }
    // Cleared only when the level can go on, which lets a later failure in the same level open the
    // next, dearer offer.
    reported_ = false;
    // Play resumes, also when the offer closed with nothing left to mend.
    if (owner->state == GameState::GameFailed) owner->state = GameState::WaitUserSwap;
    owner->stopTimer = false;
    owner->FindMatches();
}

void UIOutOfMove::SetMask(bool shown) {
    if (panelRaycastMask) panelRaycastMask->SetActive(shown);
}

}  // namespace crumble
