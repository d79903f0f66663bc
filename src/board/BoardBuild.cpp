// The board's build from the level model: cells, tiles and frame, bars, the
// layers on the cells, portals and cakes.
#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/ItemData.h"
#include "level/LevelLoader.h"
#include "pieces/Footcloth.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/Tile.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "services/Configure.h"
#include "services/ParticleManager.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"

namespace crumble {
namespace {

// Lays out a level's board in two stages: GenerateBoard creates the cells and stacks the layers on
// them, then InitProperties, which needs those cells and their pieces, links the portals, groups
// the cake parts and picks out the cat targets. Per-cell level lists are flat and read by a cell's
// order on the board, while bars, roads, exits and portals name cells by row and column. The
// passes communicate through the cells: the tile pass sets types, roads take jellies away, bears
// look for jellies and oil looks for pieces, so their order matters. Some passes also write to the
// level itself, changing its targets.
constexpr int kBlurOrder = 2;
constexpr int kBarOrder = 3;
constexpr int kJellyOrder = 2;
constexpr int kCarpetOrder = 1;
constexpr int kRoadOrder = 2;
// Below kJellyOrder, so a bear is drawn under the jellies that cover it.
constexpr int kBearOrder = 1;
constexpr int kMovableOilOrder = 9;
constexpr int kOilOrder = 10;
constexpr int kLockOrder = 11;
constexpr int kExitOrder = 5;
// Used with both signs: an entrance effect sits this far below its cell's centre, an exit effect
// this far above.
constexpr float kPortalOffset = 0.62f;
constexpr float kPortalSeconds = 5;

// Loads a template and places a copy at its parent's origin. Null means the template did not load,
// and callers here either skip the layer for that cell or fall back.
GameObject* Instance(std::string_view path, Transform* parent) {
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    if (!prefab) return nullptr;  // the loader has logged the path
    GameObject* object = prefab->Instantiate(parent);
    object->transform().SetLocalPosition(Vector3::zero());
    return object;
}

void DrawAt(GameObject& object, int order) {
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
        renderer->SetSortingLayerName("Default");
        renderer->SetSortingOrder(order);
    }
}

// A template may already carry the component; that one is then reused, so the object does not end
// up with two.
template <class T>
T& ComponentOn(GameObject& object) {
    T* component = object.GetComponent<T>();
    return component ? *component : *object.AddComponent<T>();
}

// A jelly, oil or lock from the template of its strength, under its cell.
template <class Marker, class Kind>
Marker* LayMarker(Node& cell, Kind kind, std::string_view path, const char* name, int order) {
    GameObject* object = Instance(path, &cell.transform());
    // On null nothing has been laid, so the caller must test the result before linking marker and
    // cell.
    if (!object) return nullptr;
    object->SetName(name);
    DrawAt(*object, order);
    Marker& marker = ComponentOn<Marker>(*object);
    marker.type = kind;
    return &marker;
}

bool Playable(TileType type) {
    return type != TileType::None && type != TileType::PassThrough;
}

// Bounds-checked read: a level list shorter than the board gives null for the cells past its end,
// which callers treat as nothing there. The pointer aims into the list, so it must not be kept
// across a change to it.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// A bear's rows and columns by its letter, case ignored; none for "0".
std::optional<std::pair<int, int>> BearSize(std::string letter) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold.
    std::transform(letter.begin(), letter.end(), letter.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Each pair is rows, then columns: "a" to "d" lie wide and "h" to "k" are the same sizes
    // standing up, so "b" covers 2 rows by 4 columns and "i" 4 rows by 2.
    static const std::pair<const char*, std::pair<int, int>> kSizes[] = {
        {"a", {1, 2}}, {"b", {2, 4}}, {"c", {3, 6}}, {"d", {4, 8}},
        {"h", {2, 1}}, {"i", {4, 2}}, {"j", {6, 3}}, {"k", {8, 4}}};
    for (const auto& [name, size] : kSizes)
        if (letter == name) return size;
    // Any other string, "0" included, means no bear. GenerateBearLayer relies on this when it
    // writes "0" over a bear it cannot lay.
    return std::nullopt;
}

}  // namespace

