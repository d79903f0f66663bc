// What counts for which level target, and the icons that fly from the board
// up to the target bar.
//
// A thing with an icon lowers the model's amount when it is collected and
// ticks the bar's own counter when its icon lands; the rest show on the bar at
// once. The flights carry their target as its place in the level's list, so a
// target that has gone (a reloaded model) or a bar without its icon simply
// gets no flight: the icon lands at once, nowhere.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/RemovalEffects.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Drawable.h"
#include "platform/time/Clock.h"
#include "rules/CollectFlight.h"
#include "services/Configure.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"
#include "services/Yielders.h"
#include "ui/ingame/UIPopupTarget.h"
#include "ui/ingame/UITarget.h"

namespace crumble {
namespace {

constexpr int kIconOrder = 11;
constexpr float kFlightZ = -19;
constexpr float kFlightSpeed = 15;
constexpr float kFlightBend = 3;
constexpr float kShrinkDistance = 1.75f;  // icons shrink over the last stretch
constexpr float kShrinkSpeed = 4.5f;      // scale per second
// At this scale or below an icon stops shrinking.
constexpr float kShrunk = 0.01f;
constexpr float kBearEndScale = 0.2f;
constexpr float kCompleteWait = 0.52f;
constexpr float kBearReleaseWait = 0.5f;
constexpr double kResolveRepeat = 0.5;  // seconds between the resolve passes after completion
constexpr std::string_view kFindMatches = "FindMatches";
constexpr std::string_view kSoundCollect = "Sound/sound_collect";
constexpr std::string_view kSoundClearBear = "Sound/sound_clear_bear";
constexpr std::string_view kSoundClearCat = "Sound/sound_clear_collectable";
constexpr std::string_view kCatIconPrefix = "Textures/symbol/f1";
constexpr std::string_view kBearRelease = "Prefabs/SpineAnim/jellybear";
constexpr std::string_view kBearName = "jellybear";
constexpr std::string_view kBearAcross = "jellybear_heng";
constexpr std::string_view kBearUpright = "jellybear_shu";
constexpr std::string_view kFireflyIcon = "Prefabs/Anim/target_firefly_0";
constexpr std::string_view kMoveStaticStoneIcon = "Prefabs/Items/move_static_stone_target_sprite";
constexpr std::string_view kLineIcon = "Prefabs/Target/target_Line";
constexpr std::string_view kSameIcon = "Prefabs/Target/target_same";

// A chocolate whose outer layer peels leaves a new one-layer chocolate in its
// cell; only the last layer of a chocolate is one chocolate collected.
bool PeeledIntoSuccessor(const Item& piece) {
    // The successor is recognised by the cell holding a chocolate other than the piece being
    // collected. A piece without a cell counts as not peeled.
    const Node* cell = piece.node.get();
    const Item* now = cell ? cell->item.get() : nullptr;
    return now && now != &piece && now->IsChocolate();
}

// Pieces with layers count on their last one, so wearing down an outer layer lowers nothing. Oil,
// lock, jelly, bear and cat targets fall to the default, as they have collecting methods of their
// own.
bool Matches(const GameTarget& target, const Item& piece) {
    switch (target.type) {
        case GameTargetType::Cookie:
            // Breakers, eggs and time bombs of the right colour count as cookies too.
            return (piece.IsCookie() || piece.IsBreaker() || piece.IsEgg() || piece.IsTimebomb()) &&
                   piece.color == target.color;
        case GameTargetType::Stone:
            return piece.type == ItemType::Stone1Layer;
        case GameTargetType::HardStone:
            return piece.IsHardStone() && piece.layerNumber <= 1;
        case GameTargetType::MoveStaticStone:
            return piece.type == ItemType::MoveStaticStone1;
        case GameTargetType::Coconut:
            return piece.type == ItemType::Coconut1Layer;
        case GameTargetType::Chocolate:
            return piece.IsChocolate() && piece.layerNumber == 1 && !PeeledIntoSuccessor(piece);
        case GameTargetType::Firefly:
            return piece.IsFireflyBox();
        case GameTargetType::Bomb:
            return piece.IsBombBreaker();
        case GameTargetType::Line:
            return piece.IsColOrRowBreaker();
        case GameTargetType::Same:
            return piece.IsCookieRainbow();
        default:
            return false;
    }
}

// Decides the path in CollectItem: true sends an icon flying, false just refreshes the bar. A type
// added here also needs a picture in MakeIcon or IconPath.
bool HasIcon(GameTargetType type) {
    switch (type) {
        case GameTargetType::Cookie:
        case GameTargetType::MoveStaticStone:
        case GameTargetType::Firefly:
        case GameTargetType::Bomb:
        case GameTargetType::Line:
        case GameTargetType::Same:
            return true;
        default:
            return false;
    }
}

std::string IconPath(const GameTarget& target) {
    switch (target.type) {
        case GameTargetType::Cookie:
            // Colours count from 1 and the sprites from 0, so colour 3 ends in 2.
            return std::string(Configure::cookiePrefix) + std::to_string(target.color - 1);
        case GameTargetType::MoveStaticStone:
            return std::string(kMoveStaticStoneIcon);
        case GameTargetType::Bomb:
            return std::string(Configure::TargetBombSprite);
        case GameTargetType::Line:
            return std::string(kLineIcon);
        case GameTargetType::Same:
            return std::string(kSameIcon);
        // The firefly has no path here because MakeIcon builds it from a template.
        default:
            return {};
    }
}

// Every drawable of the object on the "UI" sorting layer at the icons' order,
// and the object itself on the "UI" layer.
void DrawAsIcon(GameObject& object) {
    object.SetLayer(Layers::UI);
    for (Drawable* drawable : object.GetComponentsInChildren<Drawable>(true)) {
        drawable->SetSortingLayerName("UI");
        drawable->SetSortingOrder(kIconOrder);
    }
}

// A new icon for `target`, a child of the board at its origin.
GameObject* MakeIcon(Transform& board, const GameTarget& target) {
    GameObject* icon = nullptr;
    if (target.type == GameTargetType::Firefly) {
        const auto prefab = ResMgr::Load<ObjectTemplate>(kFireflyIcon);
        if (!prefab) return nullptr;  // the loader has logged the path
        icon = prefab->Instantiate(&board);
        icon->transform().SetLocalPosition(Vector3::zero());
    } else {
        icon = ResourceManager::CreateSprite(IconPath(target), &board, kIconOrder);
    }
    DrawAsIcon(*icon);
    return icon;
}

// Used on both ends of a flight, so the icon keeps its depth on the way.
Vector3 AtFlightDepth(Vector3 point) {
    point.z = kFlightZ;
    return point;
}

bool IsExit(const LevelLoader& level, const Node& cell) {
    // Without a list of exits the whole last row is one: row 8 on a board of 9. With a list, x is
    // compared with the cell's i and y with its j.
    if (level.mapExitData.empty()) return cell.i == level.row - 1;
    return std::any_of(level.mapExitData.begin(), level.mapExitData.end(), [&cell](const auto& at) {
        return static_cast<int>(at.x) == cell.i && static_cast<int>(at.y) == cell.j;
    });
}

// Entries of type 0, 1 or 2 are passed over when bears are freed.
bool IsBearEntry(const TargetBearData& bear) {
    return bear.type != "0" && bear.type != "1" && bear.type != "2";
}

bool BearIsFree(const TargetBearData& bear) {
    // The empty list is ruled out here because all_of is true for no cells, which would free the
    // bear at once. The cleared flag keeps a bear from being released twice.
    if (!IsBearEntry(bear) || bear.cleared || !bear.nodes || bear.nodes->empty()) return false;
    // A cell that doesn't exist counts as free of jelly.
    return std::all_of(bear.nodes->begin(), bear.nodes->end(),
                       [](const Ref<Node>& cell) { return !cell || !cell->jelly; });
}

}  // namespace

// --- pieces ------------------------------------------------------------------------------

void Board::CollectItem(Item* item) {
    LevelLoader* level = LevelLoader::Instance();
    if (!item || !level) return;
    auto& targets = level->gameTargetData;
    // The last match wins: a piece that fits targets 0 and 2 lowers target 2 alone.
    std::optional<int> chosen;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i] && Matches(*targets[i], *item)) chosen = static_cast<int>(i);
    if (!chosen) return;
    GameTarget& target = *targets[static_cast<std::size_t>(*chosen)];
    // The amount falls now, not on landing, so pieces collected while icons fly see what is really
    // left. With 2 left and three pieces at once, two send icons and the third finds 0.
    if (HasIcon(target.type) && target.amount > 0) {
        GameObject* icon = MakeIcon(transform(), target);
        --target.amount;
        if (icon) {
            StartRoutine(CollectItemCoroutine(Ref<GameObject>(icon), Ref<Item>(item), target.type,
                                              false, *chosen));
        }
        return;
    }
    // An icon target that has reached 0 comes here too; its amount stays at 0.
    if (target.amount > 0) --target.amount;
    RefreshTargetBar();
}

