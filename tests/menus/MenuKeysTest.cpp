/*
 * Drives the Escape key through the menus: it closes open panels from the top down, returns from a
 * tab page to the map, and with nothing left to close brings up the quit panel. Each press goes
 * through injected input and whole frames, so the key handler is exercised as in a running app.
 */
#include <gtest/gtest.h>

#include "MetaPanelsFixture.h"
#include "platform/input/Input.h"
#include "ui/framework/ExToggle.h"
#include "ui/menus/UIBottomLevelSelect.h"
#include "ui/menus/UIMenuKeys.h"

namespace crumble::test {
namespace {

class MenuKeysTest : public MetaPanelsFixture {
protected:
    MenuKeysTest() { GameObject::Create("Keys")->AddComponent<UIMenuKeys>(); }
    // Press and release each get a frame, so a following call is seen as a new press and not as a
    // key still held.
    void Escape() {
        Input::InjectKeyDown(Key::Escape);
        app().Frame();
        Input::InjectKeyUp(Key::Escape);
        app().Frame();
    }
    UIBottomLevelSelect& TabBar() {
        GameObject* bar = GameObject::Create("BottomBar");
        // Inactive until the toggles array is filled, so that the bar wakes with its tabs in
        // place.
        bar->SetActive(false);
        auto* tabs = bar->AddComponent<UIBottomLevelSelect>();
        for (int i = 0; i < 3; ++i) {
            GameObject* tab = GameObject::Create("Tab", &bar->transform());
            GameObject::Create("ToggleOn", &tab->transform());
            GameObject::Create("ToggleOff", &tab->transform());
            tab->AddComponent<crumble::Button>();
            tabs->toggles[static_cast<std::size_t>(i)] = tab->AddComponent<ExToggle>();
        }
        bar->SetActive(true);
        return *tabs;
    }
};

TEST_F(MenuKeysTest, EscapeClosesThePanelsFromTheTopThenAsksToQuit) {
    panels().ShowPanel(UIType::GiftboxTip);
    app().Frame();
    player().SetLifeAmount(1);
    panels().ShowPanel(UIType::BuyLife);
    app().Frame();
    Escape();
    EXPECT_FALSE(IsOpen(UIType::BuyLife));
    EXPECT_TRUE(IsOpen(UIType::GiftboxTip));
    Escape();
    EXPECT_FALSE(IsOpen(UIType::GiftboxTip));
    // One press closes one panel: the press that closes the last of them must not also open the
    // quit panel.
    EXPECT_FALSE(IsOpen(UIType::QuitGame));
    Escape();
    EXPECT_TRUE(IsOpen(UIType::QuitGame));
    // Escape on the quit panel means staying: it closes and no quit is requested.
    Escape();  // Escape again stays
    EXPECT_FALSE(IsOpen(UIType::QuitGame));
    EXPECT_FALSE(app().quitRequested());
}

TEST_F(MenuKeysTest, TheQuitPanelStaysOrEndsTheRun) {
    Escape();
    GameObject* quit = panels().GetPanel(UIType::QuitGame);
    ASSERT_NE(quit, nullptr);
    Press(*quit, "Content/ButtonStay");
    app().Frame();
    EXPECT_FALSE(IsOpen(UIType::QuitGame));
    EXPECT_FALSE(app().quitRequested());
    Escape();
    // Fetched again because the panel was closed in between and the old pointer may no longer be
    // valid.
    quit = panels().GetPanel(UIType::QuitGame);
    ASSERT_NE(quit, nullptr);
    Press(*quit, "Content/ButtonQuit");
    EXPECT_TRUE(app().quitRequested());
}

TEST_F(MenuKeysTest, OnATabPageEscapeGoesBackToTheMap) {
    UIBottomLevelSelect& tabs = TabBar();
    tabs.OnToggleClick(UIBottomLevelSelect::kShopTab);
    app().Frame();
    ASSERT_TRUE(IsOpen(UIType::Store));
    Escape();
    EXPECT_FALSE(IsOpen(UIType::Store));
    // Closing the store alone would leave its tab selected, so the index and the map's toggle are
    // checked as well.
    EXPECT_EQ(tabs.currentToogleIndex, UIBottomLevelSelect::kMapTab);
    EXPECT_TRUE(tabs.toggles[UIBottomLevelSelect::kMapTab]->isOn);
    EXPECT_FALSE(IsOpen(UIType::QuitGame));
}

}  // namespace
}  // namespace crumble::test