// Looks at the type alone, so a target whose amount has dropped to zero still counts as present.
bool Board::HasTarget(int targetType) const {
    for (const auto& target : Level().gameTargetData)
        if (static_cast<int>(target->type) == targetType) return true;
    return false;
}

// Builds one cell and ties it to its board and position. A missing blur mask is tolerated and
// leaves goBlur unset, but the cell itself is always made, because other passes find cells by
// their index in nodes.
Node* Board::MakeCell(int i, int j) {
    GameObject* cell = Instance(Configure::NodePrefabPath, &transform());
    if (!cell) cell = GameObject::Create("Node", &transform());  // every position needs its cell
    cell->transform().SetLocalPosition(NodeLocalPosition(i, j));
    cell->SetName("Node " + std::to_string(NodeOrder(i, j)));
    Node* node = &ComponentOn<Node>(*cell);
    node->board = this;
    node->i = i;
    node->j = j;
    if (GameObject* blur = Instance(Configure::NodeBlurMaskPrefabPath, &cell->transform())) {
        if (Transform* sprite = blur->transform().Find("Sprite"))
            DrawAt(sprite->gameObject(), kBlurOrder);
        node->goBlur = blur;
    }
    return node;
}

// The order of the passes is a dependency chain. Tiles come first because later passes test the
// cell's type; roads follow jellies because they remove them; bears follow roads because they
// collect the jellies that remain; oil follows items because it needs a piece to cover.
void Board::GenerateBoard() {
    // Cells are added row by row, and the movable oil and cake passes depend on it: they index
    // nodes directly with a position from the level's detail list. With 9 columns, cell (2, 3) is
    // nodes[2 * 9 + 3], that is nodes[21].
    nodes.clear();
    for (int i = 0; i < Row(); ++i)
        for (int j = 0; j < Column(); ++j) nodes.emplace_back(MakeCell(i, j));
    GenerateTileLayer();
    GenerateTileBoard();
    GenerateBar();
    GenerateJellyLayer();
    GenerateFootclothLayer();
    GenerateRoadLayer();
    GenerateBearLayer();
    GenerateItemLayer();
    GenerateOilLayer();
    GenerateLockLayer();
    GenerateMapExitSprite();
}

void Board::GenerateTileLayer() {
    const LevelLoader& level = Level();
    for (const Ref<Node>& cell : nodes) {
        const int index = cell->OrderOnBoard();
        const TileType* kind = Entry(level.tileLayerData, index);
        // A cell past the end of the list becomes None. Types other than light and dark share the
        // None template, but the cell keeps its real type, so PassThrough remains distinguishable
        // from None.
        const TileType type = kind ? *kind : TileType::None;
        const std::string_view path = type == TileType::LightTile  ? Configure::LightTilePrefabPath
                                      : type == TileType::DarkTile ? Configure::DarkTilePrefabPath
                                                                   : Configure::NoneTilePrefabPath;
        GameObject* object = Instance(path, &cell->transform());
        // Without a tile object the cell's type and tile are left untouched, which is why
        // GenerateTileBoard tests the tile before using it.
        if (!object) continue;
        Tile* tile = &ComponentOn<Tile>(*object);
        cell->type = type;
        cell->tile = tile;
        tile->node = cell;
        tile->type = type;
        DrawAt(*object, Configure::orderTIle);
        const auto& spawners = level.spawnerTileData;
        tile->IsSpawner = std::find(spawners.begin(), spawners.end(), index) != spawners.end();
    }
}

// A separate pass, so that SetBoard runs only after the tile pass has gone over the whole grid.
void Board::GenerateTileBoard() {
    for (const Ref<Node>& cell : nodes)
        if (cell->tile) cell->tile->SetBoard();
}

