#pragma once

#include <string_view>

#include "level/TileType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Node;

// The square under a cell (light, dark or empty). Once every tile exists the
// board asks each to draw its part of the frame: bars and corners along every
// side of a playable cell that borders a position without a playable tile.
class Tile : public Component {
public:
    static constexpr std::string_view mapBarOut0 = "map_bar_outer_0";
    static constexpr std::string_view mapBarOut1 = "map_bar_outer_1";
    static constexpr std::string_view mapBarOut2 = "map_bar_outer_2";
    static constexpr std::string_view mapBarOut3 = "map_bar_outer_3";
    static constexpr std::string_view mapBarLine0 = "map_bar_line_0";
    static constexpr std::string_view mapBarLine1 = "map_bar_line_1";
    static constexpr std::string_view mapBarLine2 = "map_bar_line_2";
    static constexpr std::string_view mapBarLine3 = "map_bar_line_3";
    static constexpr std::string_view mapBarInner0 = "map_bar_inner_0";
    static constexpr std::string_view mapBarInner1 = "map_bar_inner_1";
    static constexpr std::string_view mapBarInner2 = "map_bar_inner_2";
    static constexpr std::string_view mapBarInner3 = "map_bar_inner_3";

    Ref<Node> node;
    TileType type = TileType::None;
    bool IsSpawner = false;
    // Fixed distances of the frame pieces from the cell's centre, in world units.
    static constexpr float boardPosition = 0.7f;
    static constexpr float lineBarOffset = 0.32f;
    static constexpr float lineBarPosition = 0.675f;
    static constexpr float outBarPosition = 0.36f;
    static constexpr float innerPosOffset = 0.3f;
    static constexpr float innerPosition = 0.95f;

    void SetBoard();
    void SetTopBoard();
    void SetLeftBoard();
    void SetBottomBoard();
    void SetRightBoard();
    void InstantiateBoardBar(std::string_view barName, float x, float y);
    static void SetBoardRendererOrder(GameObject& go);
    bool NoTile() const;
    static bool TileNode(const Node* check);

private:
    // Whether the position at (row + di, column + dj) is playable.
    bool Playable(int di, int dj) const;
};

}  // namespace crumble
