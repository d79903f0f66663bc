/*
 * Fills the world with a sheet of sprites and skeletons, so pictures can be seen beside their
 * neighbours. LayAll wraps each token grid in a short-lived Board, which puts down tiles, then
 * frame pieces, then whatever each token calls for. Bears, multi-picture pieces and animated
 * skeletons follow at fixed places below and beside the grids. Sprites go through Put, and the
 * sorting order given there ranks what covers what, from 0 for tiles and frames up to 11 for
 * locks.
 */
#include "tools/artgen/BoardSample.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble::art {
namespace {

constexpr float kCell = 2;  // world units between cell centres, as on the board

// One sample board: rows of cell tokens. "." is a hole; any other token is a
// playable cell, and its letter says what is laid on it:
//   1-6 plain piece   r/c/b row breaker, column breaker, bomb (colour by column)
//   R colour piece    s stone   h hard stone   m movable stone   o coconut
//   k chocolate       f fish    e egg          t time bomb       x monster
//   q cat             j jelly under a plain piece, J strong jelly
//   l lock, L double lock, y oil, Y thick oil, w moving oil, p carpet
//   X exit under a cat   P portal entrance   Q portal exit    _ empty tile
struct Sample {
    // Rows run downwards and may differ in length; a cell past the end of its row counts as a
    // hole.
    std::vector<std::string> rows;
    Vector2 origin;  // world position of cell (0, 0)
};

// Names the object after its picture's path and returns it, so callers can scale or turn it
// afterwards, as the bear and the road pieces need.
GameObject* Put(const std::string& path, Vector3 at, int order, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(path, parent);
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Resources::Load<Sprite>(path));
    renderer->SetSortingOrder(order);
    return object;
}

// Turns one Sample into sprites. It keeps only a reference, so the sample has to outlive it;
// LayAll uses each Board as a temporary while its sample vector is alive.
class Board {
public:
    explicit Board(const Sample& sample) : sample_(sample) {}

    // Indexes outside the grid are allowed and count as holes, because Frame asks about neighbours
    // beyond the edge. The signs are checked before the casts to size_t, where -1 would become a
    // huge index.
    bool Playable(int i, int j) const {
        if (i < 0 || j < 0 || i >= static_cast<int>(sample_.rows.size())) return false;
        const std::string& row = sample_.rows[static_cast<std::size_t>(i)];
        return j < static_cast<int>(row.size()) && row[static_cast<std::size_t>(j)] != '.';
    }
    // Columns go right and rows go down, so y falls as i grows: with origin (1.5, -1.5), cell (1,
    // 2) is centred at (5.5, -3.5).
    Vector3 Centre(int i, int j) const {
        return {sample_.origin.x + j * kCell, sample_.origin.y - i * kCell, 0};
    }

