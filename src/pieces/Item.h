#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "pieces/PieceEnums.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/ItemType.h"

namespace crumble {

class Animator;
class Board;
class GameObject;
class MovableOil;
class Node;
class SpriteRenderer;
class Transform;

// One piece on one board cell. Its cell makes it and links the two both ways;
// everything that keeps a piece past the current call (a cell, a board list,
// a partner in a swap) holds a Ref, so a removed piece simply reads empty.
class Item : public Behaviour, public AnimationEventReceiver {
public:
    static constexpr float kDepth = 9;  // local depth under the cell, kept every frame

    Item();

    // --- links ---
    Ref<Node> node;          // the cell the piece stands on
    Ref<Node> neighborNode;  // the cell it swaps into
    Ref<Item> swapItem;      // the partner of the current swap
    Ref<MovableOil> movableOil;

    // --- look ---
    Ref<GameObject> goSprite;        // the child that shows the piece
    Ref<GameObject> goSpineSprite;   // the skeletal child of a special piece
    Ref<SpriteRenderer> spriteView;  // the object's own renderer, taken on waking
    Ref<Animator> m_Animator;        // set by a template, never by code
    Ref<GameObject> rainbowHitEffect;

    // --- kind and numbers ---
    ItemType type = ItemType::None;
    BreakerEffect effect = BreakerEffect::None;
    int color = 0;
    int bombRange = 2;
    int timebombNumber = -1;
    int layerNumber = -1;

    // --- input and motion ---
    bool drag = false;
    Vector3 mousePosition;
    Vector3 deltaPosition;
    Vector3 swapDirection;
    Vector3 spawnPoint;
    Vector3 targetPosition;
    std::vector<Vector3> dropPath;
    float swapTime = 0.2f;
    float destroyTime = 0.35f;
    float lastDropOverTime = 0;
    float gravity = 9;
    float speed = 11;
    float butterflyDestroyTime = 0;
    float hitTimer = 0;
    float timerSecondBomb = 0;

    // --- state flags shared with the board ---
    bool destroying = false;
    bool dropping = false;
    bool exitTheFromNode = false;
    bool swapping = false;
    bool toBeCombine = false;
    bool toBeDestroy = false;
    bool prepareToMove = false;
    bool isSecondBomb = false;
    bool dontDestroyNeighbor = false;
    bool rainbowDestroying = false;
    bool destroyingRainbow = false;
    bool useHideConfig = false;
    bool inProducing = false;
    bool collected = false;
    bool showSpawnAnim = false;
    bool inShakeScale = false;
    bool showSpineAnimCreate = true;
    std::vector<Ref<Item>> listOnCompleteSwapMatchesHere;
    std::vector<Ref<Item>> listOnCompleteSwapMatchesNeighbor;

    // --- properties ---
    ItemType Next() const { return next_; }
    // Every write plays the creation sound, whatever the kind.
    void SetNext(ItemType kind);
    Transform* Transform_goSprite() const;
    // The skeletal child for the colour piece, the picture child for the rest.
    GameObject* ChildSpriteGameObject() const;
    Board* board() const;

    // --- kind tests on the piece's own kind ---
    bool IsCookie() const { return ItemTypes::IsCookie(type); }
    bool IsColOrRowBreaker() const { return ItemTypes::IsColOrRowBreaker(type); }
    static bool IsColumnBreaker(ItemType t) { return ItemTypes::IsColumnBreaker(t); }
    static bool IsRomBreaker(ItemType t) { return ItemTypes::IsRomBreaker(t); }
    bool IsBombBreaker() const { return ItemTypes::IsBombBreaker(type); }
    bool IsBreaker() const { return ItemTypes::IsBreaker(type); }
    bool IsFruit() const { return ItemTypes::IsFruit(type); }
    bool IsRainbowBreaker() const { return ItemTypes::IsRainbowBreaker(type); }
    bool IsCookieRainbow() const { return ItemTypes::IsCookieRainbow(type); }
    bool IsCollectable() const;
    bool IsStone() const { return ItemTypes::IsStone(type); }
    static bool IsStone(ItemType t) { return ItemTypes::IsStone(t); }
    bool IsHardStone() const { return ItemTypes::IsHardStone(type); }
    bool IsMoveStaticStone() const { return ItemTypes::IsMoveStaticStone(type); }
    static bool IsMoveStaticStone(ItemType t) { return ItemTypes::IsMoveStaticStone(t); }
    bool IsCoconut() const { return ItemTypes::IsCoconut(type); }
    bool IsChocolate() const { return ItemTypes::IsChocolate(type); }
    bool IsMonster() const { return ItemTypes::IsMonster(type); }
    bool IsButterfly() const { return ItemTypes::IsButterfly(type); }
    bool IsEgg() const { return ItemTypes::IsEgg(type); }
    bool IsTimebomb() const { return ItemTypes::IsTimebomb(type); }
    bool IsFactory() const { return ItemTypes::IsFactory(type); }
    bool IsCake() const { return ItemTypes::IsCake(type); }
    bool IsFireflyBox() const { return ItemTypes::IsFireflyBox(type); }
    // Also false under a lock or oil of some strength on the cell.
    bool Movable() const;
    // Also false for a bomb armed for its second blast.
    bool Matchable() const;
    // A lock or oil on the cell (of any strength), or a moving-oil shell.
    bool HasUpperLayer() const;