Routine Board::CollectItemCoroutine(Ref<GameObject> collectingItem, Ref<Item> item,
                                    GameTargetType /*targetType*/, bool /*decrease*/,
                                    int wantedTarget) {
    if (!collectingItem) co_return;
    // Lists the icon for as long as it is in flight; it is taken out again after the landing.
    listFlyingCollectableItem.push_back(collectingItem);
    // The icon's own place is the start when the piece has already gone.
    Vector3 from = collectingItem->transform().position();
    if (item) {
        from = item->transform().position();
        // The icon takes the piece's place, so the piece is hidden by its scale. Firefly boxes and
        // factories stay visible.
        if (!item->IsFireflyBox() && !item->IsFactory())
            item->transform().SetLocalScale(Vector3::zero());
    }
    DrawAsIcon(*collectingItem);
    const GameTarget* target = TargetAt(wantedTarget);
    const std::optional<Vector3> slot =
        target && targetUI ? targetUI->GetTargetItemPosition(*target) : std::nullopt;
    // Without a slot there is no flight, no sound and no tick on the bar, but the clean-up and the
    // completion test below still run.
    if (slot) {
        const auto shrink = [](GameObject& icon, const CollectFlight& flight) {
            const Vector3 at = icon.transform().position();
            // Full size until the icon is within 1.75 units of the bar; from there a step of 0.02
            // seconds takes 0.09 off the scale.
            if (Vector3::Distance(at, flight.end()) >= kShrinkDistance) return;
            const Vector3 scale = icon.transform().localScale();
            if (scale.x <= kShrunk) return;
            const float step = kShrinkSpeed * static_cast<float>(Time::deltaTime());
            icon.transform().SetLocalScale(scale - Vector3{step, step, step});
        };
        co_await CollectFlight::Fly(
            collectingItem,
            CollectFlight(AtFlightDepth(from), AtFlightDepth(*slot), kFlightSpeed, kFlightBend),
            shrink);
        // The bar is read again: it may have gone while the icon flew.
        target = TargetAt(wantedTarget);
        if (target && targetUI) targetUI->UpdateTargetAmount(*target);
        RemovalEffects::Sound(kSoundCollect);
    }
    // Entries whose icon has been destroyed elsewhere are cleared out in the same pass.
    std::erase_if(listFlyingCollectableItem, [&collectingItem](const Ref<GameObject>& flying) {
        return !flying || flying == collectingItem;
    });
    if (collectingItem) GameObject::Destroy(collectingItem.get());
    // Tested after each landing. The amounts were lowered when the pieces were collected, so this
    // can be true while other icons are still flying.
    if (IsLevelComplete()) {
        co_await Yielders::Get(kCompleteWait);
        matchCount = 0;
        InvokeRepeating(std::string(kFindMatches), 0, kResolveRepeat);
    }
    checkMissionResultTimer = 0;
}