// Sets a frame bar between two cells, both as a picture and as flags on the two sides. The level's
// points hold the row in x and the column in y.
void Board::GenerateBar() {
    for (const auto& [first, second] : Level().barData) {
        Node* a = GetNode(static_cast<int>(first.x), static_cast<int>(first.y));
        Node* b = GetNode(static_cast<int>(second.x), static_cast<int>(second.y));
        if (!a || !b) {
            Log::Warning("Board: a frame bar names a cell outside the grid; skipped");
            continue;
        }
        // Both cells must be able to hold a piece; otherwise the bar gets neither picture nor
        // flags.
        if (!a->CanStoreItem() || !b->CanStoreItem()) continue;
        const bool rowsDiffer = a->i != b->i;
        GameObject* bar = Instance(rowsDiffer ? kBarBetweenRows : kBarBetweenColumns, &transform());
        // Only the picture depends on the template. The flags below are set even when it fails to
        // load, so the bar still exists for code that reads them.
        if (bar) {
            const Vector3 middle = (a->WorldPosition() + b->WorldPosition()) * 0.5f;
            bar->transform().SetLocalPosition({middle.x, middle.y, 0});
            if (auto* renderer = bar->GetComponent<SpriteRenderer>())
                renderer->SetSortingOrder(kBarOrder);
        }
        if (rowsDiffer) {
            // The pair may come in either order, so the sides are sorted out by row: for (3, 4)
            // and (2, 4), the cell in row 2 gets bottomBar and the one in row 3 gets topBar.
            Node* upper = a->i < b->i ? a : b;
            Node* lower = upper == a ? b : a;
            upper->bottomBar = true;
            lower->topBar = true;
        } else {
            Node* left = a->j < b->j ? a : b;
            Node* right = left == a ? b : a;
            left->rightBar = true;
            right->leftBar = true;
        }
    }
}

void Board::GenerateJellyLayer() {
    const LevelLoader& level = Level();
    for (const Ref<Node>& cell : nodes) {
        const JellyType* kind = Entry(level.jellyLayerData, cell->OrderOnBoard());
        // Playable reads the type set by the tile pass, so a jelly listed for a None or
        // PassThrough cell is dropped.
        if (!kind || *kind == JellyType::None || !Playable(cell->type)) continue;
        Jelly* jelly = LayMarker<Jelly>(
            *cell, *kind, *kind == JellyType::Jelly2 ? Configure::Jelly2 : Configure::Jelly1,
            "Jelly", kJellyOrder);
        if (!jelly) continue;
        // The link goes both ways; GenerateRoadLayer and GenerateBearLayer find the jelly through
        // the cell.
        jelly->node = cell;
        cell->jelly = jelly;
    }
}

void Board::GenerateFootclothLayer() {
    // Carpet values in the level are ignored unless carpet is one of its targets.
    if (!HasTarget(static_cast<int>(GameTargetType::Footcloth))) return;
    const LevelLoader& level = Level();
    for (const Ref<Node>& cell : nodes) {
        const int* value = Entry(level.footclothValue, cell->OrderOnBoard());
        if (!value || *value == 0 || !cell->CanStoreItem()) continue;
        GameObject* object = Instance(Configure::FootclothPrefab, &cell->transform());
        if (!object) continue;
        DrawAt(*object, kCarpetOrder);
        cell->footcloth = object->AddComponent<Footcloth>();
    }
}

