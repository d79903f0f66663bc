#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/GameTargetType.h"
#include "pieces/Cake.h"
#include "pieces/PieceEnums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Ease.h"
#include "services/BoosterType.h"
#include "services/ItemType.h"
#include "services/TweenPunchStruct.h"

namespace crumble {

class Booster;
class Camera;
class GameObject;
class Item;
class Jelly;
class LevelLoader;
class Lock;
class Node;
class Oil;
class UIBottom;
class UIFailed;
class UINewbieHelp;
class UIOutOfMove;
class UIPause;
class UIPopupTarget;
class UITarget;
class UITipWord;
class UITop;
class UIWin;
struct GameTarget;
struct TargetBearData;

// The level's phase.
enum class GameState {
    WaitUserSwap = 0,
    NoMatchesRegenerate = 1,
    BonusTime = 2,
    GameFailed = 3,
    GameWin = 4,
};

// The level controller of the play scene: the grid of cells and through them
// the pieces, the phase, the counters the turn's timed sequences wait on, and
// the tuning values pieces and effects read. Its lists and maps hold Refs, so
// a piece or cell that has gone simply drops out.
class Board : public Behaviour {
public:
    // Frame bars: d0 lies between two rows (a horizontal stroke), d1 between two columns.
    static constexpr std::string_view kBarBetweenRows = "Prefabs/PlayScene/map_bar_d0";
    static constexpr std::string_view kBarBetweenColumns = "Prefabs/PlayScene/map_bar_d1";
    static constexpr std::string_view kBoardObjectName = "Board";

    Board();

    // --- grid ---
    std::vector<Ref<Node>> nodes;  // row by row from the top; index = row x columns + column
    float nodeSize = 2;
    // Portals keyed by the entrance's cell index: a key never changes its
    // order, whatever becomes of the objects.
    std::map<int, Ref<Node>> fromToNodeDict;
    std::map<int, std::vector<Ref<Node>>> dictMultipleNodeFromTo;
    bool multiFromTo = false;
    std::map<int, Cake> cakeIndexDict;
    std::vector<std::vector<Ref<Node>>> roads;
    std::vector<Ref<GameObject>> map_exit_symbols;
    std::vector<GameTarget*> collectableTargets;  // the model's cat targets (stable addresses)
    Vector3 bearScale{0.325f, 0.17f, 0};

    // --- phase and turn sequencing ---
    GameState state = GameState::WaitUserSwap;
    bool swapLock = false;
    int matchCount = 0;
    std::vector<Ref<Item>> listDestroyingItem;
    std::vector<Ref<Item>> DroppingItemList;
    bool inBreakerEffect = false;
    bool inBigCross = false;
    bool inRainbowDestroy = false;
    bool inMagicCharging = false;
    std::vector<std::pair<Ref<Item>, Ref<GameObject>>> dictEffectItem;  // piece -> its beam
    bool findMatchesCauseBySwap = false;
    bool destroyedChocolate = false;

    // --- input ---
    float clickInterval = 0.39f;
    float clickTime = 0;
    Ref<Item> previourClickItem;
    TweenPunchStruct itemShakePosition{0.6f, 12, false, 0, 0.12f};

    // --- refill ---
    std::vector<ItemType> itemTypeGenerateRatioBounusList;
    std::vector<ItemType> catTypes{ItemType::Cat1, ItemType::Cat2};
    std::vector<ItemType> coconutTypes{ItemType::Coconut1Layer, ItemType::Coconut2Layer,
                                       ItemType::Coconut3Layer};
    std::vector<ItemType> coconut1Types{ItemType::Coconut1Layer};