    // --- look and kind changes ---
    void SetSpineSprite();
    void SetChildSpriteLayer(std::string_view layer);
    void SetChildSpriteSortingOrder(int order);
    // The level file asked for a random piece in this cell.
    bool IsOriginRandom() const;
    // A colour no orthogonal neighbour has, from 1 to the level's colour count;
    // with none left the colour is kept.
    void GenerateColor();
    void ChangeSprite(int itemColor);
    void ChangeType(ItemType typeTo);
    void ChangeColor(int colorChange);

    // --- special kinds made of this piece ---
    ItemType GetColRowBreaker(ItemType kind, Vector3 direction) const;
    ItemType GetBombBreaker(ItemType check) const;
    static ItemType GetColumnBreaker(ItemType check);
    static ItemType GetRowBreaker(ItemType check);
    void SetRandomCookieBreakerNextType();

    // A new piece starts one cell above its cell and falls in.
    void Generating();

    // === The piece's actions. Each block is built in its own source file
    // (named in the heading); the declarations here are the meeting points
    // the blocks call each other through. ===

    // --- falling (ItemFalling.cpp) ---
    // The cell this piece moves into next, or null.
    Node* GetNextNodeContainer() const;
    void FillDown();
    void UpdateDrop(float delta);
    void SetTargetPosition(Vector3 target);
    void AttachTo(Node& n);
    void FindDestroyAfterDropdown();
    // A fall along a stored route (`dropPath`): a second gravity path that the
    // board's own refill never takes.
    void Drop();
    void OnCompleteDrop();
    void OnStartDrop() {}
    void DropDown() {}
    void ResetDropping() { dropping = false; }
    // --- end falling ---

    // --- destruction and layer peeling (ItemDestroy.cpp) ---
    void Destroy(bool forced = false, bool destroyNeighbour = true);
    bool Destroyable() const;
    void SetToSecondBomb();
    void DestroyByCombine(Vector3 combinePos, bool forced = false);
    void OnHit();
    void SetNextByHide();
    void TimebombBomb();
    void MovableOilExplode();
    void ResetDestroying();
    void ResetDestroyingDelay(float delay);
    // The two callbacks of a removal's tween: when it starts and when it ends.
    void OnStartDestroy();
    void OnCompleteDestroy();
    // Waits until no removal is under way, then hands the factory to the board.
    Routine StartFactoryProduce();

private:
    // A lock, oil or shell on the piece took the hit meant for it.
    bool HitTakenByUpperLayer();
    bool InEffectList() const;
    void AddToDestroyingList();
    void SpecialEffectOnRemoval();
    void Peel();
    void PeelStone();
    void PeelMoveStaticStone();
    void PeelCoconut();
    void PeelChocolate();
    void HatchEgg();
    void PeelCake();
    void PeelHardStone();
    // Clears the cell's link when the cell still holds this piece.
    void EmptyCell();
    void MakeNextInCell();
    void StepFactory();

public:
    // --- end destruction ---

    // --- carpet spread (ItemCarpet.cpp) ---
    void FootclothSpreadBySwitch();
    void FootclothSpreadByRow(int row, int column);
    void FootclothSpreadByColumn(int row, int column);
    void FootclothSpreadByBomb(int row, int column, int range);
    // The fixed-radius blast rule: the 3 x 3 block, then two steps each way.
    void FootclothSpreadByBomb(int row, int column);
    // --- end carpet ---