// Lays each conveyor road and picks a straight or corner sprite for a cell from the cells before
// and after it. Cells outside the grid are dropped first, so the cells on either side of a dropped
// one are then treated as neighbours.
void Board::GenerateRoadLayer() {
    for (const auto& road : Level().roadData) {
        std::vector<Node*> cells;
        for (const auto& point : road) {
            Node* cell = GetNode(static_cast<int>(point.x), static_cast<int>(point.y));
            if (!cell) {
                Log::Warning("Board: a conveyor road names a cell outside the grid; skipped");
                continue;
            }
            cells.push_back(cell);
        }
        std::vector<Ref<Node>> kept;
        const auto count = cells.size();
        for (std::size_t k = 0; k < count; ++k) {
            Node* c = cells[k];
            // The road is read as a loop: the first cell's predecessor is the last cell and the
            // last cell's successor is the first. Adding count before subtracting 1 keeps the
            // unsigned index from wrapping below zero; with 5 cells, k = 0 gives (0 + 5 - 1) % 5 =
            // 4.
            const Node* p = cells[(k + count - 1) % count];
            const Node* n = cells[(k + 1) % count];
            kept.emplace_back(c);
            // A road cell carries no jelly. The object is destroyed and the cell's link cleared,
            // so the bear pass that follows does not count this cell as covered.
            if (c->jelly) {
                GameObject::Destroy(&c->jelly->gameObject());
                c->jelly.reset();
            }
            std::string_view sprite = Configure::MapRoadBar;
            float angle = 0;
            // Same column throughout: a vertical stretch, turned by the direction of travel. Going
            // from row 4 through 3 to 2, n->i is less than p->i and the angle is 270.
            if (p->j == c->j && c->j == n->j) {
                angle = n->i < p->i ? 270.f : 90.f;
            } else if (p->i == c->i && c->i == n->i) {
                angle = p->j < n->j ? 180.f : 0.f;
            } else if (p->j == c->j && n->i == c->i) {
                // A corner entered along the column and left along the row. From (1, 2) through
                // (2, 2) to (2, 3), the previous cell has the smaller row and the next the larger
                // column, giving 270. The branch after this one mirrors it with p and n swapped,
                // so a corner looks the same in either direction of travel.
                sprite = Configure::MapRoadAngle;
                if (p->i > c->i)
                    angle = c->j < n->j ? 180.f : 90.f;
                else
                    angle = c->j < n->j ? 270.f : 0.f;
            } else if (p->i == c->i && n->j == c->j) {
                sprite = Configure::MapRoadAngle;
                if (n->i > c->i)
                    angle = c->j < p->j ? 180.f : 90.f;
                else
                    angle = c->j < p->j ? 270.f : 0.f;
            } else if (k == 0) {
                // On an open road the first cell's predecessor is really the far end, so when no
                // shape above fits, the angle comes from the next cell alone. The last cell
                // likewise uses only the one before it.
                angle = c->j == n->j ? 90.f : (c->j < n->j ? 180.f : 0.f);
            } else if (k + 1 == count) {
                angle = c->j == n->j ? 90.f : (p->j < c->j ? 180.f : 0.f);
            } else {
                // A middle cell whose neighbours fit no shape gets no sprite, yet it stays in the
                // stored road and has already lost its jelly.
                continue;
            }
            GameObject* piece = ResourceManager::CreateSprite(sprite, &c->transform(), kRoadOrder);
            piece->transform().SetLocalEulerAngles({0, 0, angle});
        }
        // Pushed even when no cell was valid, so entries follow the order of the level's road
        // list.
        roads.push_back(std::move(kept));
    }
}