// --- cell markers ------------------------------------------------------------------------

void Board::CollectOil(Oil* oil) {
    LevelLoader* level = LevelLoader::Instance();
    if (!level) return;
    for (const auto& target : level->gameTargetData) {
        if (!target || target->type != GameTargetType::Oil) continue;
        // Just the Oil1 type counts. Any other oil, or none, leaves the amounts alone and leads to
        // the refresh at the end.
        if (!oil || oil->type != OilType::Oil1) continue;
        if (target->amount <= 0) continue;
        --target->amount;
        RefreshTargetBar();
        if (IsLevelComplete()) {
            matchCount = 0;
            // The first pass comes after half a second, whereas landing icons start theirs without
            // a delay.
            InvokeRepeating(std::string(kFindMatches), kResolveRepeat, kResolveRepeat);
        }
    }
    RefreshTargetBar();
}

void Board::CollectLock(Lock* lockScript) {
    LevelLoader* level = LevelLoader::Instance();
    // As with oil, one type alone counts, here Lock1, and the rest return before any target is
    // looked at.
    if (!level || !lockScript || lockScript->type != LockType::Lock1) return;
    for (const auto& target : level->gameTargetData) {
        if (!target || target->type != GameTargetType::Lock || target->amount <= 0) continue;
        --target->amount;
        RefreshTargetBar();
    }
}