    // --- special-piece effects (ItemEffects.cpp) ---
    void RowDestroy(int row, int column);
    void ColumnDestroy(int column, int row);
    void CrossDestroy();
    void BigRowDestroy();
    void BigColumDestroy();
    void BombDestory();
    void ButterflyDestroy();
    Routine RowDestroyCoroutine(int row, int column);
    Routine ColumnDestroyCoroutine(int column, int row);
    Routine BombDestroyCoroutine();
    void DestroyItemSameColor(int color, Item* itemToChange);
    // Run on the board, never on the piece (its removal must not cut it short).
    Routine BigCrossDestroy();
    void RainbowAndButterflyDestroy(Item* thisItem, Item* otherItem);
    void DestroyAllItems();
    // The clearing wave around this piece; it keeps only the board and the
    // centre, so it outlives the piece.
    Routine DestroyALlItemsCoroutine();

    // What a sweep or blast keeps of the piece that launched it: the board,
    // the piece's cell and range as they were at launch, and a weak handle to
    // the piece for the carpet spread, skipped once the piece has gone.
    struct EffectOrigin {
        Ref<Board> board;
        Ref<Item> piece;
        int row = -1;
        int column = -1;
        int bombRange = 2;
    };
    EffectOrigin Origin();
    // The two sweeps and the blast from a kept origin; the board's big cross
    // starts sweeps through these long after its piece has gone.
    static Routine RowSweep(EffectOrigin origin, int row, int column);
    static Routine ColumnSweep(EffectOrigin origin, int column, int row);
    static Routine Blast(EffectOrigin origin);
    static Routine LineSweep(EffectOrigin origin, bool alongRow, int line, int start);
    // The rule by which a swept (`blast` false) or blasted cell is hit;
    // `blasting` is the bomb whose blast it is, never armed by that blast.
    static void HitCell(Board& board, int row, int column, bool blast, const Item* blasting);
    // The expanding ring that clears the board from `centre`.
    static Routine ClearingWave(Ref<Board> owner, Vector3 centre);
    // --- end effects ---

    // --- swap and tap (ItemSwap.cpp) and swap combinations (ItemCombine.cpp) ---
    bool CanSwap() const;
    void OnClick();
    bool CanSingleClick() const;
    void Reset();
    // The pointer's world position through the main camera.
    static Vector3 GetMousePosition();
    // Picks the partner on the drag's dominant axis and starts the swap, or
    // ends the drag.
    void SwapDirection(Vector3 delta);
    void Swap();
    void OnStartSwap();
    void OnCompleteSwap();
    // Exchanges the cells of this piece and `swapItem` (`neighborNode` is the
    // partner's cell).
    void SwapItem();
    void SwapItemBack();
    void OnCompleteSwapBack();
    bool Swapable() const { return !IsMoveStaticStone(); }
    void ResetDestroyByNodeLockOilOthers(float value, const std::any& obj);
    // Whether the swap just completed fires special pieces without a line.
    bool IsSpecialSwap() const;
    // One of the cells of the swap a tutorial lesson demands.
    static bool IsHelpPoint(const Node& cell);
    // --- end swap ---

    // --- swap combinations (ItemCombine.cpp) ---
    // The eight combinations of a special swap, each given (the dragged piece,
    // its partner); each acts only on the pairs it is for, and does nothing
    // when a piece is missing.
    static void RainbowDestroy(Item* thisItem, Item* otherItem);
    static void ColRomBreakerDestroy(Item* item, Item* otherItem);
    static void BombBreakerDestroy(Item* item, Item* swapItem);
    static void RainbowAndBombCombineDestroy(Item* thisItem, Item* otherItem);
    static void RainbowAndColOrRowCombinedestroy(Item* item1, Item* item2);
    static void TwoColRowCombineDestroy(Item* thisItem, Item* otherItem);
    static void TwoBombCombineDestroy(Item* thisItem, Item* otherItem);
    static void BombAndColRowBreakerCombineDestroy(Item* item, Item* swapItem);
    // All eight, always in that order, as a special swap runs them.
    static void CombineSwap(Item* dragged, Item* partner);
    // --- end swap combinations ---

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartSkeleton();
    void MakePictureChild();
    void OnShakeHintStart();
    void OnShakeHintComplete();
    // The colour a kind name carries for the special-piece derivations.
    std::optional<int> DerivationColor(ItemType kind) const;

    ItemType next_ = ItemType::None;
};

}  // namespace crumble