    // --- motion and effect constants ---
    float speed = 8;
    float gravity = 4;
    float itemArriveDistance = 0.05f;
    TweenPunchStruct itemDropPunchPosition;
    TweenPunchStruct itemDropPunchScale;
    float shotTime = 0.01f;
    float breakerDestroyBeforeTime = 0.05f;
    float bombDestroyAfterTime = 0.7f;
    float waitTime02 = 0.7f;
    float waitTime04 = 0.15f;
    float waitTime = 0.3f;
    float rainbowDestroyDelay = 0.6f;
    float rainbowDestroyDelay2 = 0.6f;
    float rainbowMoveUpTime = 0.25f;
    float fxWaitTime_effect_xiaochu_hengshuxiao_top = 0.45f;
    float bombPower = 1;
    TweenPunchStruct bombPunch{0.39f, 3};
    std::vector<Ref<Item>> butterflyFlyingToList;
    std::vector<Ref<Item>> sameColorList;

    // --- fields whose rules come with the level rules ---
    int moveLeft = 0;
    bool timeMode = false;
    int timeLeft = 0;
    float checkMissionResultTimer = 0;
    int MagicChargeNeed = 200;
    float hintInterval = 9;
    float nextHintTime = 0;
    bool playingHintAnim = false;
    bool inShakeAnim = false;
    bool canRoadMove = false;
    bool canMoveMonster = false;
    std::vector<Ref<Item>> roadMoveItemList;
    bool inNewbieHelp = false;

    // --- the play screen's panels (rules/BoardPanels.cpp) ---
    // The bars and panels of the play screen the board drives. Each is looked
    // up in the scene on the first frame when no one has set it; a board
    // without a play screen (a test's, a benchmark's) finds none, and every
    // call through these checks the reference first.
    Ref<UITipWord> tipWordUI;
    Ref<UITop> topUI;
    Ref<UITarget> targetUI;
    Ref<UIFailed> failedUI;
    Ref<UIWin> winUI;
    Ref<UIPause> pauseUI;
    Ref<UIBottom> bottomUI;
    Ref<UIOutOfMove> outofmoveUI;
    Ref<UIPopupTarget> popupTargetUI;
    Ref<UINewbieHelp> newbieHelpUI;
    Ref<Booster> boosterUI;
    void FindPanels();
    // --- end the play screen's panels ---

    // --- targets (rules/BoardCollect.cpp) ---
    // What counts for which level target, the icons that fly from the board
    // to the target bar, and the start steps that show the targets.
    std::vector<Ref<GameObject>> listFlyingCollectableItem;  // target icons in flight
    // Counts a removed piece (or a firefly box's lost layer) for the level's
    // targets and sends its icon to the target bar.
    void CollectItem(Item* item);
    // Flies one target icon from the piece to the target's slot on the bar;
    // `wantedTarget` is the target's place in the level's list. `targetType`
    // and `decrease` are not read.
    Routine CollectItemCoroutine(Ref<GameObject> collectingItem, Ref<Item> item,
                                 GameTargetType targetType, bool decrease, int wantedTarget);
    // A cleared oil, an opened lock, a cleared jelly (which may free bears).
    void CollectOil(Oil* oil);
    void CollectLock(Lock* lockScript);
    void CollectJelly(Jelly* jelly);
    // Flies one freed bear to the bear target's slot; the amount drops on arrival.
    Routine CollectBearCoroutine(Ref<GameObject> collectingItem, Vector3 startPos,
                                 GameTargetType targetType, bool decrease, int wantedTarget);
    // The cats standing on exit cells leave the board and count.
    void CollectCollectable();
    // Cells whose piece is exactly of kind `type`.
    int GetItemCountInBoard(ItemType type) const;
    // The target bar redraws every count from the model (after a count the
    // cells make themselves, such as carpet).
    void RefreshTargetBar();
    // The start steps: the target bar is built, and the target pop-up drops in.
    void InitTargetBar();
    void ShowTargetPopup();

private:
    // The level's target at `index` of its list, or null.
    GameTarget* TargetAt(int index) const;
    void ReleaseBear(TargetBearData& bear, int wantedTarget);
    void CatLeaves(Item* cat, int wantedTarget);

public:
    // --- end targets ---
    // --- screen (rules/BoardMission.cpp) ---
    // The level's budget and its referee. The counters are written through
    // these, so the top bar hears of every change ("UI_Refresh").
    int MoveLeft() const { return moveLeft; }
    void SetMoveLeft(int value);
    int TimeLeft() const { return timeLeft; }
    void SetTimeLeft(int value);
    bool TimeBombTimeOver() const { return timeBombTimeOver; }
    void SetTimeBombTimeOver(bool value) { timeBombTimeOver = value; }
    // One second of a timed level's clock (called by name, every second).
    void TimeModeTimer();
    // The periodic check: starts the win or the fail sequence once decided.
    void MissionResultCheck();
    enum class MissionOutcome { Wait, Win, Fail };
    // What the periodic check decides now (it waits while the board moves).
    MissionOutcome MissionResult();
    // The pause panel's name for IsLevelComplete.
    bool IsAllTargetComplete() const { return IsLevelComplete(); }
    // Some piece on the board could still fall a step.
    bool HasItemCanFill() const;
    // Nothing on the board falls, is destroyed, flies or could fall a step,
    // and no colour piece's effect runs.
    bool PiecesSettled();
    // The level is being left (retry, home): no more input, turn steps,
    // checks or seconds, whatever was under way.
    void FreezePlay();
    // --- end screen ---