// Hides bears under the jellies. The anchor is the bottom left cell of a bear, which extends
// towards lower rows and higher columns: a "b" anchored at (5, 2) takes rows 5 and 4 and columns 2
// to 5. A bear that cannot be laid is struck from the level and from the bear target.
void Board::GenerateBearLayer() {
    LevelLoader& level = Level();
    for (const Ref<Node>& anchor : nodes) {
        const int index = anchor->OrderOnBoard();
        // Nodes run in board order, so once one index is past the list the later ones are too.
        if (index >= static_cast<int>(level.bearLayerData.size())) break;
        TargetBearData& bear = level.bearLayerData[static_cast<std::size_t>(index)];
        const auto size = BearSize(bear.type);
        if (!size) continue;
        const auto [rows, columns] = *size;
        std::vector<Ref<Node>> covered;
        bool inside = true;
        for (int r = 0; r < rows && inside; ++r) {
            for (int c = 0; c < columns; ++c) {
                Node* cell = GetNode(anchor->i - r, anchor->j + c);
                if (!cell) {
                    // One cell outside the grid rules out the whole bear. Clearing the list makes
                    // the layable test fail, and the flag ends the outer loop as well.
                    inside = false;
                    covered.clear();
                    break;
                }
                // Cells that cannot hold a piece are collected on purpose, so that the all_of test
                // below rejects the bear. Usable cells without jelly are simply left out, so a
                // bear that is laid lists just the cells whose jelly hides it.
                if (cell->jelly || !cell->CanStoreItem()) covered.emplace_back(cell);
            }
        }
        bear.nodes = covered;
        const bool layable = !covered.empty() &&
                             std::all_of(covered.begin(), covered.end(), [](const Ref<Node>& cell) {
                                 return cell->CanStoreItem();
                             });
        if (!layable) {
            // Changing the letter keeps a later read of this level data from finding the bear and
            // lowering the target again.
            bear.type = "0";
            for (const auto& target : level.gameTargetData)
                if (target->type == GameTargetType::Bear) {
                    // The goal drops by one for the bear that will not appear; the first bear
                    // target takes the whole change.
                    target->amount -= 1;
                    break;
                }
            continue;
        }
        GameObject* view = Instance(Configure::JellyBear, &transform());
        if (!view) continue;
        const auto r = static_cast<float>(rows);
        const auto c = static_cast<float>(columns);
        // The template stands upright, so a wide bear is turned by 90 degrees. Its local y then
        // runs along the row, which is why y is scaled by the columns and x by the rows.
        if (rows < columns) {
            view->transform().SetLocalScale({bearScale.x * r, bearScale.y * c, 1});
            view->transform().SetLocalEulerAngles({0, 0, 90});
        } else {
            view->transform().SetLocalScale({bearScale.x * c, bearScale.y * r, 1});
        }
        // Offset from the anchor cell's centre to the middle of the bear. For 2 rows by 4 columns
        // it is 2 - 0.5 = 1.5 cells across and 1 - 0.5 = 0.5 cells up; for a single row the upward
        // part is zero.
        const Vector3 centre = {c * 0.5f * nodeSize - nodeSize * 0.5f,
                                r * 0.5f * nodeSize - nodeSize * 0.5f, 0};
        view->transform().SetPosition(anchor->transform().position() + Vector3{0, 0, 9} + centre);
        DrawAt(*view, kBearOrder);
        bear.bearGameObject = view;
    }
}

void Board::GenerateItemLayer() {
    const LevelLoader& level = Level();
    for (const Ref<Node>& cell : nodes) {
        if (!cell->CanStoreItem()) continue;
        if (const ItemType* kind = Entry(level.itemLayerData, cell->OrderOnBoard()))
            cell->GenerateItem(*kind);
        // Cleared on the pieces of the opening layout, after GenerateItem has made them.
        if (cell->item) cell->item->showSpineAnimCreate = false;
        if (GameObject* mask = Instance(Configure::Mask, &cell->transform())) mask->SetName("Mask");
    }
    // Must follow the loop, since a movable oil hangs on a piece rather than on a cell.
    GenerateMovableOilLayer();
}

void Board::GenerateMovableOilLayer() {
    const LevelLoader& level = Level();
    // The detail list and nodes share the same index, and the loop ends at the shorter of the two.
    for (std::size_t index = 0; index < level.itemDetailedInfomation.size() && index < nodes.size();
         ++index) {
        const auto& shell = level.itemDetailedInfomation[index].movableOil;
        Item* piece = nodes[index]->item.get();
        if (!shell || shell->layerNumber == 0 || !piece) continue;
        // The sprite's name ends in the layer number, so a shell of 2 layers loads the picture
        // ending in "2". Being a child of the piece, it moves with it.
        GameObject* object = ResourceManager::CreateSprite(
            std::string(Configure::MovableOil) + std::to_string(shell->layerNumber),
            &piece->transform(), kMovableOilOrder);
        auto* oil = object->AddComponent<MovableOil>();
        oil->layerNumber = shell->layerNumber;
        piece->movableOil = oil;
    }
}