// Serves two kinds of target in one pass. Jelly targets count a cleared Jelly1, while bear targets
// look at the cells under each bear, whatever was passed in, even null. The cell must have lost
// its jelly before the call, or its bear still reads as covered.
void Board::CollectJelly(Jelly* jelly) {
    LevelLoader* level = LevelLoader::Instance();
    if (!level) return;
    auto& targets = level->gameTargetData;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        GameTarget* target = targets[i].get();
        if (!target) continue;
        if (target->type == GameTargetType::Jelly) {
            if (jelly && jelly->type == JellyType::Jelly1 && target->amount >= 1) {
                --target->amount;
                RefreshTargetBar();
            }
        } else if (target->type == GameTargetType::Bear) {
            if (level->bearLayerData.empty()) return;
            // One jelly can free several bears. ReleaseBear marks each as cleared, so with two
            // bear targets in the list the first one takes them all.
            for (TargetBearData& bear : level->bearLayerData)
                if (BearIsFree(bear)) ReleaseBear(bear, static_cast<int>(i));
        }
    }
}

void Board::ReleaseBear(TargetBearData& bear, int wantedTarget) {
    // Marked before anything else, so the next jelly doesn't release the same bear again.
    bear.cleared = true;
    RemovalEffects::Sound(kSoundClearBear);
    GameObject* view = bear.bearGameObject.get();
    // Without its animation (the loader has logged it) the bear still flies and counts.
    const auto prefab = ResMgr::Load<ObjectTemplate>(kBearRelease);
    GameObject* release = prefab ? prefab->Instantiate(&transform())
                                 : GameObject::Create(std::string(kBearName), &transform());
    // Defaults for a bear without a view: the board's position, the board's bear scale and the
    // upright animation.
    Vector3 at = transform().position();
    Vector3 scale = bearScale;
    bool across = false;
    if (view) {
        at = view->transform().position();
        scale = view->transform().localScale();
        // An exact comparison: a view turned by precisely 90 degrees plays the lying animation,
        // any other angle the upright one.
        across = view->transform().localEulerAngles().z == 90;
        view->SetLayer(Layers::UI);
    }
    release->transform().SetPosition(at);
    release->transform().SetLocalScale(scale);
    release->SetLayer(Layers::UI);
    if (auto* skeleton = release->GetComponentInChildren<SkeletonAnimation>(true))
        skeleton->state().SetAnimation(0, std::string(across ? kBearAcross : kBearUpright), false);
    // The view goes after its position, scale and angle have been copied to the release object.
    if (view) GameObject::Destroy(view);
    bear.bearGameObject.reset();
    StartRoutine(CollectBearCoroutine(Ref<GameObject>(release), at, GameTargetType::Bear, false,
                                      wantedTarget));
}

Routine Board::CollectBearCoroutine(Ref<GameObject> collectingItem, Vector3 startPos,
                                    GameTargetType /*targetType*/, bool /*decrease*/,
                                    int wantedTarget) {
    co_await Yielders::Get(kBearReleaseWait);
    // This exit comes before the flying count is raised. From there on nothing leaves early, so
    // the count is lowered again at the end.
    if (!collectingItem) co_return;
    for (Drawable* drawable : collectingItem->GetComponentsInChildren<Drawable>(true))
        drawable->SetSortingOrder(kIconOrder);
    SetFlyingItem(FlyingItem() + 1);
    const GameTarget* target = TargetAt(wantedTarget);
    const std::optional<Vector3> slot =
        target && targetUI ? targetUI->GetTargetItemPosition(*target) : std::nullopt;
    if (slot) {
        const Vector3 startScale = collectingItem->transform().localScale();
        const auto shrink = [startScale](GameObject& bear, const CollectFlight& flight) {
            // The bear shrinks over the whole flight, not just near the bar: from scale 1 it is at
            // 0.6 halfway and 0.2 at the end. A flight without duration counts as finished, which
            // avoids dividing by zero.
            const float share = flight.duration() > 0
                                    ? std::clamp(flight.elapsed() / flight.duration(), 0.0f, 1.0f)
                                    : 1.0f;
            const Vector3 end{kBearEndScale, kBearEndScale, kBearEndScale};
            bear.transform().SetLocalScale(Vector3::Lerp(startScale, end, share));
        };
        co_await CollectFlight::Fly(
            collectingItem,
            CollectFlight(AtFlightDepth(startPos), AtFlightDepth(*slot), kFlightSpeed, kFlightBend),
            shrink);
    }
    // The target is looked up again because the level's list may have changed during the flight.
    // Unlike CollectItem, a bear lowers the amount on landing, and does so even when there was no
    // slot to fly to.
    if (GameTarget* landed = TargetAt(wantedTarget)) {
        if (landed->amount > 0) --landed->amount;
    }
    RefreshTargetBar();
    if (IsLevelComplete()) FindMatches();
    if (slot) RemovalEffects::Sound(kSoundCollect);
    if (collectingItem) GameObject::Destroy(collectingItem.get());
    SetFlyingItem(FlyingItem() - 1);
    // Called after the count is lowered, so this pass no longer sees the bear as flying.
    FindMatches();
}