    // --- counters ---
    int FlyingItem() const { return flyingItem_; }
    // A write that leaves the count at 0 or below starts a resolve pass.
    void SetFlyingItem(int count);
    // The entries still alive; dead ones are dropped on every read.
    int DestroyingItem();
    int DroppingItem();
    int Row() const;
    int Column() const;

    // --- grid geometry and queries ---
    int NodeOrder(int i, int j) const { return j + i * Column(); }
    Vector3 NodeLocalPosition(int i, int j) const;
    Node* GetNode(int row, int column) const;
    std::vector<Item*> GetListItem() const;
    std::vector<Node*> GetColumnNodes(int column) const;
    std::vector<Node*> GetRowNodes(int row) const;
    std::vector<Node*> GetDiamondNodes(const Node& node, int radius) const;
    std::vector<Node*> GetAroundNodes(const Node& node) const;
    bool CanSwap(const Item& item1, const Item& item2) const;
    std::vector<Item*> GetItems(ItemType kind) const;
    // Every line of at least `matches` pieces, as the cells' own lists.
    std::vector<const std::vector<Ref<Item>>*> GetMatches(FindDirection direction, int matches);

    // --- the start sequence and the build ---
    void GenerateBoard();
    void InitProperties();
    void GenerateNoMatches();

    // --- boosters (rules/BoardStart.cpp, rules/BoardCharge.cpp, rules/BoardMagic.cpp) ---
    // The level start: the pre-level boosters chosen on the level-info panel
    // become special pieces, then the first resolve pass runs.
    static constexpr double kStartGameDelay = 2.2;
    static constexpr double kNewbieHelpDelay = 2.6;
    void StartGame();
    Routine StartGameCoroutine();
    void StartNewbieHelp();
    // The plain cookies the level start may turn into its boosters: the
    // tutorial's cells are left alone.
    std::vector<Item*> StartBoosterCandidates() const;
    // The developer key (Space, only with --dev): the meter's conversion at once.
    void DeveloperChargeKey();

    // The charge meter: special-piece groups send charge; a full meter turns
    // an idle plain cookie into a colour piece.
    int ChargePoint() const { return chargePoint; }
    void SetChargePoint(int value);
    void AddChargePoint(int count, Vector3 startPos);
    Routine MagicChargeCompleteCoroutine();
    void OnMagicChargeComplete();
    // A random idle plain cookie no running conversion has picked; null when none.
    Item* GetCanChangeTypeCookieItem();
    int chargePoint = 0;
    std::vector<Ref<Item>> canChangeTypeCookieItem;
    // The conversions flying now (meter and gift box); inMagicCharging is
    // set while there is one, and their targets are never picked twice.
    int magicChargings = 0;
    std::vector<Ref<Item>> magicChargeTargets;
    // A rainbow icon flies from `start` to a picked cookie, which becomes a
    // colour piece (the meter's and the gift box's shared sequence).
    Routine ConvertToRainbow(Vector3 start, int renderLayer);

