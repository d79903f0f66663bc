#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "ui/ingame/Booster.h"
#include "ui/ingame/UIBottom.h"
#include "ui/ingame/UIFailed.h"
#include "ui/ingame/UINewbieHelp.h"
#include "ui/ingame/UIOutOfMove.h"
#include "ui/ingame/UIPause.h"
#include "ui/ingame/UIPopupTarget.h"
#include "ui/ingame/UITarget.h"
#include "ui/ingame/UITipWord.h"
#include "ui/ingame/UITop.h"
#include "ui/ingame/UIWin.h"

namespace crumble {
namespace {

// The first component of its kind in the scene, inactive objects included
// (the continue offer and the fail panel wait hidden until they are shown).
template <class Panel>
void FindPanel(Ref<Panel>& panel) {
    if (!panel) panel = GameObject::FindObjectOfType<Panel>(true);
}

}  // namespace

void Board::FindPanels() {
    // Every bar and panel of the play screen the board drives.
    FindPanel(boosterUI);
    FindPanel(winUI);
    FindPanel(targetUI);
    FindPanel(popupTargetUI);
    FindPanel(topUI);
    FindPanel(bottomUI);
    FindPanel(tipWordUI);
    FindPanel(pauseUI);
    FindPanel(outofmoveUI);
    FindPanel(failedUI);
    FindPanel(newbieHelpUI);
}

}  // namespace crumble
