// Time bombs: one step down per player move.
#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/PiecePictures.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"

namespace crumble {
namespace {

// The bomb's digit: the first child three levels down from the piece.
SpriteRenderer* Digit(const Item& bomb) {
    const Transform* at = &bomb.transform();
    for (int level = 0; level < 3; ++level) {
        if (at->childCount() == 0) return nullptr;
        at = at->GetChild(0);
    }
    return at->gameObject().GetComponent<SpriteRenderer>();
}

}  // namespace

void Board::UpdateTimebomb() {
    for (const Ref<Node>& cell : nodes) {
        Item* bomb = cell ? cell->item.get() : nullptr;
        if (!bomb || !bomb->IsTimebomb() || bomb->timebombNumber <= 0) continue;
        --bomb->timebombNumber;
        if (SpriteRenderer* digit = Digit(*bomb))
            digit->SetSprite(
                PictureAt(Numbered(Configure::timebombNumberPrefix, bomb->timebombNumber)));
    }
}

}  // namespace crumble