    // Tiles and frame pieces share sorting order 0, so that number does not rank them; separate
    // passes at least create every tile before the first frame piece.
    void Lay() {
        for (int i = 0; i < static_cast<int>(sample_.rows.size()); ++i) {
            for (int j = 0; j < static_cast<int>(sample_.rows[static_cast<std::size_t>(i)].size());
                 ++j) {
                if (!Playable(i, j)) continue;
                Put((i + j) % 2 == 0 ? "Textures/map/tile_light" : "Textures/map/tile_dark",
                    Centre(i, j), 0);
            }
        }
        for (int i = 0; i < static_cast<int>(sample_.rows.size()); ++i)
            for (int j = 0; j < static_cast<int>(sample_.rows[static_cast<std::size_t>(i)].size());
                 ++j)
                if (Playable(i, j)) Frame(i, j);
        for (int i = 0; i < static_cast<int>(sample_.rows.size()); ++i)
            for (int j = 0; j < static_cast<int>(sample_.rows[static_cast<std::size_t>(i)].size());
                 ++j)
                if (Playable(i, j))
                    Contents(
                        i, j,
                        sample_.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }

private:
    // x and y are offsets from the cell's centre in world units. They have to agree with the
    // anchors that FrameArt turns into pivots, such as (-0.32, 0.675) for lines and (-0.36, 0.36)
    // for outer corners, or the frame pieces no longer meet.
    void Bar(int i, int j, const char* name, float x, float y) {
        const Vector3 c = Centre(i, j);
        Put(std::string("Textures/map/") + name, {c.x + x, c.y + y, 0}, 0);
    }

    // The frame pieces of one cell, by the tile's side rules.
    void Frame(int i, int j) {
        // Each side is lined in halves, and each half is chosen from the neighbours at that end. A
        // lone cell has none, so it gets four outer corners and no straight pieces.
        const bool top = Playable(i - 1, j), bottom = Playable(i + 1, j);
        const bool left = Playable(i, j - 1), right = Playable(i, j + 1);
        const bool topLeft = Playable(i - 1, j - 1), topRight = Playable(i - 1, j + 1);
        const bool bottomLeft = Playable(i + 1, j - 1), bottomRight = Playable(i + 1, j + 1);
        if (!top) {
            // A playable cell up-left means the frame turns upwards here, so the inner corner wins
            // even when left is playable too. Otherwise a playable left neighbour continues the
            // straight line, and with neither the frame bends round this cell.
            if (topLeft)
                Bar(i, j, "map_bar_inner_3", -0.3f, 0.95f);
            else if (left)
                Bar(i, j, "map_bar_line_1", -0.32f, 0.675f);
            else
                Bar(i, j, "map_bar_outer_0", -0.36f, 0.36f);
            if (topRight)
                Bar(i, j, "map_bar_inner_2", 0.3f, 0.95f);
            else if (right)
                Bar(i, j, "map_bar_line_1", 0.32f, 0.675f);
            else
                Bar(i, j, "map_bar_outer_1", 0.36f, 0.36f);
        }
        if (!left) {
            // The vertical sides add only straight halves. If topLeft is playable, that cell draws
            // an inner corner reaching down this half; otherwise, if top is a hole, the outer
            // corner chosen above already bends down it.
            if (!topLeft && top) Bar(i, j, "map_bar_line_0", -0.675f, 0.32f);
            if (!bottomLeft && bottom) Bar(i, j, "map_bar_line_0", -0.675f, -0.32f);
        }
        if (!bottom) {
            if (bottomLeft)
                Bar(i, j, "map_bar_inner_0", -0.3f, -0.95f);
            else if (left)
                Bar(i, j, "map_bar_line_3", -0.32f, -0.675f);
            else
                Bar(i, j, "map_bar_outer_3", -0.36f, -0.36f);
            if (bottomRight)
                Bar(i, j, "map_bar_inner_1", 0.3f, -0.95f);
            else if (right)
                Bar(i, j, "map_bar_line_3", 0.32f, -0.675f);
            else
                Bar(i, j, "map_bar_outer_2", 0.36f, -0.36f);
        }
        if (!right) {
            if (!topRight && top) Bar(i, j, "map_bar_line_2", 0.675f, 0.32f);
            if (!bottomRight && bottom) Bar(i, j, "map_bar_line_2", 0.675f, -0.32f);
        }
    }

    void Piece(const std::string& name, Vector3 at) { Put("Textures/symbol/" + name, at, 3); }

    // Sorting orders stack a cell: carpet 1, jelly and portals 2, pieces 3, the countdown number
    // 4, the exit 5, moving oil 9, oil 10 and locks 11. Anything meant to lie under a piece needs
    // an order below 3.
    void Contents(int i, int j, char token) {
        const Vector3 at = Centre(i, j);
        const std::string colour = std::to_string(j % 6);
        // Plain pieces side by side never get the same number: a step right adds 3 modulo 6 and a
        // step down adds 1. Cell (1, 2) gives 7 + 6 = 13, so f1.
        const std::string plain = "f" + std::to_string((i * 7 + j * 3) % 6);
        switch (token) {
            case 'r':
                return Piece("row" + colour, at);
            case 'c':
                return Piece("col" + colour, at);
            case 'b':
                return Piece("bomb" + colour, at);
            case 'R':
                return Piece("same", at);
            case 's':
                // The column picks the variant, so a row of stones steps through all five
                // pictures; column 6 is back at stone2.
                return Piece("stone" + std::to_string(1 + j % 5), at);
            case 'h':
                Put("Sprites/hardstone" + std::to_string(1 + (i + j) % 9), at, 3);
                return;
            case 'm':
                return Piece("move_static_stone" + std::to_string(1 + j % 5), at);
            case 'o':
                return Piece("move_stone" + std::to_string(1 + j % 5), at);
            case 'k':
                return Piece("chocolate" + std::to_string(1 + j % 6), at);
            case 'f':
                return Piece("fish" + colour, at);
            case 'e':
                return Piece("egg" + colour, at);
            case 'x':
                return Piece("monster", at);
            case 'q':
                return Piece("f12", at);
            case '_':
                return;
            case 't': {
                Piece("timer_bomb" + colour, at);
                Piece("bomb_timer_frame", {at.x, at.y - 0.06f, 0});
                // The bomb at row 3, column 1 shows 3 + 12 + 1 = 16. DigitArt draws numbers only
                // up to 99, which limits how far out a time bomb can stand.
                Put("Textures/symbol/num" + std::to_string(3 + i * 4 + j), {at.x, at.y - 0.06f, 0},
                    4);
                return;
            }
            case 'j':
            case 'J':
                Put(std::string("Textures/symbol/jelly") + (token == 'J' ? "2" : "1"), at, 2);
                return Piece(plain, at);
            case 'l':
            case 'L':
                Piece(plain, at);
                Put(std::string("Textures/symbol/lock") + (token == 'L' ? "2" : "1"), at, 11);
                return;
            case 'y':
            case 'Y':
                Piece(plain, at);
                Put(std::string("Textures/symbol/oil") + (token == 'Y' ? "2" : "1"), at, 10);
                return;
            case 'w':
                Piece(plain, at);
                Put("Textures/symbol/moveoil" + std::to_string(1 + j % 3), at, 9);
                return;
            case 'p':
                Put("Textures/symbol/footcloth", at, 1);
                return Piece(plain, at);
            case 'X':
                Piece("f13", at);
                Put("Textures/map/map_exit", {at.x, at.y - 0.7f, 0}, 5);
                return;
            case 'P':
                Piece(plain, at);
                Put("Textures/map/map_portal_in", {at.x, at.y - 0.62f, 0}, 2);
                return;
            case 'Q':
                Piece(plain, at);
                Put("Textures/map/map_portal_out", {at.x, at.y + 0.62f, 0}, 2);
                return;
            default:
                // Tokens count from 1 but piece names from 0, so the character is shifted down by
                // one: '1' gives f0 and '6' gives f5.
                if (token >= '1' && token <= '6')
                    return Piece("f" + std::string(1, static_cast<char>(token - 1)), at);
                // An unlisted token still marks a playable cell, and it gets a plain piece.
                return Piece(plain, at);
        }
    }

    const Sample& sample_;
};

// Cells of a bear: it lies under jelly, scaled by the board's bear scale.
void Bear(Vector3 anchor, int rows, int columns) {
    GameObject* bear = Put("Textures/symbol/jellybear", {}, 1);
    const float sx = 0.325f, sy = 0.17f;
    if (rows < columns) {
        // The picture stands upright, so its length follows the longer side. At 1 x 2 cells the
        // scale is (0.325, 0.34), which makes the 394 x 753 pixel picture about 2 by 4 units at 64
        // pixels a unit; the quarter turn then makes it 4 wide and 2 high.
        bear->transform().SetLocalScale({sx * rows, sy * columns, 1});
        bear->transform().SetLocalEulerAngles({0, 0, 90});
    } else {
        bear->transform().SetLocalScale({sx * columns, sy * rows, 1});
    }
    // The anchor is the centre of the bottom-left cell and rows go up from it, unlike in Board.
    // For 4 rows and 2 columns at (33.5, -13.5) the bear's centre is (34.5, -10.5).
    bear->transform().SetPosition({anchor.x + columns * 0.5f * kCell - kCell * 0.5f,
                                   anchor.y + rows * 0.5f * kCell - kCell * 0.5f, 0});
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            Put("Textures/symbol/jelly1", {anchor.x + j * kCell, anchor.y + i * kCell, 0}, 2);
}

// The pieces made of several pictures: a cake, a firefly box, a basket, a road.
void Composites(Vector2 at) {
    // Listed row by row, so q % 2 is a quarter's column and q / 2 its row; reordering the names
    // would scatter the cake.
    const char* quarters[] = {"cake_left_top", "cake_right_top", "cake_left_bottom",
                              "cake_right_bottom"};
    for (int layers = 1; layers <= 3; ++layers) {
        // A cake is two cells, 4 units, wide, so this step leaves a gap of 0.6.
        const float x = at.x + (layers - 1) * 4.6f;
        for (int q = 0; q < 4; ++q) {
            Put("Textures/symbol/" + std::string(quarters[q]) + std::to_string(layers),
                {x + (q % 2) * kCell, at.y - (q / 2) * kCell, 0}, 3);
        }
    }
    for (int layers = 1; layers <= 9; layers += 2) {
        // Only odd counts are shown, and integer division turns 1 to 9 into slots 0 to 4. The
        // lights are separate pictures laid on one centre, so a box with 5 takes lights 1 to 5.
        const Vector3 box{at.x + 14 + (layers / 2) * 2.4f, at.y, 0};
        Put("Textures/symbol/symbol_firfly_box", box, 3);
        for (int k = 1; k <= layers; ++k)
            Put("Textures/symbol/firfly_light" + std::to_string(k), box, 4);
    }
    for (int stage = 1; stage <= 3; ++stage) {
        const Vector3 basket{at.x + 14 + (stage - 1) * 2.4f, at.y - kCell - 0.4f, 0};
        Put("Sprites/basket_frame", basket, 3);
        // The first number is one more than the second: stage 1 loads basket2_1 and stage 3 loads
        // basket4_3.
        Put("Sprites/basket" + std::to_string(stage + 1) + "_" + std::to_string(stage), basket, 4);
    }
    // A conveyor loop round a 2 x 3 block, turned as the board turns its pieces.
    struct Road {
        int i, j;
        const char* name;
        float angle;
    };
    // Unturned, the corner joins the top and left edges and the straight piece points left.
    // Turning anticlockwise, 90 joins left and bottom, 180 bottom and right, 270 right and top.
    // The upper straight piece at 180 points right, so the loop runs clockwise.
    const Road loop[] = {{0, 0, "map_road_angle", 180}, {0, 1, "map_road_bar", 180},
                         {0, 2, "map_road_angle", 90},  {1, 2, "map_road_angle", 0},
                         {1, 1, "map_road_bar", 0},     {1, 0, "map_road_angle", 270}};
    for (const Road& road : loop) {
        const Vector3 c{at.x + 27 + road.j * kCell, at.y - road.i * kCell, 0};
        Put(std::string(road.i + road.j == 0 ? "Textures/map/tile_light"
                                             : "Textures/map/tile_dark"),
            c, 0);
        Put(std::string("Textures/map/") + road.name, c, 2)
            ->transform()
            .SetLocalEulerAngles({0, 0, road.angle});
    }
}

// The special pieces as the board shows them: the skeleton in each skin,
// popping in and then breathing.
void Skeletons(Vector2 at) {
    const auto prefab = Resources::Load<ObjectTemplate>("Prefabs/SpineAnim/SpineSymbol");
    // Without the prefab this row stays empty and the rest of the sheet is unaffected.
    if (!prefab) return;
    const char* skins[] = {"row0", "col1", "bomb2", "row3", "col4", "bomb5", "same"};
    // The count has to match the number of skins listed above.
    for (int k = 0; k < 7; ++k) {
        GameObject* object = prefab->Instantiate();
        object->transform().SetPosition({at.x + k * 2.4f, at.y, 0});
        auto* skeleton = object->GetComponent<SkeletonAnimation>();
        if (!skeleton) continue;
        skeleton->skeleton().SetSkin(skins[k]);
        // Both animations go on track 0: create plays once, and normal is queued behind it and
        // loops.
        skeleton->state().SetAnimation(0, "create", false);
        skeleton->state().AddAnimation(0, "normal", true, 1);
    }
}

}  // namespace

Vector2 BoardSample::LayAll() {
    // The grids cover different outlines: a large board with notches and inner holes, a ring round
    // a hole, an L, a lone cell, and a ring with two opposite corners cut.
    const std::vector<Sample> samples = {
        {{".12r3c.", "4jJbR56", "pp.lLy1", "Ytwf.eX", "smkohxq", ".PQ1.2."}, {1.5f, -1.5f}},
        {{"123", "4.5", "612"}, {17.5f, -1.5f}},
        {{"1..", "2..", "345"}, {25.5f, -1.5f}},
        {{"1"}, {17.5f, -9.5f}},
        {{"12.", "3.4", ".56"}, {21.5f, -9.5f}},
    };
    for (const Sample& sample : samples) Board(sample).Lay();
    Bear({28.5f, -13.5f, 0}, 1, 2);
    Bear({33.5f, -13.5f, 0}, 4, 2);
    Composites({1.5f, -15.5f});
    Skeletons({1.5f, -19.5f});
    // Written by hand, not measured. The tall bear reaches x = 36.5 and the skeletons stand at y =
    // -19.5, so a sample placed further out needs a larger size here.
    return {40, 21};
}

}  // namespace crumble::art