    // The gift box: offered once, on the level's second special-piece group.
    void GiftboxCounterDown(Vector3 startPos);
    Routine GenerateGiftBoxCoroutine(Vector3 startPos);
    void GiftboxOpen();
    Routine GiftboxOpenCoroutine();
    int giftboxCounter = 2;
    bool generatedGiftbox = false;
    Ref<GameObject> giftboxSpawnPoint;  // where the box lands; the board's own spot when unset
    Vector3 GiftboxSpawnPosition() const;

    // The magic tools of the booster bar; each sequence is started by the tap
    // on a piece.
    Routine OnMagicHammer(Item* item);
    Routine OnMagicBomb(Item* item);
    Routine OnMagicSame(Item* item);
    void DestroySameColorList(bool footclothSpread);
    Routine StartDestroySameColorList(bool footclothSpread);
    // Starts the armed tool's sequence on the tapped piece.
    void StartMagicTool(Item& piece);
    // Leaves no tool armed, on the bar and on the board.
    void DisarmBooster();
    // A tool's sequence is over: disarmed, and its stock lowered when it acted.
    void EndMagicTool(BoosterType type, bool spent);
    Vector3 fMagicHammerPosOffset{0.4f, 0.6f, 0};
    // --- end boosters ---

    // === The board engine. Each block is built in its own source file (named
    // in the heading); the declarations here are the meeting points the
    // blocks call each other through. ===

    // --- frame update and input (BoardFrame.cpp, BoardInput.cpp) ---
    // Moves every falling piece by one frame, lowest rows first.
    void UpdateItemsPosition(float delta);
    // --- end frame update ---

    // --- the frame's own steps (BoardFrame.cpp) ---
    // Once per frame: moves the falling pieces while the phase lets them move.
    void Update() override;
    void MoveFallingPieces();
    float CheckMissionResultInterval = 2;  // seconds between periodic result checks
    float timerCollectCollectable = 0;
    float intervalCollectCollectable = 0.6f;  // seconds between cat collections
    // --- end the frame's own steps ---

    // --- input (BoardInput.cpp) ---
    // The magic tool armed in the booster bar; the bar sets it once it exists.
    BoosterType boosterType = BoosterType::None;
    // Taps are hit-tested through this camera while a tutorial lesson runs.
    Ref<Camera> uiCamera;
    // The pointer's part of the frame update: lessons, gates, the back key,
    // presses and releases, tool taps and the developer keys.
    void UpdateInput();
    // The next idle hint is due a full interval from now.
    void DelayHint();
    void ShakeItemScale(Item* item);
    void ShakeItemPosition(Item* item);
    // Whether an armed tool may be applied to the piece.
    static bool ToolAccepts(BoosterType tool, const Item& piece);
    // --- end input ---

    // --- refill and the spawn pool (BoardRefill.cpp) ---
    const std::vector<ItemType>& ItemTypeGenerateRatioList();
    void GenerateNewItem();
    void Fill();
    // The cat kinds that may enter now, or null; the list is reused.
    const std::vector<ItemType>* CheckGenerateCollectable();
    bool CheckGenerateCoconut() const;
    // Cells whose piece is of one of `types`.
    int GetItemCountInBoard(const std::vector<ItemType>& types) const;
    std::vector<ItemType> itemTypeGenerateRatioList;  // the level's pool, built on first use
    bool itemTypeGenerateRatioListBuilt = false;
    std::vector<ItemType> collectableGenerateTypes;
    // --- end refill ---

    // --- turn loop, matching and rescans (BoardTurn.cpp, BoardMatch.cpp, BoardRescan.cpp) ---
    void FindMatches();
    Routine DestroyMatches();
    void FindMatchesAfterSwitch();
    void FindMatchesAfterDrop();
    void AddScore(int addAmount);