void Board::GenerateOilLayer() {
    const LevelLoader& level = Level();
    if (!level.oilLayerData.empty()) {
        for (const Ref<Node>& cell : nodes) {
            const OilType* kind = Entry(level.oilLayerData, cell->OrderOnBoard());
            const Item* piece = cell->item.get();
            if (!kind || *kind == OilType::None || !Playable(cell->type) || !piece) continue;
            // Oil goes only over these four kinds of piece; an entry over anything else, or over
            // an empty cell, lays nothing.
            if (!piece->IsFruit() && !piece->IsCookieRainbow() && !piece->IsButterfly() &&
                !piece->IsTimebomb())
                continue;
            Oil* oil = LayMarker<Oil>(*cell, *kind,
                                      *kind == OilType::Oil2 ? Configure::Oil2 : Configure::Oil1,
                                      "Oil", kOilOrder);
            if (!oil) continue;
            cell->oil = oil;
        }
    }
    // Outside the test above, so the target is recounted even when the level lists no oil at all.
    if (level.AutoOilTarget) CountAutoOilTarget();
}

// Replaces the level's first oil target with one counted from the cells that actually received
// oil, since entries may have been skipped. If 12 are listed and 10 laid, the new target asks for
// 10.
void Board::CountAutoOilTarget() {
    LevelLoader& level = Level();
    auto& targets = level.gameTargetData;
    const auto first = std::find_if(targets.begin(), targets.end(), [](const auto& target) {
        return target->type == GameTargetType::Oil;
    });
    if (first != targets.end()) targets.erase(first);
    const auto count = std::count_if(nodes.begin(), nodes.end(),
                                     [](const Ref<Node>& cell) { return bool(cell->oil); });
    // With no oil on the board the old target stays removed and none is added, so the level does
    // not ask for something that is not there.
    if (count > 0)
        level.AddTarget(GameTarget(GameTargetType::Oil, GameTarget::kCountedFromBoard,
                                   static_cast<int>(count), std::string(Configure::Oil1)));
}

// Unlike oil, a lock needs no piece in the cell, only a playable type.
void Board::GenerateLockLayer() {
    const LevelLoader& level = Level();
    for (const Ref<Node>& cell : nodes) {
        const LockType* kind = Entry(level.lockLayerData, cell->OrderOnBoard());
        if (!kind || *kind == LockType::None || !Playable(cell->type)) continue;
        Lock* lock = LayMarker<Lock>(*cell, *kind,
                                     *kind == LockType::Lock2 ? Configure::Lock2 : Configure::Lock1,
                                     "Lock", kLockOrder);
        if (!lock) continue;
        cell->lockScript = lock;
    }
}

void Board::GenerateMapExitSprite() {
    if (!HasTarget(static_cast<int>(GameTargetType::Cat))) return;
    std::vector<Node*> exits;
    for (const auto& point : Level().mapExitData)
        if (Node* cell = GetNode(static_cast<int>(point.x), static_cast<int>(point.y)))
            exits.push_back(cell);
    // The last row serves as the exit only when the level names none. If it names some and they
    // all lie outside the grid, no marker is shown.
    if (Level().mapExitData.empty()) exits = GetRowNodes(Row() - 1);
    for (Node* cell : exits) {
        if (!cell->CanStoreItem()) continue;
        GameObject* marker =
            ResourceManager::CreateSprite(Configure::map_exit, &cell->transform(), kExitOrder);
        marker->transform().SetLocalPosition({0, -0.7f, 0});
        // The marker bobs between 0.7 and 0.6 below the cell's centre, 0.8 seconds each way. A
        // loop count of -1 repeats without end, so the tween does not finish by itself; the fade
        // below keeps the same pace.
        Tween::LocalMove(marker->transform(), {0, -0.6f, 0}, 0.8)
            .SetEase(Ease::OutSine)
            .SetLoops(-1, LoopType::Yoyo);
        if (auto* renderer = marker->GetComponent<SpriteRenderer>())
            Tween::Fade(*renderer, 0.7f, 0.8).SetLoops(-1, LoopType::Yoyo);
        map_exit_symbols.emplace_back(marker);
    }
}

