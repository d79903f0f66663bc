#include "board/Board.h"
#include "ui/ingame/UINewbieHelp.h"

// The tutorial overlay belongs to the play screen; the pieces and the board's
// input reach it through the board, which found it in the scene.

namespace crumble {

bool Board::NewbieHelpClickedMagic() const {
    return newbieHelpUI && newbieHelpUI->clickedMagic;
}

void Board::CloseNewbieHelp() {
    if (newbieHelpUI) newbieHelpUI->Close();
}

}  // namespace crumble
