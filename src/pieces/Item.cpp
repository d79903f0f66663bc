/*
 * Runs one piece on the board: what it may do, how it looks, what it can turn into and how it
 * starts to fall. Breakers and the rainbow piece are drawn by a skeleton in goSpineSprite; other
 * kinds use the piece's own renderer or, after Start, a child in goSprite that takes over its
 * picture. The skeleton's skin is looked up from type, so type must be set before the skeleton is
 * made. Awake must run before Start, which hands on the renderer Awake found. The cell's lock and
 * oil, the neighbours and the board are reached through node, which may be null.
 */
#include "pieces/Item.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/ItemData.h"
#include "level/LevelLoader.h"
#include "pieces/Footcloth.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/PiecePictures.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/Configure.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"
#include "services/SpriteSpineManager.h"

namespace crumble {
namespace {

constexpr int kPieceOrder = 3;
constexpr float kSpawnPopSeconds = 0.8f;
constexpr float kShellDrop = -0.15f;  // a carried child sits a little below the picture
constexpr double kNormalAfterCreate = 1.0;

// The sprite on a template's own renderer (or, with `inChildren`, on the
// first renderer among its children); null when there is none.
std::shared_ptr<Sprite> TemplateSprite(std::string_view path, bool inChildren = false) {
    // The sprite can only be read from a live object, so a copy is made, switched off, read and
    // destroyed. The shared pointer is taken before the copy goes and keeps the sprite alive.
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    if (!prefab) return nullptr;
    GameObject* probe = prefab->Instantiate();
    probe->SetActive(false);
    SpriteRenderer* renderer = inChildren ? nullptr : probe->GetComponent<SpriteRenderer>();
    if (inChildren) {
        for (Transform* child : probe->transform().children()) {
            renderer = child->gameObject().GetComponentInChildren<SpriteRenderer>(true);
            if (renderer) break;
        }
    }
    std::shared_ptr<Sprite> sprite = renderer ? renderer->sprite() : nullptr;
    GameObject::DestroyImmediate(probe);
    return sprite;
}

// The picture a kind takes when it changes into it. Fish pictures count
// colours from 0 like every other coloured path, so a fish of colour c shows
// "fish" + (c - 1).
std::string ChangePicturePath(ItemType kind) {
    // Value 54 is the fish of colour 1, so value 56 is colour 3 and shows picture 2.
    if (ItemTypes::IsButterfly(kind))
        return Numbered(Configure::ButterflySpritePrefix, ItemTypes::Value(kind) - 54);
    const auto& paths = Configure::TypeResourcePathDict();
    const auto found = paths.find(kind);
    return found == paths.end() ? std::string() : found->second;
}

bool ShownBySkeleton(ItemType kind) {
    return ItemTypes::IsBreaker(kind) || ItemTypes::IsCookieRainbow(kind);
}

}  // namespace

Item::Item() {
    BindAnimationEvent("OnShakeHintStart", &Item::OnShakeHintStart);
    BindAnimationEvent("OnShakeHintComplete", &Item::OnShakeHintComplete);
}

// --- properties ------------------------------------------------------------

void Item::SetNext(ItemType kind) {
    // The sound plays on each call, even for the same kind; the kind is only stored and nothing is
    // drawn yet.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configure::SoundCreate);
    next_ = kind;
}

Transform* Item::Transform_goSprite() const {
    return goSprite ? &goSprite->transform() : nullptr;
}

GameObject* Item::ChildSpriteGameObject() const {
    return IsCookieRainbow() ? goSpineSprite.get() : goSprite.get();
}

Board* Item::board() const {
    return node ? node->board.get() : nullptr;
}

// --- kind tests --------------------------------------------------------------

bool Item::IsCollectable() const {
    return ItemTypes::IsCollectable(type) && !movableOil;
}

bool Item::Movable() const {
    // The kind decides first; then a lock or oil on the cell holds back even a movable kind,
    // unless its type is None. A piece without a node is judged by kind alone.
    if (!ItemTypes::IsMovableKind(type)) return false;
    if (!node) return true;
    if (node->lockScript && node->lockScript->type != LockType::None) return false;
    if (node->oil && node->oil->type != OilType::None) return false;
    return true;
}

bool Item::Matchable() const {
    return ItemTypes::IsMatchableKind(type) && !isSecondBomb;
}

bool Item::HasUpperLayer() const {
    if (movableOil) return true;
    return node && (node->lockScript || node->oil);
}

// --- look ----------------------------------------------------------------------

void Item::SetSpineSprite() {
    SpriteSpineManager* pool = SpriteSpineManager::Instance();
    if (goSpineSprite && pool) pool->RecircleSpine(goSpineSprite.get());
    const std::string_view skin = Configure::GetSpineSymbolSkinName(type);
    GameObject* spine = nullptr;
    if (pool) {
        spine = pool->GetSpine(Configure::SpineSymbol, skin, "normal");
    } else if (const auto prefab = ResMgr::Load<ObjectTemplate>(Configure::SpineSymbol)) {
        spine = prefab->Instantiate();
    }
    goSpineSprite = spine;
    if (!spine) return;
    spine->transform().SetParent(&transform(), false);
    // A skeleton from the pool may have served another piece, so place, layer, skin and order are
    // all set afresh.
    spine->transform().SetLocalPosition(Vector3::zero());
    spine->SetLayer(Layers::Default);
    if (auto* skeleton = spine->GetComponent<SkeletonAnimation>()) {
        skeleton->skeleton().SetSkin(skin);
        skeleton->SetSortingOrder(kPieceOrder);
    }
}

void Item::SetChildSpriteLayer(std::string_view layer) {
    if (GameObject* child = ChildSpriteGameObject()) child->SetLayer(Layers::NameToLayer(layer));
}

void Item::SetChildSpriteSortingOrder(int order) {
    GameObject* child = ChildSpriteGameObject();
    if (!child) return;
    if (IsCookieRainbow()) {
        if (auto* skeleton = child->GetComponent<SkeletonAnimation>())
            skeleton->SetSortingOrder(order);
    } else if (auto* renderer = child->GetComponent<SpriteRenderer>()) {
        renderer->SetSortingOrder(order);
    }
}

bool Item::IsOriginRandom() const {
    const ItemData* data = node ? node->LevelItemData() : nullptr;
    return data && data->isOriginalRandom;
}

void Item::GenerateColor() {
    const LevelLoader* level = LevelLoader::Instance();
    // Without a level five colours are used, and the clamp keeps the count within the six that
    // exist.
    const int colours = std::clamp(level ? level->ColorCount : 5, 1, 6);
    std::vector<int> candidates;
    for (int c = 1; c <= colours; ++c) {
        bool taken = false;
        if (node) {
            for (const Node* around : {node->TopNeighbor(), node->leftNeighbor(),
                                       node->RightNeighbor(), node->BottomNeighbor()}) {
                if (around && around->item && around->item->color == c) taken = true;
            }
        }
        // With 4 colours and neighbours of colours 1 and 3, the list holds 2 and 4 and the draw
        // picks index 0 or 1. Four neighbours take at most four colours, so the list can run out
        // only with four colours or fewer.
        if (!taken) candidates.push_back(c);
    }
    if (candidates.empty()) return;  // every colour is next door: keep the one it has
    color = candidates[static_cast<std::size_t>(
        Random::Global().Range(0, static_cast<int>(candidates.size())))];
    ChangeSprite(color);
}

// Recolours within the piece's family. It sets type and picture but not color, which is the
// caller's task. Paths count colours from 0, so colour 3 takes picture 2. A colour that gives no
// kind leaves type as it is.
void Item::ChangeSprite(int itemColor) {
    std::string path;
    if (IsEgg()) {
        type = ItemTypes::Egg(itemColor).value_or(type);
        path = Numbered(Configure::eggPrefix, itemColor - 1);
    } else if (IsCookie()) {
        type = ItemTypes::Cookie(itemColor).value_or(type);
        path = Numbered(Configure::cookiePrefix, itemColor - 1);
    } else if (IsButterfly()) {
        type = ItemTypes::Butterfly(itemColor).value_or(type);
        path = Numbered(Configure::butterflyPrefix, itemColor - 1);
    } else if (IsBreaker()) {
        // The suffix is read before type is replaced, so a row breaker stays a row breaker. With
        // no skeleton yet, only type changes, and the colour shows once one is made.
        const std::string_view suffix = ItemTypes::IsColumnBreaker(type) ? ItemTypes::kColumnBreaker
                                        : ItemTypes::IsRowBreaker(type)  ? ItemTypes::kRowBreaker
                                                                         : ItemTypes::kBombBreaker;
        type = ItemTypes::Compose(ItemTypes::kCookie, itemColor, suffix).value_or(type);
        if (goSpineSprite) SetSpineSprite();
        return;
    } else {
        const auto& prefixes = Configure::typePrefixDict();
        const auto found = prefixes.find(type);
        if (found == prefixes.end()) {
            Log::Error("Order ", node ? node->OrderOnBoard() : -1);
            return;
        }
        path = Numbered(found->second, itemColor - 1);
    }
    if (IsTimebomb()) {
        auto* target = gameObject().GetComponentInChildren<SpriteRenderer>(true);
        if (const auto sprite = TemplateSprite(path, true); sprite && target)
            target->SetSprite(sprite);
        return;
    }
    if (const auto sprite = TemplateSprite(path); sprite && spriteView)
        spriteView->SetSprite(sprite);
}

// Switches between the skeleton and the picture as the new kind needs, emptying the one no longer
// used so that they are not drawn together. The color field is left alone.
void Item::ChangeType(ItemType typeTo) {
    type = typeTo;
    if (ShownBySkeleton(typeTo)) {
        SetSpineSprite();
        if (goSprite)
            if (auto* picture = goSprite->GetComponent<SpriteRenderer>())
                picture->SetSprite(nullptr);
        if (spriteView) spriteView->SetSprite(nullptr);
        return;
    }
    // The skeleton returns to the pool, or is destroyed when there is none. The reset keeps a
    // later change from handing back a skeleton that another piece may already use.
    if (goSpineSprite) {
        if (SpriteSpineManager* pool = SpriteSpineManager::Instance())
            pool->RecircleSpine(goSpineSprite.get());
        else
            GameObject::Destroy(goSpineSprite.get());
        goSpineSprite.reset();
    }
    const std::string path = ChangePicturePath(typeTo);
    if (path.empty()) {
        Log::Warning("piece at ", node ? node->i : -1, ", ", node ? node->j : -1,
                     " has no picture for ", ItemTypes::Name(typeTo));
        return;
    }
    SpriteRenderer* target = goSprite ? goSprite->GetComponent<SpriteRenderer>() : spriteView.get();
    if (!target) {
        target = gameObject().AddComponent<SpriteRenderer>();
        target->SetSortingOrder(kPieceOrder);
        spriteView = target;
    }
    // Must come before the new sprite is set: when the picture child has no renderer, spriteView
    // is the target just added, and emptying it afterwards would wipe the new picture.
    if (goSprite && spriteView) spriteView->SetSprite(nullptr);
    target->SetSprite(PictureAt(path));
}

void Item::ChangeColor(int colorChange) {
    color = colorChange;
    const auto sprite = TemplateSprite(Numbered(Configure::cookiePrefix, colorChange - 1));
    if (!sprite) return;
    if (goSprite)
        if (auto* picture = goSprite->GetComponent<SpriteRenderer>()) picture->SetSprite(sprite);
    type = ItemTypes::Cookie(colorChange).value_or(type);
}

// --- special kinds -----------------------------------------------------------------

std::optional<int> Item::DerivationColor(ItemType kind) const {
    // A time bomb's colour comes from this piece's color field, not from the kind asked about. For
    // fish, value 54 minus 53 gives colour 1. No value means the kind has no colour to pass on.
    if (ItemTypes::IsCookie(kind)) return ItemTypes::FruitColor(kind);
    if (ItemTypes::IsButterfly(kind)) return ItemTypes::Value(kind) - 53;
    if (ItemTypes::NameContains(kind, ItemTypes::kEgg)) return ItemTypes::ColorInName(kind);
    if (ItemTypes::NameContains(kind, ItemTypes::kTimebomb)) return color;
    if (ItemTypes::NameContains(kind, ItemTypes::kBreaker)) return ItemTypes::ColorInName(kind);
    return std::nullopt;
}

ItemType Item::GetColRowBreaker(ItemType kind, Vector3 direction) const {
    const std::optional<int> c = DerivationColor(kind);
    if (!c) return ItemType::None;
    // The horizontal part must be strictly larger, so an exact diagonal such as (0.5, 0.5) gives a
    // column breaker.
    const bool horizontal = std::abs(direction.x) > std::abs(direction.y);
    const auto made = horizontal ? ItemTypes::RowBreaker(*c) : ItemTypes::ColumnBreaker(*c);
    return made.value_or(ItemType::None);
}

ItemType Item::GetBombBreaker(ItemType check) const {
    if (ItemTypes::IsFruit(check))
        return ItemTypes::BombBreaker(*ItemTypes::FruitColor(check)).value_or(ItemType::None);
    if (ItemTypes::IsButterfly(check))
        return ItemTypes::BombBreaker(ItemTypes::Value(check) - 53).value_or(ItemType::None);
    std::optional<int> c;
    if (ItemTypes::NameContains(type, ItemTypes::kEgg)) c = ItemTypes::ColorInName(type);
    if (ItemTypes::NameContains(type, ItemTypes::kTimebomb)) c = color;
    if (!c) return ItemType::None;
    return ItemTypes::BombBreaker(*c).value_or(ItemType::None);
}

ItemType Item::GetColumnBreaker(ItemType check) {
    if (ItemTypes::IsCookie(check))
        return ItemTypes::ColumnBreaker(*ItemTypes::FruitColor(check)).value_or(ItemType::None);
    if (ItemTypes::NameContains(check, ItemTypes::kEgg))
        if (const auto c = ItemTypes::ColorInName(check))
            return ItemTypes::ColumnBreaker(*c).value_or(ItemType::None);
    return ItemType::None;
}

ItemType Item::GetRowBreaker(ItemType check) {
    if (!ItemTypes::IsCookie(check)) return ItemType::None;
    return ItemTypes::RowBreaker(*ItemTypes::FruitColor(check)).value_or(ItemType::None);
}

void Item::SetRandomCookieBreakerNextType() {
    static constexpr std::string_view kSuffixes[] = {
        ItemTypes::kColumnBreaker, ItemTypes::kRowBreaker, ItemTypes::kBombBreaker};
    const int draw = Random::Global().Range(0, 3);
    // If color fits no kind, the next kind stays as it was and no sound plays.
    if (const auto kind = ItemTypes::Compose(ItemTypes::kCookie, color, kSuffixes[draw]))
        SetNext(*kind);
}

void Item::Generating() {
    Board* owner = board();
    if (!owner || !node) return;
    // The piece starts one cell above where it stands and falls to its node. The step is added to
    // the current position, so a second call would lift it again.
    transform().SetPosition(transform().position() + Vector3{0, owner->nodeSize, 0});
    dropping = true;
    const Ref<Item> self(this);
    auto& falling = owner->DroppingItemList;
    if (std::find(falling.begin(), falling.end(), self) == falling.end()) falling.push_back(self);
    targetPosition = node->transform().position();
}

// --- lifecycle -------------------------------------------------------------------

void Item::Awake() {
    spriteView = GetComponent<SpriteRenderer>();
    Vector3 local = transform().localPosition();
    local.z = kDepth;
    transform().SetLocalPosition(local);
}

void Item::Start() {
    if (Board* owner = board()) {
        speed = owner->speed;
        gravity = owner->gravity;
    }
    if (ShownBySkeleton(type)) StartSkeleton();
    // Movable is also false for a piece held by a lock or oil, and bare tells the two cases apart.
    // A locked plain piece is not bare and still gets its picture child, while a kind that cannot
    // move, on a clear cell, keeps its own renderer.
    const bool bare = node && !node->oil && !node->lockScript;
    if ((!Movable() && bare) || IsCookieRainbow() || IsTimebomb() || IsBreaker()) return;
    if (IsMonster()) {
        // The monster template takes the place of the picture child. The piece's own renderer is
        // switched off only once the template has loaded, so the still picture remains without it.
        if (const auto prefab = ResMgr::Load<ObjectTemplate>(Configure::AnimMonster)) {
            goSprite = prefab->Instantiate(&transform());
            if (spriteView) spriteView->SetEnabled(false);
        }
        return;
    }
    MakePictureChild();
}

void Item::StartSkeleton() {
    GameObject* spine = goSpineSprite.get();
    auto* skeleton = spine ? spine->GetComponent<SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    if (showSpineAnimCreate) {
        skeleton->state().SetAnimation(0, "create", false);
        skeleton->state().AddAnimation(0, "normal", true, kNormalAfterCreate);
    } else {
        skeleton->state().SetAnimation(0, "normal", true);
    }
}

void Item::MakePictureChild() {
    GameObject* picture = GameObject::Create("Sprite", &transform());
    // The picture must be first, because the code below expects a child the piece already carries
    // at index 1.
    picture->transform().SetSiblingIndex(0);
    picture->transform().SetLocalPosition(Vector3::zero());
    goSprite = picture;
    if (transform().childCount() >= 2) {
        // The carried child moves under the picture so that it follows the picture's motion and
        // scale. Its depth is read first and put back.
        Transform* carried = transform().GetChild(1);
        const float depth = carried->localPosition().z;
        carried->SetParent(&picture->transform(), false);
        carried->SetLocalPosition({0, kShellDrop, depth});
        // A moving oil shell is centred on the picture instead of keeping the lower offset just
        // set.
        if (movableOil && picture->transform().childCount() > 0)
            picture->transform().GetChild(0)->SetLocalPosition(Vector3::zero());
    }
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    if (!spriteView) return;
    // Sprite and order are copied before the piece's own renderer is emptied; from then on the
    // child shows the picture.
    renderer->SetSprite(spriteView->sprite());
    renderer->SetSortingOrder(spriteView->sortingOrder());
    spriteView->SetSprite(nullptr);
    // The pop grows only the child from nothing to full size, and clearing the flag makes it run
    // once.
    if (!showSpawnAnim) return;
    picture->transform().SetLocalScale(Vector3::zero());
    Tween::Scale(picture->transform(), Vector3::one(), kSpawnPopSeconds).SetEase(Ease::OutBounce);
    showSpawnAnim = false;
}

void Item::OnShakeHintStart() {
    if (Board* owner = board()) owner->OnShakeHintStart();
}

void Item::OnShakeHintComplete() {
    if (Board* owner = board()) owner->OnShakeHintComplete();
}

}  // namespace crumble
