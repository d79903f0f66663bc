/*
 * Fills a board cell with pieces and finds the pieces around it that line up in one colour. A kind
 * passes from the random or direct entry points to InstantiateItem, which builds the object, hangs
 * it under the cell and links cell and piece; if no object results, the cell stays as it was.
 * Match queries walk outward until the colour or a piece's state breaks the run, then join the
 * walks into rows, columns and crossings. Their lists are buffers owned by the cell, so a returned
 * reference holds its content only until the next query that fills the same buffer.
 */
#include "pieces/Node.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "board/Board.h"
#include "level/ItemData.h"
#include "level/LevelLoader.h"
#include "pieces/Footcloth.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Oil.h"
#include "pieces/PiecePictures.h"
#include "pieces/Tile.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "services/Configure.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"

namespace crumble {
namespace {

constexpr int kPieceOrder = 3;
// One step above kPieceOrder, so that a factory's basket is drawn over its frame.
constexpr int kBasketOrder = 4;
constexpr float kPieceCollider = 1.28f;
// Indexed by ItemData::cakePart, 0 to 3, so this order is tied to the level data: part 2 takes
// CakeLeftBottom.
constexpr std::string_view kCakeParts[] = {Configure::CakeLeftTop, Configure::CakeRightTop,
                                           Configure::CakeLeftBottom, Configure::CakeRightBottom};

GameObject* FromTemplate(std::string_view path) {
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    return prefab ? prefab->Instantiate() : nullptr;
}

// Gives a value only when the whole text is one number that fits an int: "12" gives 12, while an
// empty text, " 7" and "+7" give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "12a" as 12 without an error, so only the comparison of stop with the end
    // rejects trailing characters.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Drops repeated pieces, keeping first appearances.
void KeepFirstAppearances(Node::ItemList& list) {
    Node::ItemList unique;
    unique.reserve(list.size());
    for (const Ref<Item>& piece : list) {
        if (std::find(unique.begin(), unique.end(), piece) == unique.end()) unique.push_back(piece);
    }
    list.swap(unique);
}

// The two lists must be different objects, since a vector may not insert a range of its own
// elements into itself.
void Append(Node::ItemList& to, const Node::ItemList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void Node::Awake() {
    cacheTransform = &transform();
}

// --- place and neighbours -------------------------------------------------------

Vector3 Node::WorldPosition() const {
    return board ? board->NodeLocalPosition(i, j) : Vector3::zero();
}

// Row-major index, the key to the level's flat lists: with 9 columns, row 2 and column 4 give 2 *
// 9 + 4 = 22. Without a level the row drops out and only the column remains, so indexes are then
// no longer unique.
int Node::OrderOnBoard() const {
    const LevelLoader* level = LevelLoader::Instance();
    return i * (level ? level->column : 0) + j;
}

// Row numbers grow downwards and column numbers to the right, so the cell below is one row more
// and the cell above one row less.
Node* Node::At(int di, int dj) const {
    return board ? board->GetNode(i + di, j + dj) : nullptr;
}

Node* Node::TopNeighbor() const {
    return At(-1, 0);
}
Node* Node::BottomNeighbor() const {
    return At(1, 0);
}
Node* Node::leftNeighbor() const {
    return At(0, -1);
}
Node* Node::RightNeighbor() const {
    return At(0, 1);
}
Node* Node::TopLeftNeighbor() const {
    return At(-1, -1);
}
Node* Node::TopRightNeighbor() const {
    return At(-1, 1);
}
Node* Node::BottomLeftNeighbor() const {
    return At(1, -1);
}
Node* Node::BottomRightNeighbor() const {
    return At(1, 1);
}

// WalkFrom stops at a cell that fails this test, so such a cell parts two runs of one colour.
bool Node::CanStoreItem() const {
    return tile && (tile->type == TileType::LightTile || tile->type == TileType::DarkTile);
}

void Node::Blur() {
    if (!goBlur || !CanStoreItem()) return;
    if (!goBlur->activeSelf()) goBlur->SetActive(true);
    if (auto* animator = goBlur->GetComponent<Animator>()) animator->CrossFade("Blur", 0);
}

// Null when there is no level or the cell's index lies outside its list. The callers then use
// their own defaults, such as -1 for a layer count.
const ItemData* Node::LevelItemData() const {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return nullptr;
    const int index = OrderOnBoard();
    if (index < 0 || index >= static_cast<int>(level->itemDetailedInfomation.size()))
        return nullptr;
    return &level->itemDetailedInfomation[static_cast<std::size_t>(index)];
}

// --- piece creation -----------------------------------------------------------------

void Node::GenerateItem(ItemType kind) {
    if (kind == ItemType::CookieRandom) {
        GenerateItem();
        return;
    }
    // EggRandom makes nothing here, although InstantiateItem accepts it when a kind list supplies
    // it.
    if (kind == ItemType::None || kind == ItemType::EggRandom || !ItemTypes::IsValid(kind)) return;
    InstantiateItem(kind);
}

void Node::GenerateItem() {
    // The piece now in the cell decides the family: a fish is followed by a fish. This has to be
    // read before the new piece takes over the item field.
    const bool fish = item && item->IsButterfly();
    std::vector<ItemType> kinds =
        fish ? Configure::butterflyTypeList() : Configure::cookieTypeList();
    const LevelLoader* level = LevelLoader::Instance();
    const int colours = level ? level->ColorCount : 6;
    // Keeps the first kinds of the list, so a level with 4 colours draws among the first four
    // cookies. Counts outside 2 to 5 leave the list whole, and fish are not limited by the colour
    // count.
    if (!fish && colours >= 2 && colours <= 5) kinds.resize(static_cast<std::size_t>(colours));
    GenerateItemRandomByList(kinds);
}

void Node::GenerateItemRandomByList(const std::vector<ItemType>& kinds) {
    if (kinds.empty()) return;
    const int draw = Random::Global().Range(0, static_cast<int>(kinds.size()));
    InstantiateItem(kinds[static_cast<std::size_t>(draw)]);
}

void Node::SpawnItemByList(const std::vector<ItemType>& kinds) {
    if (kinds.empty()) return;
    // InstantiateItem can give up without touching the cell. Remembering the old piece tells that
    // case apart from success, so a piece that was already here is not started on a second fall.
    const Ref<Item> before = item;
    const int draw = Random::Global().Range(0, static_cast<int>(kinds.size()));
    InstantiateItem(kinds[static_cast<std::size_t>(draw)]);
    // Only a piece made just now falls in; an empty cell stays as it was.
    if (item && item != before) item->Generating();
}

// Builds the bare object for a kind and reports its colour through itemColor; the caller attaches
// it. Null means that the kind has no object here, its template is missing or its cake part is out
// of range. Colours count from 1 but the numbered templates from 0, so a cookie of colour 3 asks
// for number 2.
GameObject* Node::LoadPiece(ItemType kind, int& itemColor) {
    const ItemData* data = LevelItemData();
    const int value = ItemTypes::Value(kind);
    itemColor = 0;
    if (ItemTypes::IsCookie(kind)) {
        itemColor = *ItemTypes::FruitColor(kind);
        return FromTemplate(Numbered(Configure::cookiePrefix, itemColor - 1));
    }
    if (kind == ItemType::Cat1 || kind == ItemType::Cat2) {
        // The colour comes from the numeric value of the kind, as do several template numbers
        // below. Renumbering ItemType would therefore shift colours and templates unless these
        // offsets move with it.
        itemColor = value - 26;
        return FromTemplate(kind == ItemType::Cat1 ? Configure::Cat1 : Configure::Cat2);
    }
    if (ItemTypes::IsStone(kind))
        return FromTemplate(kind == ItemType::StoneOil
                                ? std::string(Configure::StoneOil)
                                : Numbered("Prefabs/Items/stone", value - 28));
    if (kind == ItemType::HardStone)
        return ResourceManager::CreateSprite(
            Numbered(Configure::HardStone, data ? data->layerNumber : -1), kPieceOrder);
    if (ItemTypes::IsMoveStaticStone(kind))
        return FromTemplate(
            Numbered(Configure::MoveStaticStonePrefabPrefix, *ItemTypes::LayersInName(kind)));
    if (ItemTypes::IsCoconut(kind))
        return FromTemplate(Numbered("Prefabs/Items/move_stone", value - 40));
    if (kind == ItemType::Chocolate) {
        // The item field still holds the previous piece, because AttachPiece runs later. Its layer
        // count, when there is such a piece, takes precedence over the level's for choosing the
        // picture.
        int layers = item ? item->layerNumber : (data ? data->layerNumber : -1);
        if (layers < 1) layers = 1;  // a chocolate with no count given has one layer
        return ResourceManager::CreateSprite(Numbered(Configure::chocolatePrefix, layers),
                                             kPieceOrder);
    }
    if (kind == ItemType::Chocolate1Layer) return FromTemplate(Configure::Chocolate1);
    if (kind == ItemType::Chocolate2Layer) return FromTemplate(Configure::Chocolate2);
    if (ItemTypes::IsChocolate(kind))
        return FromTemplate(Numbered("Prefabs/Items/chocolate_", value - 46));
    if (kind == ItemType::Monster) {
        itemColor = ItemData::kColourless;
        return FromTemplate(Configure::monster);
    }
    if (ItemTypes::IsButterfly(kind)) {
        itemColor = value - 53;
        return FromTemplate(Numbered(Configure::butterflyPrefix, itemColor - 1));
    }
    if (kind == ItemType::EggRandom || ItemTypes::IsEgg(kind)) {
        // The colour drawn for a random egg, 1 to 6, travels back through itemColor to
        // FinishPiece, which uses it to replace EggRandom by the matching egg type.
        itemColor = kind == ItemType::EggRandom ? Random::Global().Range(1, 7) : value - 60;
        return FromTemplate(Numbered(Configure::eggPrefix, itemColor - 1));
    }
    if (kind == ItemType::Timebomb) {
        // A level colour of -1 means none was set, and one is then drawn from 1 to 6.
        itemColor = data && data->color != -1 ? data->color : Random::Global().Range(1, 7);
        return FromTemplate(Numbered(Configure::timebombPrefix, itemColor - 1));
    }
    if (kind == ItemType::Factory) {
        // The level stores the basket number from 0, while piece colours start at 1: basket 2
        // keeps picture number 2 but gets colour 3.
        const int basket = data ? data->color : 0;
        itemColor = basket + 1;
        GameObject* frame = ResourceManager::CreateSprite(Configure::basketFrame, kPieceOrder);
        ResourceManager::CreateSprite(Numbered(Configure::factoryPrefix, basket) + "_3",
                                      &frame->transform(), kBasketOrder);
        return frame;
    }
    if (kind == ItemType::Cake) {
        const int part = data ? data->cakePart : -1;
        if (part < 0 || part > 3) return nullptr;
        return ResourceManager::CreateSprite(
            std::string(kCakeParts[static_cast<std::size_t>(part)]) + "3", kPieceOrder);
    }
    if (kind == ItemType::FireflyBox) {
        GameObject* box = FromTemplate(Configure::FireflyBoxPrefab);
        const int layers = data ? data->layerNumber : 0;
        if (box) {
            // Leaves as many children active as the box has layers: with 3 layers and 5 children,
            // children 3 and 4 are switched off. Raising a negative count to 0 keeps the index
            // valid and hides them all.
            for (int c = std::max(layers, 0); c < box->transform().childCount(); ++c)
                box->transform().GetChild(c)->gameObject().SetActive(false);
        }
        return box;
    }
    return nullptr;
}

// Breakers and the rainbow piece are built from an empty object by CreateItemGameObject; other
// kinds go through LoadPiece, AttachPiece and, except for the time bomb, FinishPiece. No step here
// destroys a piece the cell held before: only the cell's reference moves to the new one.
void Node::InstantiateItem(ItemType kind) {
    if (ItemTypes::IsBreaker(kind)) {
        CreateItemGameObject(kind, *ItemTypes::FruitColor(kind));
        return;
    }
    if (kind == ItemType::CookieRainbow) {
        CreateItemGameObject(kind, 0);
        return;
    }
    int itemColor = 0;
    GameObject* object = LoadPiece(kind, itemColor);
    if (!object) return;
    std::optional<int> countdown;
    if (kind == ItemType::Timebomb) {
        const LevelLoader* level = LevelLoader::Instance();
        // A negative index becomes a huge unsigned number, so the single size test below rejects
        // it too.
        const auto index = static_cast<std::size_t>(OrderOnBoard());
        if (level && index < level->timebombValue.size())
            countdown = WholeNumber(level->timebombValue[index]);
        // The countdown is settled before AttachPiece, so a bomb without one is destroyed while
        // the cell still refers to its former piece.
        if (!countdown) {
            Log::Error("time bomb at ", i, ", ", j, " has no whole-number countdown");
            GameObject::DestroyImmediate(object);
            return;
        }
    }
    AttachPiece(*object, kind, itemColor);
    Item* piece = object->GetComponent<Item>();
    if (countdown) {
        piece->timebombNumber = *countdown;
        const LevelLoader* level = LevelLoader::Instance();
        const auto row = static_cast<std::size_t>(i);
        const auto column = static_cast<std::size_t>(j);
        if (level && row < level->timebommValueMatrix.size() &&
            column < level->timebommValueMatrix[row].size()) {
            // The digit picture has its own source, the matrix, apart from the flat list that gave
            // the countdown. If the entry, the child or its renderer is missing, the bomb still
            // counts and the template's picture stays.
            const std::optional<int> shown = WholeNumber(level->timebommValueMatrix[row][column]);
            Transform* digit = object->transform().Find("timer_bomb/bomb_timer_frame/num");
            auto* renderer = digit ? digit->gameObject().GetComponent<SpriteRenderer>() : nullptr;
            if (shown && renderer) {
                renderer->SetSprite(PictureAt(Numbered(Configure::timebombNumberPrefix, *shown)));
            }
        }
        return;
    }
    FinishPiece(*piece, kind, itemColor);
}

// Links object and cell in both directions. A template may bring its own Item and collider, which
// are kept; they are added only when absent, so callers can rely on finding an Item afterwards.
void Node::AttachPiece(GameObject& object, ItemType kind, int itemColor) {
    object.transform().SetParent(&transform(), false);
    object.transform().SetLocalPosition({0, 0, Item::kDepth});
    object.SetName("Item " + std::string(ItemTypes::Name(kind)));
    Item* piece = object.GetComponent<Item>();
    if (!piece) piece = object.AddComponent<Item>();
    if (!object.GetComponent<BoxCollider2D>())
        object.AddComponent<BoxCollider2D>()->SetSize({kPieceCollider, kPieceCollider});
    piece->node = this;
    piece->color = itemColor;
    piece->type = kind;
    item = piece;
    // Only a renderer on the root is changed, so a factory's basket, being a child, keeps its
    // higher order.
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
        renderer->SetSortingLayerName("Default");
        renderer->SetSortingOrder(kPieceOrder);
    }
}

// Fills in what depends on the level or on a draw, after AttachPiece has set type and colour.
// Kinds without layers need nothing more, apart from the random egg.
void Node::FinishPiece(Item& piece, ItemType requested, int drawnColor) {
    const bool layered = requested == ItemType::Chocolate || requested == ItemType::Cake ||
                         requested == ItemType::HardStone || requested == ItemType::FireflyBox;
    if (!layered) {
        if (requested == ItemType::EggRandom)
            piece.type = ItemTypes::Egg(drawnColor).value_or(ItemType::EggRandom);
        return;
    }
    // -1 stands for a count not yet set; any other value is kept and the level is not consulted.
    if (piece.layerNumber != -1) return;
    const ItemData* data = LevelItemData();
    piece.layerNumber = data ? data->layerNumber : -1;
    // The same lower limit of 1 as in LoadPiece, so that a chocolate with no count in the level
    // shows one layer and also has one.
    if (requested == ItemType::Chocolate && piece.layerNumber < 1) piece.layerNumber = 1;
}

// Makes a layered piece with a known colour and count, the count being the last part of the
// picture's path. A count of -1, a cake part outside 0 to 3 or a kind without a prefix leaves the
// cell unchanged.
void Node::InstantiateItem(ItemType kind, int itemColor, int layers) {
    if (layers == -1) return;
    std::string path;
    if (kind == ItemType::Cake) {
        const ItemData* data = LevelItemData();
        const int part = data ? data->cakePart : -1;
        if (part < 0 || part > 3) return;
        path = std::string(kCakeParts[static_cast<std::size_t>(part)]);
    } else {
        const auto& prefixes = Configure::typePrefixDict();
        const auto found = prefixes.find(kind);
        if (found == prefixes.end()) return;
        path = found->second;
    }
    GameObject* object = ResourceManager::CreateSprite(path + std::to_string(layers), kPieceOrder);
    object->transform().SetParent(&transform(), false);
    // The piece starts at depth 0 here; Item::Update then moves it to Item::kDepth.
    object->transform().SetLocalPosition(Vector3::zero());
    Item* piece = object->AddComponent<Item>();
    object->AddComponent<BoxCollider2D>()->SetSize({kPieceCollider, kPieceCollider});
    if (!object->GetComponent<Animator>()) {
        object->AddComponent<Animator>()->SetController(
            ResMgr::Load<AnimatorController>("Animations/col0"));
    }
    piece->node = this;
    piece->type = kind;
    piece->color = itemColor;
    piece->layerNumber = layers;
    item = piece;
}

GameObject* Node::CreateItemGameObject(ItemType kind, int itemColor) {
    GameObject* object = GameObject::Create("Item", &transform());
    object->transform().SetLocalPosition({0, 0, Item::kDepth});
    object->SetName("Item " + std::string(ItemTypes::Name(kind)));
    Item* piece = object->AddComponent<Item>();
    object->AddComponent<BoxCollider2D>()->SetSize({kPieceCollider, kPieceCollider});
    piece->node = this;
    piece->color = itemColor;
    piece->type = kind;
    item = piece;
    // Runs last, when the piece already has its cell, colour and type.
    piece->SetSpineSprite();
    return object;
}

// --- match queries ------------------------------------------------------------------

const Node::ItemList& Node::WalkFrom(int di, int dj, Walk walk) {
    // Collects the pieces beyond this cell in one direction, without its own: with colour 2 here
    // and 2, 2, 5, 2 ahead, the result is the first two. All directions and both walk modes share
    // this one buffer, so a caller must copy the result before walking again from the same cell.
    findMatchesResult.clear();
    const Item* start = item.get();
    if (!start || !start->Matchable()) return findMatchesResult;
    // A piece already marked for combining blocks a Plain walk, both as its start and along the
    // way; a Lenient walk passes over the mark.
    if (walk == Walk::Plain && start->toBeCombine) return findMatchesResult;
    // toBeDestroy is tested on the starting piece only; the same mark on a piece met later does
    // not end the walk.
    if (start->toBeDestroy || start->dropping || start->destroying || start->destroyingRainbow)
        return findMatchesResult;
    for (int step = 1;; ++step) {
        const Node* next = At(di * step, dj * step);
        if (!next || !next->CanStoreItem()) break;
        Item* piece = next->item.get();
        if (!piece || !piece->Matchable() || piece->color != start->color) break;
        if (walk == Walk::Plain && piece->toBeCombine) break;
        if (piece->dropping || piece->destroying || piece->destroyingRainbow) break;
        findMatchesResult.emplace_back(piece);
    }
    return findMatchesResult;
}

const Node::ItemList& Node::FindMatchesLeft() {
    return WalkFrom(0, -1, Walk::Plain);
}
const Node::ItemList& Node::FindMatchesRight() {
    return WalkFrom(0, 1, Walk::Plain);
}
const Node::ItemList& Node::FindMatchesUp() {
    return WalkFrom(-1, 0, Walk::Plain);
}
const Node::ItemList& Node::FindMatchesDown() {
    return WalkFrom(1, 0, Walk::Plain);
}
const Node::ItemList& Node::FindMatchesLeftNormal() {
    return WalkFrom(0, -1, Walk::Lenient);
}
const Node::ItemList& Node::FindMatchesRightNormal() {
    return WalkFrom(0, 1, Walk::Lenient);
}
const Node::ItemList& Node::FindMatchesUpNormal() {
    return WalkFrom(-1, 0, Walk::Lenient);
}
const Node::ItemList& Node::FindMatchesDownNormal() {
    return WalkFrom(1, 0, Walk::Lenient);
}

// Joins the two opposite walks and the cell's own piece into one run, so the size of the list is
// the length of the run. A matchable piece with no equal neighbour gives 1, while one marked
// toBeDestroy gives 0.
const Node::ItemList& Node::Line(ItemList& line, Walk walk, bool row) {
    line.clear();
    const Item* piece = item.get();
    if (!piece || !piece->Matchable() || piece->toBeDestroy) return line;
    if (walk == Walk::Plain && piece->toBeCombine) return line;
    line.emplace_back(item);
    // The first walk must be appended before the second begins, because both return the same
    // buffer. From column 4 of a run over columns 2 to 5 the order becomes 4, 3, 2, 5.
    Append(line, row ? WalkFrom(0, -1, walk) : WalkFrom(-1, 0, walk));
    Append(line, row ? WalkFrom(0, 1, walk) : WalkFrom(1, 0, walk));
    return line;
}

const Node::ItemList& Node::FindMatchesRow(bool /*isNormal*/) {
    return Line(findMatchesRowResult, Walk::Plain, true);
}
const Node::ItemList& Node::FindMatchesColumn() {
    return Line(findMatchesColumnResult, Walk::Plain, false);
}
// Fills the same buffer as FindMatchesRow, so on one cell either call replaces the other's result;
// the two column queries share theirs likewise.
const Node::ItemList& Node::FindMatchesRowNormal() {
    return Line(findMatchesRowResult, Walk::Lenient, true);
}
const Node::ItemList& Node::FindMatchesColumnNormal() {
    return Line(findMatchesColumnResult, Walk::Lenient, false);
}

// Adds this cell and its equals on both sides to findMatchesCountedNodes without clearing it
// first. It does its own walking and has its own conditions: unlike WalkFrom it ignores the
// combine and destroy marks and the tile of the cells it meets.
void Node::CountRun(int matchColor, FindDirection direction) {
    const bool row = direction == FindDirection::Row;
    const auto accept = [&](const Node* cell) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (!piece || piece->color != matchColor || !piece->node || !piece->Matchable() ||
            piece->dropping)
            return false;
        const int index = cell->OrderOnBoard();
        // A cell counts once, whichever run reaches it. The starting cell is tested too, so a
        // second count from it adds nothing while the first one is still in the list.
        for (const auto& [counted, unused] : findMatchesCountedNodes)
            if (counted == index) return false;
        findMatchesCountedNodes.emplace_back(index, piece);
        return true;
    };
    if (!accept(this)) return;
    for (int sign : {-1, 1}) {
        // The work is done in the condition: accept records the piece and ends the loop at the
        // first cell it refuses, a null one included.
        for (int step = 1; accept(At(row ? 0 : sign * step, row ? sign * step : 0)); ++step) {
        }
    }
}

// Null means that the cell's own piece cannot match now; an empty list means that it can, but no
// run reaches the wanted length. Callers have to handle both, and the list is overwritten by the
// next call on this cell.
const Node::ItemList* Node::FindMatches(FindDirection direction, int matches) {
    findMatchesCountedNodes.clear();
    findMatchesList.clear();
    const Item* piece = item.get();
    if (!piece || !piece->Matchable() || piece->dropping || piece->toBeCombine) return nullptr;
    const auto shortRun = [&] {
        return static_cast<int>(findMatchesCountedNodes.size()) < matches;
    };
    if (direction != FindDirection::Colum) {
        CountRun(piece->color, FindDirection::Row);
        // A short row is thrown away so that its pieces cannot help the column over the limit.
        // With a limit of 3, a row of 2 and a column of 2 give nothing.
        if (shortRun()) findMatchesCountedNodes.clear();
    }
    if (direction != FindDirection::Row) {
        // After a kept row this cell is already counted, so the column count ends at once and the
        // result is the row alone. The column is measured only when the row was too short or not
        // asked for.
        CountRun(piece->color, FindDirection::Colum);
        if (shortRun()) findMatchesCountedNodes.clear();
    }
    for (const auto& [index, counted] : findMatchesCountedNodes) findMatchesList.push_back(counted);
    return &findMatchesList;
}

// Gathers the row and the column through this cell, each only if it has at least `length` pieces
// by itself. The two references can be held together because rows and columns have separate
// buffers.
const Node::ItemList* Node::LongLines(ItemList& result, std::size_t length) {
    result.clear();
    const ItemList& row = FindMatchesRow();
    const ItemList& column = FindMatchesColumn();
    if (row.size() >= length) Append(result, row);
    if (column.size() >= length) Append(result, column);
    if (result.empty()) return nullptr;
    // The cell's own piece stands in both lines: a row of 4 and a column of 5 give 9 entries but 8
    // pieces.
    KeepFirstAppearances(result);
    return &result;
}

const Node::ItemList* Node::GetMatchesSame() {
    return LongLines(getMatchesSameResult, 5);
}

// A run of five also passes this test, so only GetMatchesSame can tell the two lengths apart.
const Node::ItemList* Node::GetMatchesColRow() {
    return LongLines(getMatchesColRowResult, 4);
}

// Looks for a row and a column of at least 3 that share a piece, which need not be this cell's.
// Without such a crossing the list is empty, never null, unlike in the neighbouring queries.
const Node::ItemList& Node::GetMatchesBomb() {
    getMatchesBombResult.clear();
    // Copies, because the loops below run new queries on cells of the run, this one among them,
    // and those refill the cells' buffers.
    const ItemList row = FindMatchesRow();
    const ItemList column = FindMatchesColumn();
    // A row of 3 or more makes the column branch needless: the row begins with this cell's own
    // piece, so a long column through it is found in the first round.
    if (row.size() >= 3) {
        for (const Ref<Item>& piece : row) {
            Node* cell = piece ? piece->node.get() : nullptr;
            if (!cell) continue;
            const ItemList& crossing = cell->FindMatchesColumn();
            if (crossing.size() < 3) continue;
            Append(getMatchesBombResult, row);
            Append(getMatchesBombResult, crossing);
            // The first crossing is enough. A row of 3 and a column of 3 give 6 entries, and 5
            // pieces once the shared one is reduced to a single entry.
            break;
        }
    } else if (column.size() >= 3) {
        for (const Ref<Item>& piece : column) {
            Node* cell = piece ? piece->node.get() : nullptr;
            if (!cell) continue;
            const ItemList& crossing = cell->FindMatchesRow();
            if (crossing.size() < 3) continue;
            Append(getMatchesBombResult, crossing);
            Append(getMatchesBombResult, column);
            break;
        }
    }
    KeepFirstAppearances(getMatchesBombResult);
    return getMatchesBombResult;
}

// Returns one line of at least 3, the row before the column. This cell's piece must be free of
// both marks, but the Lenient walks let pieces marked for combining count among the others.
const Node::ItemList* Node::GetMatchesNormal() {
    const Item* piece = item.get();
    if (!piece || piece->toBeCombine || piece->toBeDestroy) return nullptr;
    getMatchesNormalResult.clear();
    const ItemList& row = FindMatchesRowNormal();
    if (row.size() >= 3) {
        getMatchesNormalResult = row;
    } else {
        const ItemList& column = FindMatchesColumnNormal();
        if (column.size() < 3) return nullptr;
        getMatchesNormalResult = column;
    }
    KeepFirstAppearances(getMatchesNormalResult);
    return &getMatchesNormalResult;
}

// Accepts null, which lets callers chain neighbours. It does not ask whether this cell's own piece
// is matchable; CanGoToMatching checks that first.
bool Node::ColorEquals(const Node* comparedNode) const {
    if (!comparedNode || !comparedNode->CanStoreItem()) return false;
    const Item* other = comparedNode->item.get();
    if (!other || !other->Matchable() || !item) return false;
    return other->color == item->color;
}

// Looks only to the right and down, so a run is reported by its left or top end: of equal pieces
// in columns 3, 4 and 5, only column 3 answers true for the row. A search for such runs therefore
// has to ask all cells. Falling or destroying pieces are not left out.
bool Node::CanGoToMatching() const {
    if (!CanStoreItem() || !item || !item->Matchable()) return false;
    const Node* right = RightNeighbor();
    // The second step is taken only after the first neighbour proved to exist and match, so
    // `right` is not null there.
    if (ColorEquals(right) && ColorEquals(right->RightNeighbor())) return true;
    const Node* below = BottomNeighbor();
    return ColorEquals(below) && ColorEquals(below->BottomNeighbor());
}

}  // namespace crumble