// --- cats ----------------------------------------------------------------------------------

void Board::CollectCollectable() {
    // Takes the cats resting on an exit in two steps: the loop destroys each and notes its target,
    // and after the match pass CatLeaves sends the icons. A level without cat targets returns
    // early and runs no match pass.
    LevelLoader* level = LevelLoader::Instance();
    if (!level) return;
    std::vector<int> catTargets;
    for (std::size_t i = 0; i < level->gameTargetData.size(); ++i) {
        const auto& target = level->gameTargetData[i];
        if (target && target->type == GameTargetType::Cat)
            catTargets.push_back(static_cast<int>(i));
    }
    if (catTargets.empty()) return;
    // Holds references, as a cat may be gone by the time its icon is made; CatLeaves ignores an
    // empty one.
    std::vector<std::pair<Ref<Item>, int>> claimed;
    for (Item* piece : GetListItem()) {
        // A cat still falling or being swapped is left for a later call, when it has come to rest.
        if (!piece || !piece->IsCollectable() || piece->dropping || piece->swapping) continue;
        if (!piece->node || !IsExit(*level, *piece->node)) continue;
        for (const int index : catTargets) {
            const GameTarget& target = *level->gameTargetData[static_cast<std::size_t>(index)];
            // Destroy follows on a match, so a cat that is already being destroyed must not be
            // claimed again.
            if (target.color != piece->color || piece->destroying) continue;
            claimed.emplace_back(piece, index);
            piece->Destroy(true, true);
            // One cat counts for one target, even if two ask for its colour.
            break;
        }
    }
    FindMatches();
    for (const auto& [cat, index] : claimed) CatLeaves(cat.get(), index);
}

void Board::CatLeaves(Item* cat, int wantedTarget) {
    GameTarget* target = TargetAt(wantedTarget);
    if (!cat || !target) return;
    RemovalEffects::Sound(kSoundClearCat);
    const Vector3 at = cat->transform().position();
    // Here the number is the colour plus one, where cookie icons use the colour minus one: a cat
    // of colour 0 gets the sprite ending in f11.
    GameObject* icon = ResourceManager::CreateSprite(
        std::string(kCatIconPrefix) + std::to_string(cat->color + 1), &transform(), kIconOrder);
    DrawAsIcon(*icon);
    icon->transform().SetPosition(at);
    RemovalEffects::Pooled(Configure::effect_collect, at);
    // The amount falls at once, while the bar's counter ticks when the icon lands in
    // CollectItemCoroutine.
    if (target->amount >= 1) {
        --target->amount;
        if (IsLevelComplete()) {
            matchCount = 0;
            // The passes start right away here, without waiting for the icon.
            InvokeRepeating(std::string(kFindMatches), 0, kResolveRepeat);
        }
    }
    StartRoutine(CollectItemCoroutine(Ref<GameObject>(icon), Ref<Item>(cat), GameTargetType::Cat,
                                      false, wantedTarget));
}

// --- queries and the start steps ----------------------------------------------------------

int Board::GetItemCountInBoard(ItemType type) const {
    // Counts the exact type, so variants of a piece with another type are left out, as are missing
    // and empty cells.
    return static_cast<int>(std::count_if(
        nodes.begin(), nodes.end(),
        [type](const Ref<Node>& cell) { return cell && cell->item && cell->item->type == type; }));
}

// Returns null for an index outside the list or when no level is loaded, and the entry itself may
// be null. Routines keep the index and ask again after each flight, since a pointer kept across a
// wait could outlive a reloaded list.
GameTarget* Board::TargetAt(int index) const {
    LevelLoader* level = LevelLoader::Instance();
    if (!level || index < 0 || index >= static_cast<int>(level->gameTargetData.size()))
        return nullptr;
    return level->gameTargetData[static_cast<std::size_t>(index)].get();
}

void Board::RefreshTargetBar() {
    // A board without a bar still counts its targets; there is just nothing to show.
    if (targetUI) targetUI->UpdateTargetAmount();
}

void Board::InitTargetBar() {
    if (targetUI) targetUI->Init();
}

void Board::ShowTargetPopup() {
    if (popupTargetUI) popupTargetUI->Show();
}

}  // namespace crumble