    // A group: pieces of one line or crossing, as a copy of a cell's query.
    using Group = std::vector<Ref<Item>>;
    using GroupList = std::vector<Group>;
    // The four group kinds one scan collects, in priority order.
    struct MatchGroups {
        GroupList rainbow;  // five or more in a line
        GroupList bomb;     // crossing lines
        GroupList colRow;   // four in a line
        GroupList normal;   // three in a line
        bool AnySpecial() const { return !rainbow.empty() || !bomb.empty() || !colRow.empty(); }
        bool Any() const { return AnySpecial() || !normal.empty(); }
        void Clear();
    };

    int score = 0;
    int targetScore = 100;  // the score that fills the score bar
    float timeLastShowComboWord = 0;
    bool timeBombTimeOver = false;
    bool stopTimer = false;
    // The cascade cycles after the first of the last pass that ran the end of
    // a turn (what the praise word reads).
    int turnCombo = 0;
    // Resolve passes alive, and rescans waiting or scanning: the board is at
    // rest only when both are 0.
    int resolvePasses = 0;
    int rescans = 0;
    // Line sweeps and bomb blasts from their start to their closing
    // FindMatches: between the last hit piece's removal and that pass the
    // board shows empty cells that nothing else holds.
    int sweepsAndBlasts = 0;
    // Game seconds a resolve pass may poll before the watchdog reports it.
    static constexpr double kStuckPassSeconds = 30;

    Routine DestroyMatchesAfterSwitch();
    Routine DestroyMatchesAfterDrop();
    void SetItemsToBeCombine(const Group& items);
    void DestroyMatchesListSame(const GroupList& listlistMatchedRainbow, bool addChargePoint);
    void DestroyMatchesListBomb(const GroupList& listlistMatchedBomb, bool addChargePoint);
    void DestroyMatchesListColRow(const GroupList& listlistMatchedColRow, bool addChargePoint);
    void DestroyMatchesListNormal(const GroupList& listlistMatchedNormal);
    Node* GetBombCombineCenter(const Group& listNode) const;
    void FootclothProgressInFindMatches(const Group& list);
    // Collects the four kinds over every cell; a five-in-line with a piece
    // that landed less than `freshLanding` real seconds ago is passed over.
    void ScanGroups(MatchGroups& groups, double freshLanding = 0);
    void DestroyGroups(const MatchGroups& groups, bool addChargePoint);
    bool IsLevelComplete() const;
    std::vector<Item*> CheckTimebombTimeOver() const;
    // What holds the board: the counters and flags every wait of a turn
    // polls. `waitingFor` names the wait, when there is one.
    std::string StuckBoardMessage(std::string_view waitingFor = {});
    // --- end turn loop ---

    // --- win (rules/BoardWin.cpp) ---
    // The stars earned, 0 to 3: the score bar sets them as its fill passes
    // the star marks; the developer pass sets 3.
    int star = 0;
    // Bonus coins still on their way to the top bar; the win panel opens only
    // once every one has landed, so the coins it adds are all counted.
    int flyingCoins = 0;
    // Every target met: the word, then (not waited for) the bonus phase. The
    // caller starts it; a level already decided is left as it is.
    Routine OnLevelComplete();
    // Cashes the moves (or seconds) left into breakers, fires every special
    // piece for a coin each, and opens the win panel once the board is still.
    Routine BonusTime();
    // Up to `count` distinct plain cookies on cells, drawn at random.
    std::vector<Ref<Item>> GetRandomCookies(int count);
    // Breakers, bombs and colour pieces on unlocked cells, in cell order.
    std::vector<Ref<Item>> GetAllDestroyableSpecialItems() const;
    // One coin flying from `startPosition` into the top bar's counter.
    Routine CollectCoinCoroutine(Vector3 startPosition);
    // Keeps the level's best stars in the player data (and the star chest's
    // count grows by the improvement), then saves.
    void WriteLevelStarToData();
    // The developer's instant win with three stars.
    void OneKeyPassGame();
    // --- end win ---

