#pragma once

#include <utility>
#include <vector>

#include "level/TileType.h"
#include "pieces/PieceEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "services/ItemType.h"

namespace crumble {

class Board;
class Footcloth;
class GameObject;
class Item;
class Jelly;
class Lock;
class Oil;
class Tile;
class Transform;
struct ItemData;

// One cell of the board grid, playable or not: its place, its tile, the piece
// on it, the markers laid on it and the frame bars along its sides. It makes
// the pieces that stand on it and answers the match questions around it.
// Every link it keeps is a Ref, so a piece or marker that has gone reads empty.
class Node : public Component {
public:
    using ItemList = std::vector<Ref<Item>>;

    Ref<Board> board;
    Ref<Tile> tile;
    TileType type = TileType::None;
    int i = 0;  // row, 0 at the top
    int j = 0;  // column, 0 at the left
    Ref<Jelly> jelly;
    Ref<Footcloth> footcloth;
    Ref<Item> item;
    Ref<Oil> oil;
    Ref<Lock> lockScript;
    bool leftBar = false;
    bool rightBar = false;
    bool topBar = false;
    bool bottomBar = false;
    Ref<Transform> cacheTransform;
    Ref<GameObject> goBlur;

    // --- place and neighbours (bars and tiles play no part) ---
    Vector3 WorldPosition() const;
    int OrderOnBoard() const;
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* leftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;
    // A light or dark tile: the cell may hold a piece at rest.
    bool CanStoreItem() const;
    void Blur();

    // --- piece creation ---
    void GenerateItem(ItemType kind);
    // A plain piece of the level's colours (a fish, of any colour, when the
    // cell holds a fish now).
    void GenerateItem();
    void GenerateItemRandomByList(const std::vector<ItemType>& kinds);
    void InstantiateItem(ItemType kind);
    // The next layer of chocolate, a cake part or a hard stone, from a sprite.
    void InstantiateItem(ItemType kind, int itemColor, int layers);
    GameObject* CreateItemGameObject(ItemType kind, int itemColor);
    // A refill drawn from the list; a kind that makes no piece leaves the cell
    // empty and starts nothing falling.
    void SpawnItemByList(const std::vector<ItemType>& kinds);

    // --- match queries (results are this cell's own lists, valid until the
    // next query that writes them; callers copy what they keep) ---
    const ItemList* FindMatches(FindDirection direction, int matches);
    const ItemList& FindMatchesRow(bool isNormal = false);
    const ItemList& FindMatchesColumn();
    const ItemList& FindMatchesLeft();
    const ItemList& FindMatchesRight();
    const ItemList& FindMatchesUp();
    const ItemList& FindMatchesDown();
    const ItemList& FindMatchesRowNormal();
    const ItemList& FindMatchesColumnNormal();
    const ItemList& FindMatchesLeftNormal();
    const ItemList& FindMatchesRightNormal();
    const ItemList& FindMatchesUpNormal();
    const ItemList& FindMatchesDownNormal();
    const ItemList* GetMatchesSame();
    const ItemList& GetMatchesBomb();
    const ItemList* GetMatchesColRow();
    const ItemList* GetMatchesNormal();
    bool CanGoToMatching() const;
    bool ColorEquals(const Node* comparedNode) const;

    // --- falling (NodeFalling.cpp) ---
    // May a piece from `sourceNode` move into this cell now.
    bool CanFillDown(const Node& sourceNode) const;
    // The cell's part in the board's portals.
    bool IsPortalEntrance() const;
    bool IsPortalExit() const;
    // The first entrance whose exits hold this cell, or null.
    Node* PortalEntrance() const;
    // This cell is a portal entrance and `exit` one of its exits.
    bool LeadsThroughPortalTo(const Node& exit) const;
    // A refill piece drawn from the board's spawn pool; it falls in from above.
    void SpawnItemByRatioDict();
    // Cell queries of the second gravity path (a fall along a stored route),
    // which the board's own refill never takes.
    void DropDown();
    bool CanGoThrough() const;
    bool CanGenerateNewItem() const;
    bool CanMove() const;
    bool IsSpawner() const;
    Node* GetSourceNode() const;
    Node* GetSpawnerNode() const;
    std::vector<Vector3> GetMovePath() const;
    // --- end falling ---

    // --- special piece of a swap (NodeCombine.cpp) ---
    // After a swap that counts: marks the special piece the lines through
    // this cell make. `direction` plays no part.
    void SetCombineType(Vector3 direction);
    // --- end special piece of a swap ---

    // --- carpet (NodeCarpet.cpp) ---
    // Lays a carpet here unless the cell refuses it.
    void FootclothSpread();
    // Lays a carpet here whatever lies on the cell, and counts it for the target.
    void LayFootcloth();
    // --- end carpet ---

    // --- marker hits (NodeMarkers.cpp) ---
    // One hit on each marker: strength 2 becomes 1, strength 1 goes.
    void JellyExplode();
    void LockExplode();
    void OilExplode();
    void ResetItemDestroying();
    // --- end marker hits ---

    // The cell's entry of the level model's piece details; null outside it.
    const ItemData* LevelItemData() const;

protected:
    void Awake() override;

private:
    enum class Walk { Plain, Lenient };
    const ItemList& WalkFrom(int di, int dj, Walk walk);
    const ItemList& Line(ItemList& line, Walk walk, bool row);
    const ItemList* LongLines(ItemList& result, std::size_t length);
    void CountRun(int matchColor, FindDirection direction);
    Node* At(int di, int dj) const;
    GameObject* LoadPiece(ItemType kind, int& itemColor);
    void AttachPiece(GameObject& object, ItemType kind, int itemColor);
    void FinishPiece(Item& piece, ItemType requested, int drawnColor);

    ItemList findMatchesList;
    std::vector<std::pair<int, Ref<Item>>> findMatchesCountedNodes;  // insertion order
    ItemList findMatchesRowResult;
    ItemList findMatchesColumnResult;
    ItemList findMatchesResult;
    ItemList getMatchesSameResult;
    ItemList getMatchesColRowResult;
    ItemList getMatchesBombResult;
    ItemList getMatchesNormalResult;
};

}  // namespace crumble
