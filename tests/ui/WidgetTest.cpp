/*
 * Drives the small interface widgets in a headless app and checks what they show after a given
 * number of frames. Each test builds the objects a widget expects by hand, adds the widget last,
 * calls it or sends it pointer events, then steps the app and reads colours, positions, sprites
 * and texts. Time passes by frames, so half a second is half of the frames per second, and a check
 * one frame before or after a deadline pins the timing down. Two fixtures add the setup shared by
 * the button and the coin counter tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PanelFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "ui/framework/EXButton.h"
#include "ui/framework/ExPanel.h"
#include "ui/framework/ExToggle.h"
#include "ui/framework/FloatCoin.h"
#include "ui/framework/FreeCoinItem.h"
#include "ui/framework/TipText.h"
#include "ui/framework/UICanvasLoading.h"
#include "ui/framework/UUIEventListener.h"

namespace crumble::test {
namespace {

using WidgetTest = PanelFixture;

constexpr int kFramesPerSecond = App::kFramesPerSecond;

// A panel root with its backdrop image and its content.
ExPanel& MakePanel(bool fade) {
    // The backdrop and the content exist before ExPanel is added. The tests use its m_contentTrans
    // without setting it, so the panel has to find the child itself.
    GameObject* root = GameObject::Create("Panel");
    root->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    GameObject* content = GameObject::Create("Content");
    content->transform().SetParent(&root->transform());
    ExPanel* panel = root->AddComponent<ExPanel>();
    panel->FadePanel = fade;
    return *panel;
}

TEST_F(WidgetTest, APanelFadesItsBackdropOnlyWhenAskedTo) {
    // The plain panel is the control: its backdrop keeps the white, opaque colour from MakePanel
    // through both Show and Hide.
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "fading" : "not fading");
        ExPanel& panel = MakePanel(fade);
        Image& backdrop = *panel.GetComponent<Image>();
        panel.Show();
        app().RunFrames(kFramesPerSecond / 2);
        EXPECT_FLOAT_EQ(backdrop.color().a, fade ? ExPanel::kBackdropAlpha : 1.0f);
        EXPECT_FLOAT_EQ(backdrop.color().r, fade ? 0.0f : 1.0f);
        panel.Hide();
        app().RunFrames(kFramesPerSecond / 2);
        EXPECT_FLOAT_EQ(backdrop.color().a, fade ? 0.0f : 1.0f);
    }
}

TEST_F(WidgetTest, APanelSlidesInAndOutAndIsWholeAgainAfterItsFade) {
    ExPanel& panel = MakePanel(true);
    Transform& content = *panel.m_contentTrans;
    // Only the y of the offset reaches the content: 300 is applied, while the 5 for x is dropped.
    panel.Show({5, 300, 7});
    app().RunFrames(kFramesPerSecond);
    EXPECT_FLOAT_EQ(content.localPosition().y, 300);
    EXPECT_FLOAT_EQ(content.localPosition().x, 0);

    int completed = 0;
    panel.Hide({0, -900, 0}, [&completed] { ++completed; });
    // MakePanel adds no CanvasGroup, so the panel must have added one itself for the fade.
    CanvasGroup* group = content.gameObject().GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // A quarter of a second in, the fade is under way and the callback has not run; three quarters
    // in, it has run exactly once.
    app().RunFrames(kFramesPerSecond / 4);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_EQ(completed, 0);
    app().RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(content.localPosition().y, -900);
    EXPECT_FLOAT_EQ(group->alpha(), 1);  // shows whole when it opens again
}

// Sends presses through the button's event listener, the way a pointer would. The base fixture is
// built first, so the app exists when the constructor creates objects, and the pictures are ready
// because member initialisers run before the constructor's body.
class ButtonTest : public PanelFixture {
protected:
    ButtonTest() {
        GameObject* object = GameObject::Create("SoundSwitch");
        image_ = object->AddComponent<Image>();
        object->AddComponent<Button>();
        button_ = object->AddComponent<EXButton>();
        // The pair is the resting picture, then the pressed one; OffSpriteSwap uses the same
        // order.
        button_->OnSpriteSwap = {onRest, onPressed};
    }
    EXButton& button() { return *button_; }
    const std::shared_ptr<Sprite>& Shown() const { return image_->sprite(); }
    void Press() { Relay().OnPointerDown(data_); }
    void Release() { Relay().OnPointerUp(data_); }
    void Leave() { Relay().OnPointerExit(data_); }

    // The pixels do not matter: the tests compare the pointers, so each picture needs to be just a
    // distinct sprite.
    static std::shared_ptr<Sprite> Picture(std::string name) {
        return Sprite::FromPixels(PixelBuffer(2, 2), std::move(name));
    }
    std::shared_ptr<Sprite> onRest = Picture("on");
    std::shared_ptr<Sprite> onPressed = Picture("on pressed");
    std::shared_ptr<Sprite> offRest = Picture("off");
    std::shared_ptr<Sprite> offPressed = Picture("off pressed");

private:
    UUIEventListener& Relay() { return UUIEventListener::Get(button_->gameObject()); }
    Image* image_ = nullptr;
    EXButton* button_ = nullptr;
    PointerEventData data_;
};

// Two full clicks go round the cycle: on pressed, off, off pressed, on. The state flips on
// release, not on press.
TEST_F(ButtonTest, EachReleaseShowsTheOtherStatesRestAndFlipsIt) {
    button().OffSpriteSwap = {offRest, offPressed};
    Press();
    EXPECT_TRUE(button().inDown);
    EXPECT_EQ(Shown(), onPressed);
    Release();
    EXPECT_TRUE(button().buttonOff);
    EXPECT_EQ(Shown(), offRest);
    Press();
    EXPECT_EQ(Shown(), offPressed);
    Release();
    EXPECT_FALSE(button().buttonOff);
    EXPECT_EQ(Shown(), onRest);
}

TEST_F(ButtonTest, WithoutOffPicturesAButtonReturnsToItsOnRest) {
    Press();
    Release();
    // The state still flips to off; just the picture falls back to the on pair, for rest and for
    // the next press.
    EXPECT_TRUE(button().buttonOff);
    EXPECT_EQ(Shown(), onRest);
    Press();
    EXPECT_EQ(Shown(), onPressed);
}

TEST_F(ButtonTest, LeavingWhilePressedKeepsTheState) {
    button().OffSpriteSwap = {offRest, offPressed};
    Press();
    // Leaving ends the press without a flip and brings back the resting picture of the current
    // state, so the later release finds no press to complete.
    Leave();
    EXPECT_FALSE(button().inDown);
    EXPECT_FALSE(button().buttonOff);
    EXPECT_EQ(Shown(), onRest);
    Release();  // no press before it: nothing
    EXPECT_FALSE(button().buttonOff);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresThePointer) {
    button().SetInteractable(false);
    Press();
    Release();
    EXPECT_FALSE(button().inDown);
    EXPECT_FALSE(button().buttonOff);
    // No picture was set by hand and none by the ignored events, so the image is still empty.
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ButtonTest, TheOffStateCanBeSetBeforeTheButtonWakes) {
    GameObject* object = GameObject::Create("Late");
    // Deactivated before the widget is added, so its wake-up has not run and SetOffSprite has to
    // reach the image without it.
    object->SetActive(false);
    Image* image = object->AddComponent<Image>();
    object->AddComponent<Button>();
    EXButton* late = object->AddComponent<EXButton>();
    late->OffSpriteSwap = {offRest, offPressed};
    late->SetOffSprite();
    EXPECT_TRUE(late->buttonOff);
    // Expects the pressed picture of the off pair here, not its resting one.
    EXPECT_EQ(image->sprite(), offPressed);
}

TEST_F(WidgetTest, ATabShowsOneOfItsTwoPictures) {
    GameObject* tab = GameObject::Create("Tab");
    // The children carry the names the toggle looks for and are in place before it is added.
    for (const char* name : {"ToggleOn", "ToggleOff"}) {
        GameObject::Create(name)->transform().SetParent(&tab->transform());
    }
    ExToggle* toggle = tab->AddComponent<ExToggle>();
    toggle->ToggleOn();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(toggle->goToggleOn->activeSelf());
    EXPECT_FALSE(toggle->goToggleOff->activeSelf());
    toggle->ToggleOff();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(toggle->goToggleOn->activeSelf());
    EXPECT_TRUE(toggle->goToggleOff->activeSelf());
}

class CoinCounterTest : public PanelFixture {
protected:
    // The text child is made before FloatCoin, which has to find it for its textNumber.
    CoinCounterTest() {
        GameObject* object = GameObject::Create("FloatCoin");
        GameObject* text = GameObject::Create("TextNumber");
        text->transform().SetParent(&object->transform());
        text->AddComponent<Text>();
        coin_ = object->AddComponent<FloatCoin>();
        app().Frame();  // its first frame: 30, scaled to nothing
    }
    FloatCoin& coin() { return *coin_; }
    std::string Shown() const { return coin_->textNumber->text(); }
    // The numbers shown, one per step, until the count ends.
    std::vector<int> CountTo(int target) {
        // The first entry is read after NumberTo returns, as the first step happens inside that
        // call. Later frames add an entry when the number changes, so the starting number is not
        // in the list unless nothing moved. The cap of sixty seconds of frames ends the loop if
        // the count never does.
        std::vector<int> steps;
        coin_->NumberTo(target);
        steps.push_back(coin_->m_Number);
        for (int frame = 0; coin_->inNumberUpCoroutine && frame < 60 * kFramesPerSecond; ++frame) {
            app().Frame();
            if (coin_->m_Number != steps.back()) steps.push_back(coin_->m_Number);
        }
        return steps;
    }

private:
    FloatCoin* coin_ = nullptr;
};

TEST_F(CoinCounterTest, ItStartsAtThirtyAndCountsUpInFifteenthsEndingExactly) {
    EXPECT_EQ(coin().GetCurrentNumber(), FloatCoin::kStartNumber);
    EXPECT_EQ(Shown(), "30");
    EXPECT_FLOAT_EQ(coin().transform().localScale().x, 0);

    coin().SetNumber(47);
    // The step is a fifteenth of the gap to the target: (94 - 47) / 15 = 3 in whole numbers.
    // Fifteen steps reach 92, and the last is cut to 2 so as not to overshoot.
    const std::vector<int> steps = CountTo(94);
    EXPECT_EQ(steps.front(), 50);  // 47 / 15 = 3, the first step within the call
    EXPECT_EQ(steps.back(), 94);
    EXPECT_EQ(steps.size(), 16u);  // fifteen steps of 3, then the last 2
    EXPECT_EQ(Shown(), "94");

    coin().SetNumber(30);
    // The gap of 10 divided by 15 is 0, so the step is raised to 1 and the count runs 31 to 40.
    EXPECT_EQ(CountTo(40).size(), 10u);              // steps of 1
    EXPECT_EQ(CountTo(12), (std::vector<int>{40}));  // lower: ends at once
    EXPECT_EQ(Shown(), "40");
}

TEST_F(CoinCounterTest, StepsComeATenthOfASecondApart) {
    coin().SetNumber(0);
    coin().NumberTo(3);
    // The first step comes with the call, so the next is due a tenth of a second later: still 1 on
    // the frame before, 2 on the frame itself.
    EXPECT_EQ(coin().m_Number, 1);
    app().RunFrames(kFramesPerSecond / 10 - 1);
    EXPECT_EQ(coin().m_Number, 1);
    app().Frame();
    EXPECT_EQ(coin().m_Number, 2);
}

TEST_F(CoinCounterTest, DoublingTwiceInARowDoublesOnce) {
    coin().SetNumber(30);
    coin().NumberX2();
    coin().NumberX2();
    // Five seconds are ample: a gap of 30 gives steps of 2, fifteen of them a tenth of a second
    // apart. If the second call had counted, the number would pass 60.
    app().RunFrames(5 * kFramesPerSecond);
    EXPECT_EQ(coin().m_Number, 60);
    coin().SetNumber(0);
    // Twice nothing is nothing, so there is no gap to count and no count may be left running.
    coin().NumberX2();
    EXPECT_FALSE(coin().inNumberUpCoroutine);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(CoinCounterTest, ItFliesToItsTargetGrowingIn) {
    GameObject* target = GameObject::Create("CoinTarget");
    target->transform().SetPosition({120, -40, 0});
    coin().target = &target->transform();
    coin().MoveTo();
    // One frame beyond the second, so that the flight has surely ended. The scale grows from the 0
    // it had after the first frame.
    app().RunFrames(kFramesPerSecond + 1);
    EXPECT_FLOAT_EQ(coin().transform().position().x, 120);
    EXPECT_FLOAT_EQ(coin().transform().position().y, -40);
    EXPECT_FLOAT_EQ(coin().transform().localScale().x, 1);
}

TEST_F(WidgetTest, ATipFloatsUpInViewWaitsAndFloatsOutOfIt) {
    GameObject* object = GameObject::Create("Tip");
    Text* tip = object->AddComponent<Text>();
    tip->SetColor({1, 0.8f, 0, 1});
    object->transform().SetLocalPosition({0, 10, 0});
    TipText* flyer = object->AddComponent<TipText>();
    flyer->FlyTo(*tip);
    // FlyTo clears the alpha at once and leaves the colour itself alone.
    EXPECT_FLOAT_EQ(tip->color().a, 0);
    EXPECT_FLOAT_EQ(tip->color().g, 0.8f);
    // The tip rises 50 in each half-second flight: from 10 to 60 here, and from 60 to 110 on the
    // way out.
    app().RunFrames(kFramesPerSecond / 2 + 1);
    EXPECT_FLOAT_EQ(tip->color().a, 1);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 60);
    app().RunFrames(kFramesPerSecond - 2);  // the second's stay
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 60);
    EXPECT_FLOAT_EQ(tip->color().a, 1);
    // The three runs add up to one frame more than two seconds: half in, one waiting, half out.
    app().RunFrames(kFramesPerSecond / 2 + 2);
    EXPECT_FLOAT_EQ(tip->color().a, 0);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 110);
    // The tip ends transparent but still active; hiding or destroying it is left to its owner.
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(WidgetTest, AFreeCoinGiftAddsThirtyEachTakeAndGoesSixSecondsLater) {
    TempFolder data;
    GameObject::Create("GameDataManager")
        ->AddComponent<GameDataManager>(
            GameDataManager::Setup{data.path(), "abcdefghijklmnopqrstuvwxyzabcdef", {}});
    GameDataManager& player = *GameDataManager::Instance();
    // The balance is compared with this reading, so the test does not depend on how many coins a
    // new player has.
    const int before = player.CoinCount();
    GameObject* object = GameObject::Create("FreeCoin");
    FreeCoinItem* gift = object->AddComponent<FreeCoinItem>();
    gift->GetFreeCoin();
    app().RunFrames(kFramesPerSecond);
    gift->GetFreeCoin();  // still there: it gives again
    EXPECT_EQ(player.CoinCount(), before + 2 * FreeCoinItem::kCoins);
    const Ref<GameObject> kept(object);
    // One second has passed, so this stops two frames short of six and the next two reach it. The
    // second take at one second did not put the end off.
    app().RunFrames(5 * kFramesPerSecond - 2);
    EXPECT_TRUE(kept);
    app().RunFrames(2);
    EXPECT_FALSE(kept);
}

TEST_F(WidgetTest, TheLoadingOverlayOutlivesTheSceneUntilItCloses) {
    GameObject* overlay = GameObject::Create("CanvasLoading");
    UICanvasLoading* loading = overlay->AddComponent<UICanvasLoading>();
    const Ref<GameObject> kept(overlay);
    EXPECT_TRUE(overlay->persistent());
    // No frame is run after Close, so the overlay must be destroyed within the call itself.
    loading->Close();
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace crumble::test