    // --- fail (rules/BoardFail.cpp, rules/BoardTimebomb.cpp, rules/BoardRoads.cpp,
    //     rules/BoardMonster.cpp) ---
    // The moves-out failure: the periodic check starts it once the board has
    // settled with a target still open.
    Routine OnLevelFailed();
    // The failure has gone to the analytics in this level (at most once).
    bool alreadyAnalyticsLevelFailed = false;
    // Player moves made in this level: swaps and tap activations.
    int movesMade = 0;
    // A player move has been spent: it is counted and the time bombs step down.
    void OnPlayerMove();

    // Every time bomb counts one move down (a bomb at 0 stays there).
    void UpdateTimebomb();

    // Road tweens still running.
    int roadMoveItemCount = 0;
    // A piece on a road is swapping or being destroyed.
    bool WaitForRoadMove() const;
    // True at most once per move, and only when every road can step.
    bool CanRoadMove();
    bool CheckRoadMove() const;
    void LockItemsInRoad();
    // One step of every road: each piece one cell towards the road's first
    // cell, the first piece wrapping to the last.
    Routine RoadMove();
    // The turn's road step: waits for busy road pieces, steps the roads when a
    // move armed them, and waits (at most 1 s) for their tweens.
    Routine RoadStep();

    // True at most once per move, after the level's first move, while a
    // monster is on the board.
    bool CanMoveMonster();
    // One climb of every monster, the lowest first.
    Routine MoveMonster();
    Item* GetCanSwapUpperItem(const Item& monster) const;
    std::vector<Item*> GetMonstersArriveTop() const;
    // The first row from `i` down whose cell in the column can hold a piece;
    // the last row when none can.
    int GetTopRowNum(int columnNum, int i) const;
    // The monsters at the top end the level: they swell and fade, the moves
    // go to 0, and the continue offer follows.
    Routine MonstersArriveTop(std::vector<Ref<Item>> arriveTopMonsters);
    // --- end fail ---

    // --- colour-piece effects (BoardRainbow.cpp), big cross and fish (BoardBigCross.cpp) ---
    void RainbowDestroy(Item* rainbow, int color, Item* swapItem);
    void RainbowWithBreaker(Item* rainbow, ItemType changeTo, int color, Item* swapItem);
    void RainbowWithNothing(Item* rainbow);
    void TwoRainbowDestroy(Item* item, Item* item2);
    void BigCrossDestroy(Item* item);
    void DestroyButterfly(Item* item);
    // --- end colour-piece effects ---

    // --- colour-piece sequences (BoardRainbow.cpp) ---
    // The running single colour piece's targets, in cell order.
    std::vector<Ref<Item>> changeItemsList;
    std::map<int, Ref<Item>> dictOrderItem;        // cells whose piece the two-colour wave has hit
    std::map<int, Ref<Node>> dictOrderNode;        // cells the two-colour wave has flashed
    Ease easyTypeSameFlyTrail = Ease::InOutQuint;  // trails of the colour piece with a breaker
    // The point the two-colour wave's reach is measured from: the board's centre
    // in the cells' own frame (NodeLocalPosition), whatever the board's size.
    Vector3 BoardCentre() const;
    // --- end colour-piece sequences ---

    // --- the board-wide clearing wave (BoardBigCross.cpp) ---
    // Runs the piece's clearing wave on the board, so it outlives the piece.
    void DestroyAllItems(Item* piece);
    // --- end clearing wave ---

