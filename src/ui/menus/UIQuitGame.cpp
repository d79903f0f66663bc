#include "ui/menus/UIQuitGame.h"

#include "platform/app/App.h"
#include "platform/ui/Button.h"
#include "ui/framework/UIParts.h"

namespace crumble {

void UIQuitGame::Awake() {
    BaseUIPanel::Awake();
    btnQuit = FindPart<Button>(transform(), "Content/ButtonQuit");
    if (btnQuit) btnQuit->onClick().AddListener(*this, [] { App::Current().Quit(); });
}

}  // namespace crumble
