#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "ui/ingame/UINewbieHelp.h"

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
    // Each panel of the play screen, as it is built, is looked up here.
    FindPanel(newbieHelpUI);
}

}  // namespace crumble