    // --- neighbour damage (BoardNeighborDamage.cpp) ---
    void DestoryNeighborItems(Item* item);
    void DestroyNeighborOilChocolate(Item* item);
    void HitNeighborItems(Item* item);
    // The cake whose explosion runs, -1 when none: side hits on blockers wait for it.
    int cakeWaitForDestroyIndex = -1;

private:
    using NeighborTest = bool (*)(const Item&);
    // The pieces of the four neighbours of `item`'s cell that pass `test`, in
    // the order top, bottom, right, left (or left before right with `leftFirst`).
    std::vector<Item*> NeighborPieces(const Item& item, NeighborTest test,
                                      bool leftFirst = false) const;
    void DestoryCoconut(Item& item);
    void DestroyStone(Item& item);
    void DestroyMoveStaticStone(Item& item);
    void DestroyCakePart(Item& item);
    void DestroyOil(Item& item);
    void DestoryChocolate(Item& item);

public:
    // --- end neighbour damage ---

    // --- hints (rules/BoardHint.cpp, rules/BoardReshuffle.cpp, rules/BoardChocolate.cpp) ---
    // The idle hint and the one move search every user shares: the rainbow
    // search, then the tap search, then the colour search.
    float hintDelay = 3;  // first wait of the hint check, and its poll while swapLock is set
    std::vector<Ref<Item>> hintItems;  // the pieces of the move the last search found
    int hintCall = 0;                  // hint checks running (0 or 1)
    // Frame-clock time of the last reshuffle; none yet reads as long ago, so a
    // level's first reshuffle plants no bomb.
    float lastNoMatchTime = -std::numeric_limits<float>::infinity();
    void SetNextHintTime();
    void PlayHintAnim();
    void StopHintAnim();
    bool GetHintByRainbow();
    bool GetHintByColRowBomb();
    bool GetHintByColor();
    // The three searches in their order; true when one found a move (in hintItems).
    bool FindHint();
    void CheckHintNode(const Node* node, int color, bool needMove);
    void Hint();
    Routine CheckHint();
    // The reshuffle gate: all of it in the frame it starts.
    Routine NoMatchesRegenerateCoroutine();
    Routine NoMatchesRegenerate(std::function<void()> action);
    void OnRegenerateBoardAnimComplete();
    // Some cell's piece is falling or being destroyed: no reshuffle now.
    bool AnyPieceDroppingOrDestroying() const;
    // Chocolate, factories and cakes.
    std::vector<Ref<Node>> factoryNodes;
    std::vector<Ref<Node>> factoryProduceNodeList;
    bool ChocolateCanSpreadTo(const Node* n) const;
    void ChocolateSpread();
    void FactoryProduce(Item* item);
    void FactoryProduceCoroutine(Item* item);
    void DestroyCake(Item* item);
    Routine DestroyCakeCoroutine(Ref<Node> cell);
    Routine CakeExplosion();
    // The tutorial overlay as the pieces and the input see it (rules/BoardTutorial.cpp):
    // its tool lesson's button was tapped; close it (both do nothing without one).
    bool NewbieHelpClickedMagic() const;
    void CloseNewbieHelp();
    // --- end hints ---

    // Hint shake events of the pieces' animation.
    void OnShakeHintStart() { inShakeAnim = true; }
    void OnShakeHintComplete() { inShakeAnim = false; }

protected:
    void Start() override;

private:
    LevelLoader& Level() const;
    Node* MakeCell(int i, int j);
    void GenerateTileLayer();
    void GenerateTileBoard();
    void GenerateBar();
    void GenerateJellyLayer();
    void GenerateFootclothLayer();
    void GenerateRoadLayer();
    void GenerateBearLayer();
    void GenerateItemLayer();
    void GenerateMovableOilLayer();
    void GenerateOilLayer();
    void CountAutoOilTarget();
    void GenerateLockLayer();
    void GenerateMapExitSprite();
    void InitFromToData();
    void InitCakeData();
    bool HasTarget(int targetType) const;

    // --- turn loop (BoardTurn.cpp) ---
    Routine EndOfTurn(int combo);
    void EndTurn();
    void LowerMatchCount();
    // --- end turn loop ---

    int flyingItem_ = 0;
};

}  // namespace crumble