// --- portals, cakes and cat targets -----------------------------------------------------

void Board::InitProperties() {
    InitFromToData();
    InitCakeData();
    collectableTargets.clear();
    // These are plain pointers to targets the level holds, so they are good only as long as the
    // level keeps those targets.
    for (const auto& target : Level().gameTargetData)
        if (target->type == GameTargetType::Cat) collectableTargets.push_back(target.get());
}

namespace {

// Uses the particle pool when there is one, with a limit of kPortalSeconds; the plain copy made
// otherwise gets no such limit. The offset is applied last because both ways first place the
// effect at the cell's centre.
void ShowPortal(std::string_view effect, Node& cell, float y) {
    GameObject* shown = nullptr;
    if (ParticleManager* pool = ParticleManager::Instance())
        shown = pool->SpawnParticle(effect, cell.transform().position(), &cell.transform(),
                                    kPortalSeconds);
    else
        shown = Instance(effect, &cell.transform());
    if (shown) shown->transform().SetLocalPosition({0, y, 0});
}

}  // namespace

// Links portals in one of two forms, keyed by the entrance's order on the board: one entrance to
// several exits, or one to one. The first form returns early, so fromToDict is not read in that
// case.
void Board::InitFromToData() {
    const LevelLoader& level = Level();
    const auto cellAt = [this](int row, int column) -> Node* {
        Node* cell = GetNode(row, column);
        return cell && cell->CanStoreItem() ? cell : nullptr;
    };
    if (level.fromOneToMulti) {
        multiFromTo = true;
        for (const auto& [entrance, exits] : level.dictMultipleFromTo) {
            Node* from = cellAt(entrance.x, entrance.y);
            if (!from) continue;
            ShowPortal(Configure::effect_chuansongmen, *from, -kPortalOffset);
            // Indexing creates the entry, so an entrance whose exits are all unusable still shows
            // its effect and keeps an empty list. The one-to-one form instead drops a pair if
            // either end is unusable.
            auto& targets = dictMultipleNodeFromTo[from->OrderOnBoard()];
            for (const GridPoint& exit : exits) {
                Node* to = cellAt(exit.x, exit.y);
                if (!to) continue;
                ShowPortal(Configure::effect_chuansongmen1, *to, kPortalOffset);
                targets.emplace_back(to);
            }
        }
        return;
    }
    for (const auto& [entrance, exit] : level.fromToDict) {
        Node* from = cellAt(static_cast<int>(entrance.x), static_cast<int>(entrance.y));
        Node* to = cellAt(static_cast<int>(exit.x), static_cast<int>(exit.y));
        if (!from || !to) continue;
        ShowPortal(Configure::effect_chuansongmen, *from, -kPortalOffset);
        ShowPortal(Configure::effect_chuansongmen1, *to, kPortalOffset);
        fromToNodeDict[from->OrderOnBoard()] = to;
    }
}

// Gathers the cells of each cake by its number, counting up from 0. The first number with no cell
// holding a piece ends the search, so cake numbers must be consecutive: with 0, 1 and 3 in the
// level, only 0 and 1 are built.
void Board::InitCakeData() {
    const auto& details = Level().itemDetailedInfomation;
    for (int k = 0;; ++k) {
        std::vector<Ref<Node>> parts;
        bool numbered = false;
        for (std::size_t index = 0; index < details.size(); ++index) {
            if (details[index].type != ItemType::Cake || details[index].cakeIndex != k) continue;
            numbered = true;
            if (index < nodes.size() && nodes[index]->item) parts.emplace_back(nodes[index]);
        }
        if (!numbered || parts.empty()) return;
        cakeIndexDict.emplace(k, Cake(k, std::move(parts)));
    }
}

}  // namespace crumble
