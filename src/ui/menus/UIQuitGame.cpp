/*
 * Pops the quit question in when shown and wires its two buttons in Awake; a button whose part is
 * missing is skipped, so the panel still works without it.
 */
#include "ui/menus/UIQuitGame.h"

#include "platform/app/App.h"
#include "platform/ui/Button.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/PanelPopIn.h"

namespace crumble {

void UIQuitGame::Show() {
    PopIn(*this);
}

void UIQuitGame::Awake() {
    BaseUIPanel::Awake();
    btnQuit = FindPart<Button>(transform(), "Content/ButtonQuit");
    if (btnQuit) btnQuit->onClick().AddListener(*this, [] { App::Current().Quit(); });
    btnStay = FindPart<Button>(transform(), "Content/ButtonStay");
    if (btnStay) btnStay->onClick().AddListener(*this, [this] { OnClose(); });
}

}  // namespace crumble
