/*
 * Draws the frame around the playable cells, one tile at a time. Each side of a playable tile is
 * open when the neighbour there is neither light nor dark, and only open sides get pieces. The top
 * and bottom sides place the corners and the horizontal lines, while the left and right sides add
 * just the vertical lines that no corner covers. Neighbours are read through the board, so their
 * types must be set before SetBoard runs.
 */
#include "pieces/Tile.h"

#include <string>

#include "board/Board.h"
#include "pieces/Node.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"
#include "services/ResMgr.h"

namespace crumble {

bool Tile::NoTile() const {
    return type == TileType::None || type == TileType::PassThrough;
}

bool Tile::TileNode(const Node* check) {
    return check && (check->type == TileType::LightTile || check->type == TileType::DarkTile);
}

// Rows grow downwards, so di = -1 is the cell above, although the frame offsets use y upwards. A
// position without a node counts as not playable.
bool Tile::Playable(int di, int dj) const {
    const Node* cell = node.get();
    if (!cell || !cell->board) return false;
    return TileNode(cell->board->GetNode(cell->i + di, cell->j + dj));
}

void Tile::SetBoard() {
    SetTopBoard();
    SetLeftBoard();
    SetBottomBoard();
    SetRightBoard();
}

// The left and right halves are chosen separately, and the diagonal is tested first because it
// wins over the side neighbour. With the cell above empty, a playable upper left gives an inner
// corner at (-0.3, 0.95); otherwise a playable left gives a line at (-0.32, 0.675), and neither
// gives an outer corner at (-0.36, 0.36).
void Tile::SetTopBoard() {
    if (NoTile() || Playable(-1, 0)) return;
    if (Playable(-1, -1))
        InstantiateBoardBar(mapBarInner3, -innerPosOffset, innerPosition);
    else if (Playable(0, -1))
        InstantiateBoardBar(mapBarLine1, -lineBarOffset, lineBarPosition);
    else
        InstantiateBoardBar(mapBarOut0, -outBarPosition, outBarPosition);
    if (Playable(-1, 1))
        InstantiateBoardBar(mapBarInner2, innerPosOffset, innerPosition);
    else if (Playable(0, 1))
        InstantiateBoardBar(mapBarLine1, lineBarOffset, lineBarPosition);
    else
        InstantiateBoardBar(mapBarOut1, outBarPosition, outBarPosition);
}

void Tile::SetBottomBoard() {
    if (NoTile() || Playable(1, 0)) return;
    if (Playable(1, -1))
        InstantiateBoardBar(mapBarInner0, -innerPosOffset, -innerPosition);
    else if (Playable(0, -1))
        InstantiateBoardBar(mapBarLine3, -lineBarOffset, -lineBarPosition);
    else
        InstantiateBoardBar(mapBarOut3, -outBarPosition, -outBarPosition);
    if (Playable(1, 1))
        InstantiateBoardBar(mapBarInner1, innerPosOffset, -innerPosition);
    else if (Playable(0, 1))
        InstantiateBoardBar(mapBarLine3, lineBarOffset, -lineBarPosition);
    else
        InstantiateBoardBar(mapBarOut2, outBarPosition, -outBarPosition);
}

// Each half gets a line only if the edge runs on straight. If the cell above is not playable,
// SetTopBoard has drawn the corner; if the upper left is playable too, that tile's SetBottomBoard
// draws the inner corner.
void Tile::SetLeftBoard() {
    if (NoTile() || Playable(0, -1)) return;
    if (!Playable(-1, -1) && Playable(-1, 0))
        InstantiateBoardBar(mapBarLine0, -lineBarPosition, lineBarOffset);
    if (!Playable(1, -1) && Playable(1, 0))
        InstantiateBoardBar(mapBarLine0, -lineBarPosition, -lineBarOffset);
}

void Tile::SetRightBoard() {
    if (NoTile() || Playable(0, 1)) return;
    if (!Playable(-1, 1) && Playable(-1, 0))
        InstantiateBoardBar(mapBarLine2, lineBarPosition, lineBarOffset);
    if (!Playable(1, 1) && Playable(1, 0))
        InstantiateBoardBar(mapBarLine2, lineBarPosition, -lineBarOffset);
}

void Tile::InstantiateBoardBar(std::string_view barName, float x, float y) {
    const auto prefab =
        ResMgr::Load<ObjectTemplate>(std::string(Configure::TileBar) + std::string(barName));
    if (!prefab) return;  // the loader has said which
    GameObject* bar = prefab->Instantiate();
    bar->SetName(std::string(barName));
    bar->transform().SetPosition(transform().position() + Vector3{x, y, 0});
    bar->transform().SetParent(&transform(), true);
    SetBoardRendererOrder(*bar);
}

void Tile::SetBoardRendererOrder(GameObject& go) {
    if (auto* renderer = go.GetComponent<SpriteRenderer>()) {
        renderer->SetSortingLayerName("Default");
        renderer->SetSortingOrder(0);
    }
}

}  // namespace crumble
